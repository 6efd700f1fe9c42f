/*
 * Turns leaderboard rows into the content of an overlay, as a table or as a single line of text
 * when there is nothing to list.
 */
#include "platform/services/LeaderboardPanel.hpp"

#include "platform/settings/PlayerName.hpp"

namespace platform {

OverlayContent LeaderboardPanel::of(const std::vector<LeaderboardStore::Row>& rows, const std::string& player) {
    OverlayContent c;
    c.title = "LEADERBOARD";
    if (rows.empty()) {
        c.lines.push_back("No scores yet - go and fly!");
        return c;
    }
    c.columns = {{0.07f, true}, {0.42f}, {0.57f, true}, {0.73f, true}, {1.f, true}};
    c.cells.push_back({"", "NAME", "SCORE", "STAGE", "DATE"});
    // `marked` runs parallel to `cells`, so the heading row needs an entry too.
    c.marked.push_back(false);
    int rank = 1;
    for (const LeaderboardStore::Row& r : rows) {
        // Names written by an older version may hold anything: cleaned for the screen too.
        std::string name = boardPlayerName(r.player);
        // Ranks follow position, so equal scores get different numbers. A row without a stage
        // count shows "-".
        c.cells.push_back({std::to_string(rank++) + ".", namePrefix(name, SHOWN_NAME_CHARS), std::to_string(r.score),
                           r.stages > 0 ? std::to_string(r.stages) : "-", r.date});
        // Compares the full cleaned name, not the shortened one, so `player` must be in cleaned
        // form too.
        c.marked.push_back(name == player);
    }
    return c;
}

OverlayContent LeaderboardPanel::reading() {
    OverlayContent c;
    c.title = "LEADERBOARD";
    c.lines.push_back("Reading the board...");
    return c;
}

}  // namespace platform
