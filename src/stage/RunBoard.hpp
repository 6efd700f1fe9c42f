#pragma once
// Every score of a run that goes towards the games service passes here: the
// leaderboard component's report at a game over or a clear, and the desktop
// board's row of the run (the stages it reached, and its score whichever way
// the run ends). A run that must not reach the board is held back here.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Services.hpp"

namespace stage::run_board {

/// A stage begins; `firstOfRun` begins a new run.
void stageBegun(platform::Services& services, bool firstOfRun);
/// The run's score now, to the board the stage reports to; called as a stage
/// goes (the next stage, the title, the ending, quitting), so the row holds
/// the final score, the last clear's bonus in it.
void report(platform::Services& services);
/// The leaderboard component's report of `score` to `board`.
void reportScore(platform::Services& services, int64_t score, const std::string& board, std::function<void(bool)> done);

}  // namespace stage::run_board
