#pragma once
// Menus walked by keys with each key's landing named: a walk says which row
// it means by the row's id, so a row added, moved or taken out fails the walk
// at the step that went astray instead of quietly working another row.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace testing_support {

/// A key tapped on a menu and the scene id of the object whose widget has the
/// focus after it.
struct MenuMove {
    const char* key;
    const char* lands;
};

/// The scene id of the focused object ("" when nothing has the focus).
std::string focusedId(const platform::World& world);

/// Taps each move's key with `tap`; at the first move that leaves the focus
/// anywhere but where it should land, fails the test naming the move and
/// returns false.
bool walkMenu(const platform::World& world, const std::vector<MenuMove>& moves,
              const std::function<void(const char* key)>& tap);

/// A menu key in a scripted input: down on `frame`, up on the frame after.
struct ScriptedMove {
    uint64_t frame;
    const char* key;
    const char* lands;
};

/// The moves as ScriptedInput lines, each down line naming its landing in a comment.
std::string scriptOf(const std::vector<ScriptedMove>& moves);

/// Once `frame` has run: when a move's key went up on that frame and the
/// focus is not where it lands, fails the test naming the move and returns false.
bool landedAsScripted(const platform::World& world, const std::vector<ScriptedMove>& moves, uint64_t frame);

}  // namespace testing_support
