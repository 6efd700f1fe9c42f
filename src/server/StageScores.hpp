#pragma once
// What a run scored in each stage it flew, read from its replay's marks: the
// score as the shared fields last showed it when the next scene came in,
// less the score when the stage came in. Trusted only once the re-run has
// matched every mark.
#include <cstdint>
#include <map>
#include <string>

#include "platform/input/Replay.hpp"

namespace server {

/// A stage scene: "Stage" and digits.
bool isStageScene(const std::string& scene);

/// Points per stage scene of the run (a stage flown twice keeps its better pass).
std::map<std::string, int32_t> stageScores(const platform::Replay& replay);

}  // namespace server
