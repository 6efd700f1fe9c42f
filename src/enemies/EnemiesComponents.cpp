/*
 * Ties scene-file names to component types, so that the registry knows the enemies' components by
 * name.
 */
#include "enemies/EnemiesComponents.hpp"

#include "enemies/BnsFly.hpp"
#include "enemies/BnsPtSelec.hpp"
#include "enemies/BnsPtsMagr.hpp"
#include "enemies/DoorObjManager.hpp"
#include "enemies/Enemy3Mve.hpp"
#include "enemies/EnemyCtrlLeft.hpp"
#include "enemies/EnmyCtrler.hpp"
#include "enemies/EnmyFre.hpp"
#include "enemies/EnmyFre_New.hpp"
#include "enemies/EnmyTurrt.hpp"
#include "platform/core/ComponentType.hpp"

namespace enemies {

// The names are strings of their own: renaming a class need not touch the scenes, but changing a
// string cuts off scenes that use the old one. A new component type of this folder needs its own
// line here.
void registerEnemiesComponents(platform::ComponentRegistry& registry) {
    registry.add<EnemyCtrlLeft>("EnemyCtrlLeft");
    registry.add<EnmyCtrler>("EnmyCtrler");
    registry.add<Enemy3Mve>("Enemy3Mve");
    registry.add<EnmyTurrt>("EnmyTurrt");
    registry.add<EnmyFre>("EnmyFre");
    registry.add<EnmyFre_New>("EnmyFre_New");
    registry.add<DoorObjManager>("DoorObjManager");
    registry.add<BnsFly>("BnsFly");
    registry.add<BnsPtSelec>("BnsPtSelec");
    registry.add<BnsPtsMagr>("BnsPtsMagr");
}

}  // namespace enemies
