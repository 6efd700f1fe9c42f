/*
 * Shows one stage's saved bests and starts a practice run on it. start reads the prefs once and
 * settles whether the stage is open; Practice relies on that, sets the shared practice flags and
 * lets LodNw load the scene after a short delay. The flags are set before the load is even
 * scheduled, so they are in place when the stage comes up.
 */
#include "menus/StagePractice.hpp"

#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/NumberText.hpp"
#include "state/PrefKeys.hpp"
#include "state/SharedState.hpp"

namespace menus {

namespace {
// Longer than the 0.15 second scale tween in Practice, so the press can be seen before the scene
// changes.
constexpr float LOAD_DELAY_SECONDS = 0.4f;
const platform::Color SHUT_TINT{0.25f, 0.25f, 0.3f, 1.f};
}  // namespace

void StagePractice::describe(platform::TypeBuilder<StagePractice>& t) {
    using Self = StagePractice;
    t.setting(RS_FIELD(sceneName))
        .setting(RS_FIELD(alwaysOpen))
        .setting(RS_FIELD(TEXT_Best))
        .setting(RS_FIELD(TEXT_Bonus))
        .setting(RS_FIELD(picture))
        .setting(RS_FIELD(SFX_PressedButton))
        .op(RS_OP(Practice))
        .op(RS_OP(LodNw))
        .shows("open", &Self::open_);
}

void StagePractice::start() {
    auto& prefs = services().prefs;
    // Any stored value other than 0 under the stage's key counts as reached.
    open_ = alwaysOpen || prefs.get(state::stageReachedKey(sceneName)) != 0;
    auto* best = TEXT_Best.get();
    auto* bonus = TEXT_Bonus.get();
    if (!open_) {
        if (best) best->text = "NOT REACHED YET";
        if (bonus) bonus->text = "";
        for (auto& layer : picture)
            if (auto* image = layer.get()) image->color = SHUT_TINT;
        // Shut: the focus passes it by and a click does nothing.
        if (auto* button = object().get<platform::Button>()) button->interactable = false;
        return;
    }
    if (best) best->text = "BEST " + platform::padNumber(prefs.get(state::stageBestKey(sceneName)), 6);
    if (bonus) bonus->text = "BEST ACCURACY " + std::to_string(prefs.get(state::stageBonusKey(sceneName))) + "%";
}

void StagePractice::Practice() {
    // going_ stays set once a run is starting, so a second click during the delay cannot schedule
    // another load.
    if (!open_ || going_) return;
    going_ = true;
    state::StagePracticeState::practice = true;
    state::StagePracticeState::newRun = true;
    world().prepareScene(sceneName);
    world().spawnInPlace(SFX_PressedButton);
    tweens().scaleBy(object(), {.x = 0.9f, .y = 0.9f, .time = 0.15f});
    schedule(&StagePractice::LodNw, LOAD_DELAY_SECONDS);
}

void StagePractice::LodNw() { world().loadScene(sceneName); }

}  // namespace menus
