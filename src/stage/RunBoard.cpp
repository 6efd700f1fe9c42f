/*
 * Forwards stage starts and scores to the games service, unless the shared practice flag holds the
 * run back.
 */
#include "stage/RunBoard.hpp"

#include "platform/services/GamesService.hpp"
#include "state/SharedState.hpp"

namespace stage::run_board {

namespace {
// A practice run is held back from every board, however its scores come.
bool heldBack() { return state::StagePracticeState::practice; }
}  // namespace

void stageBegun(platform::Services& services, bool firstOfRun) {
    if (heldBack()) return;
    services.games.stageBegun(firstOfRun);
}

// Reads the shared score at the moment of the call, so a later call sends the newer total.
void report(platform::Services& services) {
    if (heldBack()) return;
    services.games.reportRun(static_cast<int64_t>(state::UI_TextManagerState::presScre),
                             state::Leaderboard_GoogleState::thisLeaderBoard);
}

void reportScore(platform::Services& services, int64_t score, const std::string& board,
                 std::function<void(bool)> done) {
    // On a practice run `done` is dropped without being called.
    if (heldBack()) return;
    services.games.reportScore(score, board, std::move(done));
}

}  // namespace stage::run_board
