// The shipped local board, played as a player plays: a run is one row, with
// its final score however it ends, under the name given for that run.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "menus/NameEntry.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/settings/PlayerName.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using platform::LocalGamesService;
using scenes_test::ShippedPlay;

class ShippedBoard : public ::testing::Test {
protected:
    // Made before the play and gone after it: the stage's last report reaches it.
    LocalGamesService games{testing_support::tempDir("board") / "leaderboard.db", "login"};
    ShippedPlay play{"Stage01", 1, &games};

    std::vector<LocalGamesService::Row> rows() {
        games.flush();
        return games.top(state::Leaderboard_GoogleState::thisLeaderBoard, 100);
    }
    void key(const char* name, bool shift = false) {
        const platform::PhysKey k = *platform::physKeyFromName(name), s = *platform::physKeyFromName("left_shift");
        if (shift) play.downPhysical(s);
        play.downPhysical(k);
        play.frames(1);
        play.upPhysical(k);
        if (shift) play.upPhysical(s);
        play.frames(1);
    }
    /// Types `text` into the name field: capitals with the shift held.
    void type(const std::string& text) {
        for (char ch : text) {
            std::string name(1, static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
            key(name.c_str(), std::isupper(static_cast<unsigned char>(ch)) != 0);
        }
    }
    /// Shoots down a flyer put in front of the craft: 3 points.
    void shootOne() {
        platform::LoadErrors errors;
        platform::PrefabRef flyer{"flyer", play.world().prefab("flyer", errors)};
        ASSERT_TRUE(flyer) << platform::describe(errors);
        play.world().spawn(flyer, play.craft()->position() + platform::Vec3{2.2f, -0.1f, 0.f});
        play.frames(1);
        int32_t before = state::UI_TextManagerState::presScre;
        play.tap(Action::Fire);
        ASSERT_TRUE(play.until([&] { return state::UI_TextManagerState::presScre == before + 3; }, 1.0));
    }
    /// The last life flown into the roof: the game-over panel shows.
    void gameOver() {
        state::AppManagerState::STA_lfeCnt = 1;
        play.down(Action::Climb);
        ASSERT_TRUE(play.until([&] { return !play.craft(); }, 6.0)) << "the craft never died";
        play.up(Action::Climb);
        ASSERT_TRUE(play.until([&] { return play.world().findByFileId("gameOver")->activeInHierarchy(); }, 4.0));
        play.frames(2);
    }
};

TEST_F(ShippedBoard, TwoRunsUnderTwoNamesAreOneRowEachNamedSeparately) {
    play.untilFlying();
    shootOne();
    gameOver();
    ASSERT_TRUE(play.world().findByFileId("namePrompt")->activeInHierarchy()) << "the first run that scored asks";
    for (int i = 0; i < 5; ++i) key("backspace");
    type("Ann");
    key("return");

    key("return");  // RETRY: a new run
    ASSERT_TRUE(play.until([&] { return state::UI_TextManagerState::presScre == 0 && play.craft(); }, 10.0));
    play.untilFlying();
    shootOne();
    shootOne();
    gameOver();
    EXPECT_FALSE(play.world().findByFileId("namePrompt")->activeInHierarchy()) << "asked once";
    // The options' name row, which the panel's field is too.
    play.world().findByFileId("gameOver")->get<menus::NameEntry>()->Edit();
    for (int i = 0; i < 3; ++i) key("backspace");
    type("Bob");
    key("return");

    auto board = rows();
    ASSERT_EQ(board.size(), 2u) << "one row a run, whatever the reports";
    EXPECT_EQ(board[0].player, "Bob");
    EXPECT_EQ(board[0].score, 6);
    EXPECT_EQ(board[1].player, "Ann") << "naming the second run left the first one's name";
    EXPECT_EQ(board[1].score, 3);
    EXPECT_EQ(board[1].stages, 1);
}

// The field offers the name the player has, which may be a login name past
// ASCII, and keeps to the one name rule while the player types: a letter is
// taken back whole, and the field stops at the length the board keeps.
TEST_F(ShippedBoard, TheNameFieldTakesLettersBackWholeAndStopsAtTheBoardsLength) {
    play.tw.settings.setDefaultName("Zo\xc3\xab");  // Zoë
    play.untilFlying();
    shootOne();
    gameOver();
    ASSERT_TRUE(play.world().findByFileId("namePrompt")->activeInHierarchy());
    auto field = [&] { return play.world().findByFileId("namePromptName")->get<platform::TextLabel>()->text; };
    EXPECT_EQ(field(), "Zo\xc3\xab_");
    key("backspace");
    EXPECT_EQ(field(), "Zo_") << "the whole letter goes, not half of it";
    type("abcdefghijklmnopqrstuvwxyz");
    const std::string kept = "Zoabcdefghijklmnopqrstuv";
    ASSERT_EQ(kept.size(), platform::PLAYER_NAME_CHARS);
    EXPECT_EQ(field(), kept + "_") << "typing stops at the length the board keeps";
    key("return");
    EXPECT_EQ(play.tw.settings.playerName(), kept);
    EXPECT_EQ(play.tw.prefs.text("playerName"), kept);
    auto board = rows();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].player, kept) << "the board keeps the very name the settings keep";
}

TEST_F(ShippedBoard, ARunLeftAfterAClearHasItsFinalScoreWithTheBonus) {
    play.untilFlying();
    state::AppManagerState::STA_lfeCnt = 4;
    shootOne();
    // Every flyer of the stage's first zones woken and none escaped: a bonus to pay.
    state::AppManagerState::EnemyCntr = 4;
    platform::SceneObject* goal = play.tagged("GoalColl");
    ASSERT_TRUE(goal);
    play.placeCraft({goal->position().x - 2.5f, 0.f, 0.f});
    ASSERT_TRUE(play.until([] { return state::AppManagerState::StgClr; }, 8.0)) << "the stage was never cleared";
    const int32_t atClear = state::UI_TextManagerState::presScre;
    play.seconds(1.5);  // the clear text and its bonus
    const int32_t final = state::UI_TextManagerState::presScre;
    ASSERT_GT(final, atClear) << "the bonus was paid";

    play.down(Action::Exit);  // leave for the title, as a player does
    play.frames(2);
    play.up(Action::Exit);
    key("left");  // from NO to YES
    key("return");
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 3.0));

    auto board = rows();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, final) << "the run's final score, its bonus in it";
    EXPECT_EQ(board[0].stages, 1);
}

TEST_F(ShippedBoard, ARunThatScoredNothingMakesNoRow) {
    play.untilFlying();
    gameOver();
    EXPECT_FALSE(play.world().findByFileId("namePrompt")->activeInHierarchy());
    key("right");  // TITLE
    key("return");
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 3.0));
    EXPECT_TRUE(rows().empty());
}

}  // namespace
