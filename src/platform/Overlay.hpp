#pragma once
// A panel a service shows over the game (the leaderboard, the house ad); the
// renderer draws it and closes it on a click or Escape.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OverlayContent {
    std::string title;
    std::vector<std::string> lines;
    bool closable = true;
};

class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    /// What to draw now, or nothing.
    virtual std::optional<OverlayContent> overlay() const = 0;
    virtual void closeOverlay() = 0;
};

}  // namespace platform
