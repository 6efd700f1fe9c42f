/*
 * Adds the fifteen effects component types to the registry it is given, each under a name written
 * out by hand. game::registerComponents holds a second list of the same types and names, so the
 * two have to be changed together.
 */
#include "effects/EffectsComponents.hpp"

#include "effects/BGmve.hpp"
#include "effects/ColorLp.hpp"
#include "effects/Effect_Throb.hpp"
#include "effects/MyDelete.hpp"
#include "effects/MyExplode.hpp"
#include "effects/MyFaScript.hpp"
#include "effects/My_AutoMve.hpp"
#include "effects/ParaScroll.hpp"
#include "effects/PlayerFollow.hpp"
#include "effects/Rotor.hpp"
#include "effects/SeaAnim.hpp"
#include "effects/TEXT_FlyUp.hpp"
#include "effects/Tite_Chopp.hpp"
#include "effects/TitleTxtMve.hpp"
#include "effects/TrailEffect.hpp"
#include "platform/core/ComponentType.hpp"

namespace effects {

void registerEffectsComponents(platform::ComponentRegistry& registry) {
    // The string is not tied to the class by the compiler: renaming the class leaves the
    // scene-file name as it was, and a misspelt name still compiles.
    registry.add<PlayerFollow>("PlayerFollow");
    registry.add<Rotor>("Rotor");
    registry.add<MyExplode>("MyExplode");
    registry.add<SeaAnim>("SeaAnim");
    registry.add<MyDelete>("MyDelete");
    registry.add<ColorLp>("ColorLp");
    registry.add<TrailEffect>("TrailEffect");
    registry.add<ParaScroll>("ParaScroll");
    registry.add<BGmve>("BGmve");
    registry.add<Effect_Throb>("Effect_Throb");
    registry.add<TEXT_FlyUp>("TEXT_FlyUp");
    registry.add<My_AutoMve>("My_AutoMve");
    registry.add<MyFaScript>("MyFaScript");
    registry.add<TitleTxtMve>("TitleTxtMve");
    registry.add<Tite_Chopp>("Tite_Chopp");
}

}  // namespace effects
