#pragma once
// The class-level fields every game component shares. One struct per owning
// class; each game class inherits its struct, so `AppManager::reSpnChopper`
// reads as the field is named. They live for the whole app run: scene loads
// change none of them.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.hpp"

namespace state {

struct AppManagerState {
    /// Respawn point: the last checkpoint passed. Never reset.
    static inline platform::Vec3 ChopperDethPosi{};
    static inline bool reSpnChopper = false;
    static inline bool camCnFllw = false;
    static inline bool StgClr = false;
    static inline bool StgIsActve = false;
    static inline bool SW_Mfre = false;
    static inline bool SW_Qfre = false;
    static inline bool SW_MB = false;
    static inline bool SW_Shd = false;
    static inline bool Shld_IsAct = false;
    /// Lives, counting the craft in play.
    static inline int32_t STA_lfeCnt = 0;
    /// Left-flying enemies activated, since the app started. Never reset.
    static inline float EnemyCntr = 0.f;
    /// Left-flying enemies that reached a sweep zone. Never reset.
    static inline float eny_RemainCntr = 0.f;
    /// Accuracy bonus of the last clear, a percentage, not rounded.
    static inline float TotStgBns = 0.f;
};

struct CtrlButtonsState {
    static inline bool Up = false;
    static inline bool dwn = false;
    static inline bool shoot = false;
    static inline bool bomb = false;
    static inline bool restBttns = false;
};

struct FreLimtState {
    static inline bool AddFreLimt = false;
};

struct Leaderboard_GoogleState {
    static inline std::string thisLeaderBoard;
    static inline bool postScore = false;
};

struct LifeRefillMgrState {
    static inline int32_t LfeRefillVal = 0;
    static inline bool ChkLifeRefillVal = false;
    static inline bool AddExLfe = false;
};

struct NewChop_CtrlState {
    static inline bool cnDrpBomb = false;
};

struct ChopperCtrlState {
    static inline bool cnDrpBomb = false;
};

struct UI_TextManagerState {
    /// Score of the run.
    static inline int32_t presScre = 0;
    static inline bool chckScreDisplay = false;
};

/// Zeroes every field, as at app start. The app calls it once; tests call it
/// in their fixtures.
void resetSharedState();

/// Every field under its "Class.field" name (floats as numbers, NaN as null).
nlohmann::json sharedStateJson();

}  // namespace state
