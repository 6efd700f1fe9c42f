/*
 * Pairs each component class with a name string in the registry passed in. The strings are
 * separate from the C++ names, so renaming a class must leave its string alone.
 */
#include "player/PlayerComponents.hpp"

#include "platform/core/ComponentType.hpp"
#include "player/ChopperCtrl.hpp"
#include "player/FreBull.hpp"
#include "player/FreLimt.hpp"
#include "player/NewChop_Ctrl.hpp"
#include "player/SW_Shield.hpp"

namespace player {

void registerPlayerComponents(platform::ComponentRegistry& registry) {
    registry.add<NewChop_Ctrl>("NewChop_Ctrl");
    registry.add<ChopperCtrl>("ChopperCtrl");
    registry.add<FreBull>("FreBull");
    registry.add<SW_Shield>("SW_Shield");
    registry.add<FreLimt>("FreLimt");
}

}  // namespace player
