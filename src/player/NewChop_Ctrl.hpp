#pragma once
// The player's craft: entry, flight, shots and bombs, and its trigger
// contacts (walls, enemies, bonus items, power-ups, goal, camera stop).
#include "platform/physics/Collider.hpp"
#include "player/Craft.hpp"
#include "state/SharedState.hpp"

namespace player {

class NewChop_Ctrl final : public Craft, public state::NewChop_CtrlState {
public:
    static void describe(platform::TypeBuilder<NewChop_Ctrl>& t);

    // settings (isRespnChopper and Explo_ChopperDeth come from Craft)
    platform::ObjectRef FreSpnPosit;  ///< muzzle point
    platform::ObjectRef BmbSpnPosit;  ///< bomb point
    platform::PrefabRef Prf_NmlFre, Prf_QFObj, Prf_MFObj, Prf_MBObj, Prf_Bmb;
    platform::PrefabRef Explo_EnmyHt, Explo_BnsHt;
    platform::PrefabRef Txt_1, Txt_3, Txt_5, Txt_10, Txt_20, Txt_30, Txt_50;
    platform::PrefabRef Txt_UF, Txt_QF, Txt_MF, Txt_SH;

    void frame() override;
    /// The contact table (NewChop_CtrlContacts.cpp).
    void triggerEnter(platform::SceneObject& other) override;

protected:
    platform::Collider* collider() const override;
    void armBomb() override;

private:
    void fire();
    void dropBomb();
    void hitHazard(platform::SceneObject& other);
};

}  // namespace player
