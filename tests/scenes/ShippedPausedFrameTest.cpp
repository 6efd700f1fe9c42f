// A window does not draw the same frame twice: the shipped Stage01 asked to
// leave (the game stops under the question) is drawn until the question
// stands, then left on screen; back in flight, every frame is drawn again.
#include <gtest/gtest.h>

#include <thread>

#include "ShippedPlay.hpp"
#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

TEST(ShippedPausedFrame, AStageStoppedUnderTheQuestionIsLeftOnScreenUntilItMovesAgain) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    platform::Display display(platform::Display::Options{true});
    ASSERT_TRUE(display.ok()) << display.error();
    platform::Renderer renderer(display.renderer(), *play.tw.assets);
    // One frame of play, then what the window would do with it: true when drawn.
    // Textures still being made come in first: each arrival is a new picture,
    // and on a busy machine they would land at any frame.
    auto settle = [&] {
        for (int i = 0; i < 1000000 && renderer.sprites().preparing() > 0; ++i) {
            std::this_thread::yield();
            renderer.endFrame(play.world().time().clock());
        }
    };
    auto frame = [&] {
        play.frames(1);
        settle();
        bool drawn = renderer.redraw(play.world(), {}, nullptr);
        renderer.endFrame(play.world().time().clock());
        return drawn;
    };
    int inFlight = 0;
    for (int i = 0; i < 20; ++i) inFlight += frame();
    EXPECT_EQ(inFlight, 20) << "the stage scrolls: every frame differs";

    play.down(Action::Exit);
    play.frames(1);
    play.up(Action::Exit);
    int stopped = 0;
    for (int i = 0; i < 400; ++i) stopped += frame();
    EXPECT_GE(stopped, 1) << "the question is drawn";
    EXPECT_LE(stopped, 5) << "then the frame stands";

    ASSERT_TRUE(play.click("GamePaused.NotExitPressed"));
    int resumed = 0;
    for (int i = 0; i < 20; ++i) resumed += frame();
    EXPECT_GE(resumed, 19) << "back in flight";
}

}  // namespace
