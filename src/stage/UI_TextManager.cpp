/*
 * Writes the run's score and the stored best to two labels, padded to six digits, at start and
 * then only in a frame that finds chckScreDisplay set, so whoever changes presScre must also set
 * that flag.
 */
#include "stage/UI_TextManager.hpp"

#include "platform/core/Services.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/NumberText.hpp"
#include "state/PrefKeys.hpp"

namespace stage {

namespace {
constexpr int SCORE_WIDTH = 6;
}

void UI_TextManager::describe(platform::TypeBuilder<UI_TextManager>& t) {
    using Self = UI_TextManager;
    t.setting(RS_FIELD(TEXT_presentScore)).setting(RS_FIELD(TEXT_bestScore));
}

void UI_TextManager::start() {
    chckScreDisplay = false;
    scoreDisplay();
}

void UI_TextManager::frame() {
    if (!chckScreDisplay) return;
    chckScreDisplay = false;
    scoreDisplay();
}

void UI_TextManager::scoreDisplay() {
    auto& prefs = services().prefs;
    if (auto* label = TEXT_presentScore.get()) label->text = platform::padNumber(presScre, SCORE_WIDTH);
    // A practice run's points never become the best score.
    if (!state::StagePracticeState::practice) prefs.raise(state::TOP_SCORE, presScre);
    // Read after the raise above, so a best beaten just now shows in the same refresh.
    if (auto* label = TEXT_bestScore.get()) label->text = platform::padNumber(prefs.get(state::TOP_SCORE), SCORE_WIDTH);
}

}  // namespace stage
