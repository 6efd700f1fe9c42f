// Traces of shipped scenes as they play: stages the pilot flies (shots,
// kills, explosions, pick-ups, doors, tweens, sounds), the title going on to
// the demo, and the menus played by keys. At every line, the lines so far
// give exactly the dump of that frame, however many frames apart the lines
// are: a change the trace passed over would show as a difference.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pilot/Autopilot.hpp"
#include "platform/diag/Dump.hpp"
#include "platform/diag/Trace.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "state/SharedState.hpp"
#include "support/MenuMoves.hpp"
#include "support/TestWorld.hpp"
#include "support/TraceReader.hpp"

namespace {

struct Played {
    const char* scene;
    int frames;
    double dt;
    bool pilot;
    const char* keys;                                         // a scripted input, or nullptr
    const std::vector<testing_support::ScriptedMove>* moves;  // the input's menu keys, each landing checked
    int compareEvery;                                         // lines
};

// On the title: to OPTIONS and in; the music volume down; climb's first key
// clicked and rebound to W; out, back to PLAY. Then Stage01 by keys: climb,
// fire, the exit question twice, the second time answered YES, back to the
// title; keys on the title. Each menu key names the row it lands on.
const std::vector<testing_support::ScriptedMove> MENU_MOVES = {
    {10, "right", "musicSwitch"},    {20, "right", "optionsButton"},   {30, "return", "opt_musicVolume"},
    {35, "left", "opt_musicVolume"}, {140, "escape", "optionsButton"}, {144, "left", "musicSwitch"},
    {147, "left", "playButton"},     {800, "left", "exitYes"},         {820, "left", "rateButton"},
};
std::string menusByKeys() {
    return testing_support::scriptOf(MENU_MOVES) +
           "120 click #key_climb_0\n130 down w\n131 up w\n150 down return\n151 up return\n640 down w\n700 up w\n"
           "705 down space\n720 up space\n730 down escape\n731 up escape\n760 down escape\n761 up escape\n"
           "780 down escape\n781 up escape\n810 down return\n811 up return\n830 down escape\n831 up escape\n"
           "850 down escape\n851 up escape\n870 down w\n900 up w\n";
}

TEST(TraceOfShippedPlay, EveryLineRebuildsTheDumpOfItsFrame) {
    const std::string keys = menusByKeys();
    const Played RUNS[] = {{"Stage01", 12000, 0.00125, true, nullptr, nullptr, 200},
                           {"Stage04", 6000, 0.005, true, nullptr, nullptr, 25},
                           {"Tite_New", 2600, 0.01, false, nullptr, nullptr, 200},
                           {"Tite_New", 1000, 0.01, false, keys.c_str(), &MENU_MOVES, 3}};
    for (const Played& run : RUNS) {
        for (int every : {1, 7}) {
            state::resetSharedState();
            testing_support::TestWorld tw({}, 3);
            ASSERT_TRUE(tw->loadSceneNow(run.scene).empty());
            if (run.pilot) pilot::engageAutopilot(tw.world());
            platform::LoadErrors errors;
            auto script = platform::ScriptedInput::parse(run.keys ? run.keys : "", "keys.txt", errors);
            ASSERT_TRUE(errors.empty());
            platform::Trace trace;
            testing_support::TraceReader reader;
            std::string line;
            int compared = 0;
            for (int frame = 1; frame <= run.frames; ++frame) {
                std::size_t scenes = tw->scenesLoaded().size();
                tw->input().beginFrame();
                script.apply(static_cast<uint64_t>(frame), tw.world());
                tw->runFrame(run.dt);
                if (run.moves) {
                    ASSERT_TRUE(
                        testing_support::landedAsScripted(tw.world(), *run.moves, static_cast<uint64_t>(frame)));
                }
                bool swapped = tw->scenesLoaded().size() != scenes;
                if (frame % every != 0 && !swapped) continue;
                line.clear();
                trace.line(tw.world(), state::writeSharedState, tw.log, line);
                reader.apply(line);
                if (frame % (every * run.compareEvery) != 0 && !swapped) continue;
                ++compared;
                ASSERT_EQ(reader.dump(), platform::dumpState(tw.world(), state::writeSharedState, tw.log))
                    << run.scene << ", a line every " << every << " frames, frame " << frame;
            }
            EXPECT_GE(compared, run.frames / (every * run.compareEvery));
            // The run had something to trace: a score, a scene change.
            if (run.pilot)
                EXPECT_GT(state::UI_TextManagerState::presScre, 0) << run.scene;
            else if (run.keys)
                EXPECT_EQ(tw->scenesLoaded().size(), 3u) << "the title, Stage01 and the title again";
            else
                EXPECT_EQ(tw->sceneName(), "Demo");
        }
    }
}

}  // namespace
