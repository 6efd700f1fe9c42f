#pragma once
// A panel a service shows over the game (the leaderboard, the house ad); the
// renderer draws it and closes it on a click or Escape.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OverlayContent {
    std::string title;
    /// Lines of text, above the rows of cells.
    std::vector<std::string> lines;
    /// Rows of cells, one cell per column: a cell's text never moves the next
    /// column, whatever characters it holds.
    std::vector<std::vector<std::string>> cells;
    /// Rows of cells drawn in the highlight colour (the player's own), by row.
    std::vector<bool> marked;
    struct Column {
        float right;  ///< right edge, as a fraction of the text width (the last is 1)
        bool alignRight = false;
    };
    std::vector<Column> columns;
    bool closable = true;
    /// A small panel with a close box, not a dialog over the whole game.
    bool small = false;
    /// Smaller lines, so a long board fits the panel.
    bool dense = false;
    /// Where it shows. A banner (the house ad) sits along the bottom edge
    /// between the touch buttons, over no button and no craft in play; the
    /// game goes on under it and only a click on it or BANNER_KEY closes it.
    /// A notice ("Screenshot: ...") is a line at the top that takes no input.
    enum class Place : uint8_t { Middle, Banner, Notice };
    Place place = Place::Middle;
    /// A notice with a time bar under its line: how far along, 0 to 1.
    std::optional<float> progress;
};

/// Reference pixels (1280x720, y up) of the notice line under the top edge.
struct NoticeArea {
    static constexpr float X = 340.f, Y = 720.f - 150.f, W = 600.f, H = 40.f;
    /// The time bar along its bottom.
    static constexpr float BAR_H = 6.f;
};

/// Reference pixels (1280x720, y up) of the banner along the bottom edge.
struct BannerArea {
    static constexpr float X = 360.f, Y = 0.f, W = 560.f, H = 56.f;
    static bool contains(float x, float y) { return x >= X && x <= X + W && y >= Y && y <= Y + H; }
};

/// The keys and pad buttons a panel may take before the game sees them.
enum class OverlayKey : uint8_t { Left, Right, Up, Down, Accept };

class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    /// What to draw now, or nothing.
    virtual std::optional<OverlayContent> overlay() const = 0;
    virtual void closeOverlay() = 0;
    /// A key while this panel is shown; true when the panel used it (tabs,
    /// rows). Accept that is not used closes the panel as Back does.
    virtual bool overlayKey(OverlayKey) { return false; }
};

}  // namespace platform
