#include "state/SharedState.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace state {

void resetSharedState() {
    using A = AppManagerState;
    A::ChopperDethPosi = {};
    A::reSpnChopper = A::camCnFllw = A::StgClr = A::StgIsActve = false;
    A::SW_Mfre = A::SW_Qfre = A::SW_MB = A::SW_Shd = A::Shld_IsAct = false;
    A::STA_lfeCnt = 0;
    A::EnemyCntr = A::eny_RemainCntr = A::TotStgBns = 0.f;
    using C = CtrlButtonsState;
    C::Up = C::dwn = C::shoot = C::bomb = C::restBttns = false;
    FreLimtState::AddFreLimt = false;
    Leaderboard_GoogleState::thisLeaderBoard.clear();
    Leaderboard_GoogleState::postScore = false;
    LifeRefillMgrState::LfeRefillVal = 0;
    LifeRefillMgrState::ChkLifeRefillVal = LifeRefillMgrState::AddExLfe = false;
    NewChop_CtrlState::cnDrpBomb = false;
    ChopperCtrlState::cnDrpBomb = false;
    UI_TextManagerState::presScre = 0;
    UI_TextManagerState::chckScreDisplay = false;
}

static nlohmann::json number(float f) { return std::isfinite(f) ? nlohmann::json(f) : nlohmann::json(nullptr); }

nlohmann::json sharedStateJson() {
    using A = AppManagerState;
    using C = CtrlButtonsState;
    auto& p = A::ChopperDethPosi;
    return {
        {"AppManager.ChopperDethPosi", {number(p.x), number(p.y), number(p.z)}},
        {"AppManager.reSpnChopper", A::reSpnChopper},
        {"AppManager.camCnFllw", A::camCnFllw},
        {"AppManager.StgClr", A::StgClr},
        {"AppManager.StgIsActve", A::StgIsActve},
        {"AppManager.SW_Mfre", A::SW_Mfre},
        {"AppManager.SW_Qfre", A::SW_Qfre},
        {"AppManager.SW_MB", A::SW_MB},
        {"AppManager.SW_Shd", A::SW_Shd},
        {"AppManager.Shld_IsAct", A::Shld_IsAct},
        {"AppManager.STA_lfeCnt", A::STA_lfeCnt},
        {"AppManager.EnemyCntr", number(A::EnemyCntr)},
        {"AppManager.eny_RemainCntr", number(A::eny_RemainCntr)},
        {"AppManager.TotStgBns", number(A::TotStgBns)},
        {"CtrlButtons.Up", C::Up},
        {"CtrlButtons.dwn", C::dwn},
        {"CtrlButtons.shoot", C::shoot},
        {"CtrlButtons.bomb", C::bomb},
        {"CtrlButtons.restBttns", C::restBttns},
        {"FreLimt.AddFreLimt", FreLimtState::AddFreLimt},
        {"Leaderboard_Google.thisLeaderBoard", Leaderboard_GoogleState::thisLeaderBoard},
        {"Leaderboard_Google.postScore", Leaderboard_GoogleState::postScore},
        {"LifeRefillMgr.LfeRefillVal", LifeRefillMgrState::LfeRefillVal},
        {"LifeRefillMgr.ChkLifeRefillVal", LifeRefillMgrState::ChkLifeRefillVal},
        {"LifeRefillMgr.AddExLfe", LifeRefillMgrState::AddExLfe},
        {"NewChop_Ctrl.cnDrpBomb", NewChop_CtrlState::cnDrpBomb},
        {"ChopperCtrl.cnDrpBomb", ChopperCtrlState::cnDrpBomb},
        {"UI_TextManager.presScre", UI_TextManagerState::presScre},
        {"UI_TextManager.chckScreDisplay", UI_TextManagerState::chckScreDisplay},
    };
}

}  // namespace state
