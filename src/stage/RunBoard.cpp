#include "stage/RunBoard.hpp"

#include "platform/services/GamesService.hpp"
#include "state/SharedState.hpp"

namespace stage::run_board {

void stageBegun(platform::Services& services, bool firstOfRun) { services.games.stageBegun(firstOfRun); }

void report(platform::Services& services) {
    services.games.reportRun(static_cast<int64_t>(state::UI_TextManagerState::presScre),
                             state::Leaderboard_GoogleState::thisLeaderBoard);
}

void reportScore(platform::Services& services, int64_t score, const std::string& board, std::function<void(bool)> done) {
    services.games.reportScore(score, board, std::move(done));
}

}  // namespace stage::run_board
