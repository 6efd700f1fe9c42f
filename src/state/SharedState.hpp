#pragma once
// The class-level fields every game component shares. One struct per owning
// class; each game class inherits its struct, so `AppManager::reSpnChopper`
// reads as the field is named. They live for the whole app run: scene loads
// change none of them.
//
// Every field is declared once, in the tables below; the tables make the
// structs, the zeroing at app start, the stage manager's resets at a stage
// start, the dump and (through the dump) the state checksum. A row is
// F(owner, type, name, reset, value), where `reset` says what a stage start
// does: Kept (nothing), Every (every stage start sets `value`) or First (only
// a run's first stage sets it). Resets that other components make at their
// own start stay in those components.
#include <cstdint>
#include <string>

#include "platform/core/Math.hpp"

namespace platform {
class DumpWriter;
}

namespace state {

#define RS_APP_MANAGER_FIELDS(F, O)                                                                 \
    F(O, platform::Vec3, ChopperDethPosi, Kept, {}) /* respawn point: the last checkpoint passed */ \
    F(O, bool, reSpnChopper, Kept, {})              /* the craft died; cleared by its poller */     \
    F(O, bool, camCnFllw, Every, true)                                                              \
    F(O, bool, StgClr, Every, false)                                                                \
    F(O, bool, StgIsActve, Every, false)                                                            \
    F(O, bool, SW_Mfre, Every, false)                                                               \
    F(O, bool, SW_Qfre, Every, false)                                                               \
    F(O, bool, SW_MB, Every, false)                                                                 \
    F(O, bool, SW_Shd, Every, false)                                                                \
    F(O, bool, Shld_IsAct, Every, false)                                                            \
    F(O, int32_t, STA_lfeCnt, First, 4)   /* lives, counting the craft in play */                   \
    F(O, float, EnemyCntr, Kept, {})      /* left-flying enemies woken since the app began */       \
    F(O, float, eny_RemainCntr, Kept, {}) /* of those, the ones that reached a sweep zone */        \
    F(O, float, TotStgBns, Kept, {})      /* bonus of the last clear, a percentage */

#define RS_CTRL_BUTTONS_FIELDS(F, O) \
    F(O, bool, Up, Kept, {})         \
    F(O, bool, dwn, Kept, {})        \
    F(O, bool, shoot, Kept, {})      \
    F(O, bool, bomb, Kept, {})       \
    F(O, bool, restBttns, Kept, {})

#define RS_FRE_LIMT_FIELDS(F, O) F(O, bool, AddFreLimt, Kept, {})

#define RS_LEADERBOARD_GOOGLE_FIELDS(F, O)       \
    F(O, std::string, thisLeaderBoard, Kept, {}) \
    F(O, bool, postScore, Kept, {})

#define RS_LIFE_REFILL_MGR_FIELDS(F, O)    \
    F(O, int32_t, LfeRefillVal, First, 0)  \
    F(O, bool, ChkLifeRefillVal, Kept, {}) \
    F(O, bool, AddExLfe, Kept, {})

#define RS_NEW_CHOP_CTRL_FIELDS(F, O) F(O, bool, cnDrpBomb, Kept, {})

#define RS_CHOPPER_CTRL_FIELDS(F, O) F(O, bool, cnDrpBomb, Kept, {})

#define RS_UI_TEXT_MANAGER_FIELDS(F, O)                      \
    F(O, int32_t, presScre, First, 0) /* score of the run */ \
    F(O, bool, chckScreDisplay, Kept, {})

// The desktop layer's stage list: a run it starts begins at any stage
// (`newRun`, taken by the next stage start) and is a practice run, which
// never reaches the best score or the board, until a run starts otherwise.
#define RS_STAGE_PRACTICE_FIELDS(F, O) \
    F(O, bool, practice, Kept, {})     \
    F(O, bool, newRun, Kept, {})

#define RS_SHARED_OWNERS(X)                             \
    X(AppManager, RS_APP_MANAGER_FIELDS)                \
    X(CtrlButtons, RS_CTRL_BUTTONS_FIELDS)              \
    X(FreLimt, RS_FRE_LIMT_FIELDS)                      \
    X(Leaderboard_Google, RS_LEADERBOARD_GOOGLE_FIELDS) \
    X(LifeRefillMgr, RS_LIFE_REFILL_MGR_FIELDS)         \
    X(NewChop_Ctrl, RS_NEW_CHOP_CTRL_FIELDS)            \
    X(ChopperCtrl, RS_CHOPPER_CTRL_FIELDS)              \
    X(UI_TextManager, RS_UI_TEXT_MANAGER_FIELDS)        \
    X(StagePractice, RS_STAGE_PRACTICE_FIELDS)

#define RS_SHARED_MEMBER(owner, type, name, reset, value) static inline type name{};
#define RS_SHARED_STRUCT(owner, fields) \
    struct owner##State {               \
        fields(RS_SHARED_MEMBER, owner) \
    };
RS_SHARED_OWNERS(RS_SHARED_STRUCT)
#undef RS_SHARED_STRUCT
#undef RS_SHARED_MEMBER

/// Calls `fn("Class.field", field)` for every field, in table order.
template <class Fn>
void forEachSharedField(Fn&& fn) {
#define RS_VISIT_MEMBER(owner, type, name, reset, value) fn(#owner "." #name, owner##State::name);
#define RS_VISIT_OWNER(owner, fields) fields(RS_VISIT_MEMBER, owner)
    RS_SHARED_OWNERS(RS_VISIT_OWNER)
#undef RS_VISIT_OWNER
#undef RS_VISIT_MEMBER
}

/// Zeroes every field, as at app start. The app calls it once; tests call it
/// in their fixtures.
void resetSharedState();

/// The stage manager's resets at a stage start; `firstStage` also starts
/// lives, score and meter over.
void resetAtStageStart(bool firstStage);

/// Every field under its "Class.field" name, as one object (floats as numbers,
/// NaN as null): the dump's "shared".
void writeSharedState(platform::DumpWriter& out);

}  // namespace state
