#pragma once
// The editor's keys and pad buttons, in one table: what the editor reads,
// what its help panel (F1) shows, and what the README lists. The arrows (and
// the D-pad, the stick) move the cursor through the menu keys.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.hpp"

namespace editor {

enum class Act : uint8_t {
    Place,
    Pick,
    BoxSelect,
    Carry,
    Duplicate,
    Delete,
    Undo,
    Redo,
    NextItem,
    PrevItem,
    NextGroup,
    FindItem,
    Grid,
    Snap,
    ZoomIn,
    ZoomOut,
    PanLeft,
    PanRight,
    Layer,
    HideLayer,
    LockLayer,
    Properties,
    Points,
    InsertPoint,
    PlayFromStart,
    PlayFromCursor,
    Save,
    NextError,
    Open,
    Help,
    Back,
    Count
};
inline constexpr std::size_t ACT_COUNT = static_cast<std::size_t>(Act::Count);

struct KeyRow {
    Act act;
    std::vector<std::string_view> keys;  ///< physical key names (KeyNames.hpp)
    std::string_view does;
};

/// Every action with its keys, in the order the help panel lists them.
const std::vector<KeyRow>& keyTable();

/// Which actions the physical keys typed this frame ask for, in order.
std::vector<Act> actionsTyped(const std::vector<platform::PhysKey>& typed);

/// The help panel's text: a line per action, "keys: what it does".
std::string helpText();

}  // namespace editor
