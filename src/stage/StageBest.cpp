/*
 * Measures one stage of a run: start notes the opening score, and the first late frame that finds
 * the clear text active compares the points gained and the bonus with the bests stored for this
 * scene. The stage manager sets the bonus before it shows that text.
 */
#include "stage/StageBest.hpp"

#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/NumberText.hpp"
#include "state/PrefKeys.hpp"
#include "state/SharedState.hpp"

namespace stage {

void StageBest::describe(platform::TypeBuilder<StageBest>& t) {
    using Self = StageBest;
    t.setting(RS_FIELD(Tx_Cler))
        .setting(RS_FIELD(TEXT_NewBest))
        .shows("startScore", &Self::startScore_)
        .shows("kept", &Self::kept_);
}

void StageBest::start() {
    // After the stage manager's start, which starts a new run's score at 0.
    startScore_ = state::UI_TextManagerState::presScre;
    auto& prefs = services().prefs;
    const std::string& stage = world().sceneName();
    if (prefs.get(state::stageReachedKey(stage)) == 0) prefs.set(state::stageReachedKey(stage), 1);
}

void StageBest::lateFrame() {
    // Late, so the bonus the clear text's start paid in is counted.
    auto* clear = Tx_Cler.get();
    if (kept_ || !clear || !clear->activeInHierarchy()) return;
    kept_ = true;
    auto& prefs = services().prefs;
    const std::string& stage = world().sceneName();
    // A score of 1200 at the start and 1750 at the clear gives 550 points.
    int32_t points = state::UI_TextManagerState::presScre - startScore_;
    // With an EnemyCntr of 40 and 10 remaining, the bonus is 75.
    int32_t bonus = platform::roundToInt(state::AppManagerState::TotStgBns);
    bool beaten = false;
    // Strictly greater, so equalling a best does not count as a new one.
    if (points > prefs.get(state::stageBestKey(stage))) {
        prefs.set(state::stageBestKey(stage), points);
        beaten = true;
    }
    if (bonus > prefs.get(state::stageBonusKey(stage))) {
        prefs.set(state::stageBonusKey(stage), bonus);
        beaten = true;
    }
    if (auto* label = TEXT_NewBest.get()) label->text = beaten ? "NEW STAGE BEST" : "";
}

}  // namespace stage
