// A trace of a shipped stage as the pilot flies it (shots, kills, explosions,
// pick-ups, tweens, sounds): at every line, the lines so far give exactly the
// dump of that frame, however many frames apart the lines are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pilot/Autopilot.hpp"
#include "platform/app/Dump.hpp"
#include "platform/app/Trace.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"
#include "support/TraceReader.hpp"

namespace {

TEST(TraceOfAFlownStage, EveryLineRebuildsTheDumpOfItsFrame) {
    for (int every : {1, 7}) {
        state::resetSharedState();
        testing_support::TestWorld tw({}, 3);
        ASSERT_TRUE(tw->loadSceneNow("Stage01").empty());
        pilot::engageAutopilot(tw.world());
        platform::Trace trace;
        testing_support::TraceReader reader;
        std::string line;
        int compared = 0;
        for (int frame = 1; frame <= 12000; ++frame) {
            tw->input().beginFrame();
            tw->runFrame(0.00125);
            if (frame % every != 0) continue;
            line.clear();
            trace.line(tw.world(), state::writeSharedState, tw.log, line);
            reader.apply(line);
            if (frame % (every * 400) != 0) continue;
            ++compared;
            ASSERT_EQ(reader.dump(), platform::dumpState(tw.world(), state::writeSharedState, tw.log))
                << "every " << every << " frames, frame " << frame;
        }
        EXPECT_EQ(compared, 12000 / (every * 400));
        EXPECT_GT(state::UI_TextManagerState::presScre, 0) << "the pilot scored: the run had something to trace";
    }
}

}  // namespace
