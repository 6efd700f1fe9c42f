// Every stage in turn, flown by the pilot with a random player's thumbs on the
// keys as well, for 200,000 frames: nothing may crash or leak (the sanitizer
// build runs this too), the scene must not fill up, the best score only grows.
#include <gtest/gtest.h>
#include <random>

#include "pilot/Autopilot.hpp"
#include "platform/input/Input.hpp"
#include "state/PrefKeys.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

constexpr int FRAMES = 200000;
constexpr double DT = 0.005;
constexpr std::size_t MAX_LIVE_OBJECTS = 4000;
// After a game over the next stage starts; a stuck one is left after this long.
constexpr int STAGE_BUDGET = static_cast<int>(150.0 / DT);
const char* const STAGES[] = {"Stage01", "Stage02", "Stage03", "Stage04", "Stage05", "Stage06"};

}  // namespace

TEST(Soak, EveryStageInTurnUnderThePilotAndRandomKeys) {
    TestWorld tw({}, 2026);
    tw->loadSceneNow(STAGES[0]);
    pilot::engageAutopilot(tw.world());
    std::mt19937 thumbs(99);
    const platform::Action keys[] = {platform::Action::Climb, platform::Action::Dive, platform::Action::Fire,
                                     platform::Action::Bomb};

    std::size_t peak = 0;
    int32_t best = tw.prefs.get(state::TOP_SCORE);
    int stage = 0, stagesFlown = 1, sinceStart = 0, withoutCraft = 0;
    for (int frame = 1; frame <= FRAMES; ++frame) {
        auto& in = tw->input();
        in.beginFrame();
        if (std::uniform_int_distribution<int>(0, 99)(thumbs) < 2) {
            platform::Action k = keys[std::uniform_int_distribution<int>(0, 3)(thumbs)];
            if (in.held(k))
                in.keyUp(k);
            else
                in.keyDown(k);
        }
        tw->runFrame(DT);

        peak = std::max(peak, tw->objects().size());
        ASSERT_LE(tw->objects().size(), MAX_LIVE_OBJECTS) << "frame " << frame << " in " << tw->sceneName();
        int32_t now = tw.prefs.get(state::TOP_SCORE);
        ASSERT_GE(now, best) << "the best score went down at frame " << frame;
        best = now;

        withoutCraft = tw->findWithTag("Player") ? 0 : withoutCraft + 1;
        bool onAStage = tw->sceneName().rfind("Stage", 0) == 0;
        bool gameOver = state::AppManagerState::STA_lfeCnt <= 0 && withoutCraft > static_cast<int>(5.0 / DT);
        if (!onAStage || gameOver || ++sinceStart > STAGE_BUDGET) {
            // On to the next stage with a fresh set of lives, as a retry would.
            stage = (stage + 1) % static_cast<int>(std::size(STAGES));
            state::AppManagerState::STA_lfeCnt = 4;
            tw->loadScene(STAGES[stage]);
            sinceStart = 0;
            withoutCraft = 0;
            ++stagesFlown;
        }
    }
    std::printf("soak: %d frames, %d stages flown, peak %zu live objects, best score %d\n", FRAMES, stagesFlown, peak,
                best);
    RecordProperty("peak_live_objects", static_cast<int>(peak));
    RecordProperty("stages_flown", stagesFlown);
    EXPECT_GE(stagesFlown, static_cast<int>(std::size(STAGES)));
}
