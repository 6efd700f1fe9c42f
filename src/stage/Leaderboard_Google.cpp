/*
 * Polls a shared flag that the stage manager raises at a clear or a game over, and turns it into a
 * stored best score and a board report. Signing in starts here only where the splash setting is
 * on; elsewhere a report depends on the service already being signed in.
 */
#include "stage/Leaderboard_Google.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Services.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/settings/Prefs.hpp"
#include "stage/RunBoard.hpp"
#include "state/PrefKeys.hpp"

namespace stage {

void Leaderboard_Google::describe(platform::TypeBuilder<Leaderboard_Google>& t) {
    using Self = Leaderboard_Google;
    t.setting(RS_FIELD(leaderBoard))
        .setting(RS_FIELD(isSplashScreen))
        .setting(RS_FIELD(keepsBest))
        .op(RS_OP(OnShowLeaderBoard));
}

void Leaderboard_Google::start() {
    // Copied to shared state because run_board::report takes the board name from there.
    thisLeaderBoard = leaderBoard;
    if (isSplashScreen) AuthenticateUser();
}

void Leaderboard_Google::frame() {
    if (!postScore) return;
    // Lowered before the work, so one request gives one report.
    postScore = false;
    GameOver();
}

void Leaderboard_Google::AuthenticateUser() {
    auto& games = services().games;
    games.configure();
    games.initialise();
    games.activate();
    // The callbacks touch only the log, which outlives every scene.
    platform::Log* log = &services().log;
    games.signIn([log](bool success) { log->line(success ? "Login Sucess" : "Login failed"); });
}

void Leaderboard_Google::GameOver() {
    // A practice run reaches neither the best score nor the board.
    if (state::StagePracticeState::practice) return;
    auto& prefs = services().prefs;
    int32_t score = state::UI_TextManagerState::presScre;
    // Comes before the sign-in check, so the best score is kept for a signed-out player too.
    if (keepsBest) prefs.raise(state::TOP_SCORE, score);
    auto& games = services().games;
    if (!games.isSignedIn()) return;
    platform::Log* log = &services().log;
    run_board::reportScore(services(), static_cast<int64_t>(score), thisLeaderBoard, [log](bool) { log->line(""); });
}

void Leaderboard_Google::OnShowLeaderBoard() { services().games.showLeaderboard(); }

}  // namespace stage
