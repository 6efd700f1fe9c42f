#pragma once
// A panel a service shows over the game (the leaderboard, the house ad); the
// renderer draws it and closes it on a click or Escape.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OverlayContent {
    std::string title;
    /// Lines of text; with columns, a line's cells are split at '\t'.
    std::vector<std::string> lines;
    struct Column {
        float right;  ///< right edge, as a fraction of the text width (the last is 1)
        bool alignRight = false;
    };
    std::vector<Column> columns;
    bool closable = true;
    /// A small panel with a close box, not a dialog over the whole game.
    bool small = false;
};

class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    /// What to draw now, or nothing.
    virtual std::optional<OverlayContent> overlay() const = 0;
    virtual void closeOverlay() = 0;
};

}  // namespace platform
