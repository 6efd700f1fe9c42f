// A run or the game is never thrown away by one key: the pause dialog's TITLE
// and the title's QUIT ask first, "No" has the focus and gives back the
// screen as it was, the focus on the button that asked.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "state/SharedState.hpp"

namespace {

using scenes_test::ShippedPlay;

void key(ShippedPlay& play, const char* name) {
    const platform::PhysKey k = *platform::physKeyFromName(name);
    play.downPhysical(k);
    play.frames(1);
    play.upPhysical(k);
    play.frames(1);
}

std::string focused(ShippedPlay& play) {
    platform::SceneObject* o = play.world().focus().focused();
    return o ? o->fileId() : "";
}

bool shown(ShippedPlay& play, const char* id) {
    platform::SceneObject* o = play.world().findByFileId(id);
    return o && o->activeInHierarchy();
}

TEST(ShippedQuestions, ThePauseDialogsTitleAsksBeforeTheRunEnds) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    key(play, "p");
    ASSERT_TRUE(shown(play, "pauseDialog"));
    key(play, "right");
    ASSERT_EQ(focused(play), "leaveButton");
    key(play, "return");
    EXPECT_TRUE(shown(play, "exitDialog")) << "LEAVE FOR THE TITLE?";
    EXPECT_EQ(focused(play), "exitNo");
    key(play, "return");  // No
    play.frames(10);
    EXPECT_EQ(play.world().sceneName(), "Stage01");
    EXPECT_FALSE(shown(play, "exitDialog"));
    EXPECT_TRUE(shown(play, "pauseDialog")) << "back to the dialog that asked";
    EXPECT_EQ(play.world().time().timeScale(), 0.f) << "still paused";
    EXPECT_EQ(focused(play), "leaveButton");

    key(play, "return");
    key(play, "left");
    ASSERT_EQ(focused(play), "exitYes");
    key(play, "return");
    EXPECT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 2.0));
    EXPECT_EQ(play.world().time().timeScale(), 1.f);
}

TEST(ShippedQuestions, TheTitlesQuitAsksBeforeTheGameEnds) {
    ShippedPlay play("Tite_New");
    play.frames(20);
    key(play, "escape");  // the focus to QUIT
    ASSERT_EQ(focused(play), "quitButton");
    key(play, "return");
    EXPECT_TRUE(shown(play, "quitDialog")) << "QUIT THE GAME?";
    EXPECT_EQ(focused(play), "quitNo");
    key(play, "return");
    EXPECT_FALSE(shown(play, "quitDialog"));
    EXPECT_FALSE(play.tw.system.quitAsked);
    EXPECT_EQ(focused(play), "quitButton");

    key(play, "return");
    key(play, "escape");  // Escape answers No
    EXPECT_FALSE(shown(play, "quitDialog"));
    EXPECT_FALSE(play.tw.system.quitAsked);

    key(play, "return");
    key(play, "left");
    key(play, "return");
    EXPECT_TRUE(play.tw.system.quitAsked);
}

}  // namespace
