// Every award the craft and its shots pay reaches the score label: the pilot
// flies shipped stages, one with each craft, and at the end of every frame the
// label shows the score unless a redraw is still asked for.
#include <gtest/gtest.h>

#include <set>

#include "pilot/Autopilot.hpp"
#include "platform/widgets/NumberText.hpp"
#include "stage/UI_TextManager.hpp"
#include "support/TestWorld.hpp"

namespace {

using S = state::UI_TextManagerState;

const platform::TextLabel* scoreLabel(platform::World& world) {
    for (platform::SceneObject* o : world.objects())
        if (auto* display = o->get<stage::UI_TextManager>()) return display->TEXT_presentScore.get();
    return nullptr;
}

TEST(AwardsInShippedStages, EveryScoreTheCraftEarnsIsDrawn) {
    for (const char* scene : {"Stage01", "Stage05"}) {  // the trigger craft, the solid-contact craft
        SCOPED_TRACE(scene);
        testing_support::TestWorld tw;
        auto errors = tw->loadSceneNow(scene);
        ASSERT_TRUE(errors.empty()) << platform::describe(errors);
        pilot::engageAutopilot(tw.world());
        S::presScre = 40;  // carried over from the stages before

        std::set<int32_t> scores;
        for (int frame = 0; frame < 8000 && tw->sceneName() == scene; ++frame) {
            tw.run(1, 0.005);
            const platform::TextLabel* label = scoreLabel(tw.world());
            ASSERT_NE(label, nullptr);
            scores.insert(S::presScre);
            if (!S::chckScreDisplay) {
                ASSERT_EQ(label->text, platform::padNumber(S::presScre, 6)) << "frame " << frame;
            }
        }
        EXPECT_GE(scores.size(), 5u) << "the pilot should have scored a few times";
    }
}

}  // namespace
