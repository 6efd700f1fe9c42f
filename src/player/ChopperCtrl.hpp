#pragma once
// The solid-contact craft: a box collider meets enemies, pick-ups and solid
// walls on collision entry; only the goal, the camera stop and trigger walls
// arrive as trigger entries. One bomb per life: projectiles never re-arm it.
#include "platform/physics/Collider.hpp"
#include "player/Craft.hpp"
#include "state/SharedState.hpp"

namespace player {

class ChopperCtrl final : public Craft, public state::ChopperCtrlState {
public:
    static void describe(platform::TypeBuilder<ChopperCtrl>& t);

    // settings (isRespnChopper and Explo_ChopperDeth come from Craft)
    platform::PrefabRef Prf_Bult_R, Prf_Bult_Up, Prf_Bult_Down;
    platform::ObjectRef FreSpnPos_R;  ///< muzzle point, for shots and bombs alike
    platform::PrefabRef Prf_Bomb_R, Prf_QFfreObj, Prf_MBObj;
    platform::PrefabRef Explo_Enemy0, Explo_Enemy1, Explo_Enemy2, Explo_Enemy3, Explo_Enemy4, Explo_Enemy5;
    platform::PrefabRef Explo_Bons;

    void frame() override;
    /// Hazards, bonus items and power-ups (ChopperCtrlContacts.cpp).
    void collisionEnter(platform::SceneObject& other) override;
    /// Goal, camera stop and trigger walls (ChopperCtrlContacts.cpp).
    void triggerEnter(platform::SceneObject& other) override;

protected:
    platform::Collider* collider() const override;
    void armBomb() override;
    void entryExtras() override;

private:
    void fire();
    void dropBomb();
    void hitHazard(platform::SceneObject& other);
};

}  // namespace player
