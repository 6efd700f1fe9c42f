#pragma once
// A projectile of the player's craft: a shot gets its heading and one push at
// start and then coasts; a bomb's slanted fall is renewed every frame. On any
// trigger entry it re-arms the craft's bomb, then pays for what it hit.
#include "platform/core/ComponentType.hpp"
#include "platform/physics/Body.hpp"
#include "state/SharedState.hpp"

namespace player {

class FreBull final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<FreBull>& t);

    // settings
    platform::PrefabRef Explo_EnmyS;        ///< turrets, "Enemy0", "Enemy1"
    platform::PrefabRef Explo_EnmyB;        ///< "Enemy2", bonus items, power-ups
    platform::PrefabRef Explo_EnemyFreHit;  ///< enemy projectiles and walls
    float freFce = 0.f;                     ///< strength factor of a shot's push
    bool isBmb = false;
    bool isNmlFre = false;
    bool isMF_up = false;
    bool isMF_down = false;
    bool isMB_Left = false;
    bool isMB_Right = false;
    platform::PrefabRef Txt_1, Txt_3, Txt_5, Txt_10, Txt_20, Txt_30, Txt_50;
    platform::PrefabRef Txt_UF, Txt_QF, Txt_MF, Txt_SH;

    void start() override;
    void lateFrame() override;
    void triggerEnter(platform::SceneObject& other) override;

private:
    void launch(float zDegrees, platform::Vec2 push);
    void spawnAt(const platform::PrefabRef& prefab, const platform::SceneObject& where);
    void setVelocity(platform::Vec2 v);

    platform::CompRef<platform::Body> rigBdy;
};

}  // namespace player
