// The leaderboard overlay of the local board: the best rows, the player's
// own marked, columns that hold whatever the names.
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/services/LeaderboardPanel.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

TEST(LeaderboardPanel, OverlayShowsTopTenUntilClosed) {
    auto dir = tempDir("board");
    LocalGamesService g(dir / "board.db", "ann");
    EXPECT_FALSE(g.overlay());
    // Scores run from 0 to 110 in steps of 10. That makes twelve rows, two more than the overlay
    // holds, so 0 and 10 fall off and 110 leads.
    for (int i = 0; i < 12; ++i) g.reportScore(i * 10, "main", [](bool) {});
    g.showLeaderboard();
    // The overlay is read only after this flush, which sees the queued scores through first.
    g.flush();
    auto o = g.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->cells.size(), 11u) << "a head and ten rows";
    EXPECT_EQ(o->cells[0], (std::vector<std::string>{"", "NAME", "SCORE", "STAGE", "DATE"}));
    EXPECT_EQ(o->cells[1][2], "110");
    g.closeOverlay();
    EXPECT_FALSE(g.overlay());
}

TEST(LeaderboardPanel, OpenedBeforeAnyReportItShowsTheBoardLastPlayed) {
    auto dir = tempDir("board");
    {
        // No flush is needed in this block: closing the service writes any score still queued, so
        // both rows are on disk before the file is opened again.
        LocalGamesService g(dir / "board.db", "ann");
        g.reportScore(70, "old", [](bool) {});
        g.reportScore(300, "main", [](bool) {});
    }
    LocalGamesService again(dir / "board.db", "ann");
    again.showLeaderboard();
    again.flush();
    auto o = again.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->cells.size(), 2u);
    // No stage was begun before the report, so the stage column is "-". The date is read back from
    // the board because it depends on the day the test runs.
    EXPECT_EQ(o->cells[1], (std::vector<std::string>{"1.", "ann", "300", "-", again.top("main", 1)[0].date}));
}

TEST(LeaderboardPanel, TheOverlayKeepsItsColumnsWhateverTheNames) {
    auto dir = tempDir("board");
    std::string e30;
    // Each pass adds one two-byte UTF-8 character, so the name is 30 characters in 60 bytes.
    for (int i = 0; i < 30; ++i) e30 += "\xc3\xa9";
    {
        LocalGamesService g(dir / "board.db", e30);
        g.reportScore(2, "main", [](bool) {});
    }
    {
        // An older version kept names as given.
        sqlite3* db = nullptr;
        // Written straight through SQLite, after the service has closed the file, so the tab and
        // line break reach the table untouched.
        ASSERT_EQ(sqlite3_open((dir / "board.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(
                db, "INSERT INTO scores(board, player, score, day) VALUES('main', 'tab\tbed\nname', 5, '2026-01-01')",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    LocalGamesService g(dir / "board.db", "ann");
    g.showLeaderboard();
    g.flush();
    auto o = g.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->cells.size(), 3u);
    EXPECT_EQ(o->cells[1], (std::vector<std::string>{"1.", "tab bed name", "5", "-", "2026-01-01"}));
    // The limit counts characters, not bytes: at two bytes each, the cut name is twice the limit
    // in size.
    EXPECT_EQ(o->cells[2][1].size(), 2 * LeaderboardPanel::SHOWN_NAME_CHARS);
    EXPECT_EQ(o->cells[2][2], "2");
}

// Built from rows alone: the player's rows marked, long names cut whole,
// an unknown stage count shown as "-", and a board with no rows a line.
TEST(LeaderboardPanel, RowsBecomeCellsWithThePlayersOwnMarked) {
    std::string e20;
    for (int i = 0; i < 20; ++i) e20 += "\xc3\xa9";
    const std::vector<LeaderboardStore::Row> rows = {
        {"ann", 900, "2026-05-01", 3}, {e20, 400, "2026-05-02", 0}, {"ann\tbee", 100, "2026-05-03", 1}};
    OverlayContent c = LeaderboardPanel::of(rows, "ann");
    ASSERT_EQ(c.cells.size(), 4u);
    EXPECT_EQ(c.cells[1], (std::vector<std::string>{"1.", "ann", "900", "3", "2026-05-01"}));
    EXPECT_EQ(c.cells[2][1], e20.substr(0, 2 * LeaderboardPanel::SHOWN_NAME_CHARS));
    EXPECT_EQ(c.cells[2][3], "-");
    EXPECT_EQ(c.cells[3][1], "ann bee") << "an old row's name is cleaned for the screen";
    // One flag for each line of cells, the head included, so the player's first row is at index 1.
    // "ann bee" stays unmarked: sharing the start of the name is not enough.
    EXPECT_EQ(c.marked, (std::vector<bool>{false, true, false, false}));

    OverlayContent none = LeaderboardPanel::of({}, "ann");
    // With no rows even the head is left out.
    EXPECT_TRUE(none.cells.empty());
    EXPECT_TRUE(none.columns.empty());
    EXPECT_EQ(none.lines, (std::vector<std::string>{"No scores yet - go and fly!"}));
}
