#pragma once
// Re-running a replay headless, without drawing, and checking it against
// what was recorded along the way: the craft's position, the shared fields,
// the state checksums and the final score. A library call, so a server can
// verify runs in its own process as `rotorstorm --verify` does.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/AppOptions.hpp"
#include "platform/input/Replay.hpp"

namespace platform {

class Assets;
class ComponentRegistry;
struct AppConfig;

/// Every engine begins from here: the shared fields at their start, every
/// component type known.
void freshStart(const GameHooks& game, ComponentRegistry& registry);

/// The options a re-run of `replay` starts with: `base` with the replay's
/// start scene, seed, pilot and prefs.
AppOptions rerunOptions(const Replay& replay, AppOptions base = {});

struct VerifyResult {
    enum class Outcome {
        Match,     ///< every check and the final score agree
        Mismatch,  ///< the re-run went elsewhere: `message` names the first difference
        Refused,   ///< not this game's to re-run (another version, other scene files, no such scene)
    };
    Outcome outcome = Outcome::Refused;
    /// The re-run's score at its end (Match and Mismatch).
    int32_t score = 0;
    /// Frames re-run; the frame that differs for a Mismatch.
    uint64_t frames = 0;
    /// For the player: what was verified, or the first difference, or why not.
    std::string message;
};

/// Why `replay` cannot be re-run here (another game version, other scene or
/// prefab files, a start scene these assets lack), or nothing when it can.
std::optional<std::string> whyNotRerun(const Replay& replay, const GameHooks& game, const Assets& assets);

/// Re-runs `replay` on `assets` with the game's components and shared fields.
/// Resets the shared fields first (they are the process's own): not while
/// another world plays in this process.
VerifyResult verifyReplay(const Replay& replay, const GameHooks& game, const Assets& assets, const AppConfig& config);

}  // namespace platform
