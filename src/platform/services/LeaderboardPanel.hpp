#pragma once
// What the leaderboard overlay shows of the local board: rank, name, score,
// stages and date of the best rows, the player's own marked.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/LeaderboardStore.hpp"
#include "platform/widgets/Overlay.hpp"

namespace platform {

struct LeaderboardPanel {
    static constexpr int SHOWN_ROWS = 10;
    /// Of a name's characters, the panel shows this many.
    static constexpr std::size_t SHOWN_NAME_CHARS = 16;

    /// The panel for `rows` (best first); rows named `player` are marked.
    static OverlayContent of(const std::vector<LeaderboardStore::Row>& rows, const std::string& player);
    /// The first frames after opening, while the board is being read.
    static OverlayContent reading();
};

}  // namespace platform
