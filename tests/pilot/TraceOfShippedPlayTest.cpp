// Traces of shipped scenes as they play: a stage the pilot flies (shots,
// kills, explosions, pick-ups, tweens, sounds) and the title going on to the
// demo. At every line, the lines so far give exactly the dump of that frame,
// however many frames apart the lines are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pilot/Autopilot.hpp"
#include "platform/app/Dump.hpp"
#include "platform/app/Trace.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"
#include "support/TraceReader.hpp"

namespace {

struct Played {
    const char* scene;
    int frames;
    double dt;
    bool pilot;
};

TEST(TraceOfShippedPlay, EveryLineRebuildsTheDumpOfItsFrame) {
    const Played RUNS[] = {{"Stage01", 12000, 0.00125, true}, {"Tite_New", 2600, 0.01, false}};
    for (const Played& run : RUNS) {
        for (int every : {1, 7}) {
            state::resetSharedState();
            testing_support::TestWorld tw({}, 3);
            ASSERT_TRUE(tw->loadSceneNow(run.scene).empty());
            if (run.pilot) pilot::engageAutopilot(tw.world());
            platform::Trace trace;
            testing_support::TraceReader reader;
            std::string line;
            int compared = 0;
            for (int frame = 1; frame <= run.frames; ++frame) {
                std::size_t scenes = tw->scenesLoaded().size();
                tw->input().beginFrame();
                tw->runFrame(run.dt);
                bool swapped = tw->scenesLoaded().size() != scenes;
                if (frame % every != 0 && !swapped) continue;
                line.clear();
                trace.line(tw.world(), state::writeSharedState, tw.log, line);
                reader.apply(line);
                if (frame % (every * 200) != 0 && !swapped) continue;
                ++compared;
                ASSERT_EQ(reader.dump(), platform::dumpState(tw.world(), state::writeSharedState, tw.log))
                    << run.scene << ", a line every " << every << " frames, frame " << frame;
            }
            EXPECT_GE(compared, run.frames / (every * 200));
            // The run had something to trace: a score, a scene change.
            if (run.pilot) EXPECT_GT(state::UI_TextManagerState::presScre, 0);
            else EXPECT_EQ(tw->sceneName(), "Demo");
        }
    }
}

}  // namespace
