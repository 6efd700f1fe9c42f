/*
 * Checks that menu keys move the focus to the rows their moves name. walkMenu taps the keys itself
 * and looks after each one, while scriptOf writes the moves out as input text and landedAsScripted
 * checks them frame by frame as that input plays. A wrong landing is recorded as a non-fatal
 * failure, so the false returned is what tells the caller to stop.
 */
#include "support/MenuMoves.hpp"

#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "platform/input/MenuFocus.hpp"

namespace testing_support {

std::string focusedId(const platform::World& world) {
    const platform::SceneObject* o = world.focus().focused();
    return o ? o->fileId() : "";
}

bool walkMenu(const platform::World& world, const std::vector<MenuMove>& moves,
              const std::function<void(const char* key)>& tap) {
    std::string from = focusedId(world);
    for (const MenuMove& m : moves) {
        tap(m.key);
        std::string on = focusedId(world);
        if (on != m.lands) {
            ADD_FAILURE() << m.key << " from \"" << from << "\" lands on \"" << on << "\", not \"" << m.lands << "\"";
            return false;
        }
        from = on;
    }
    return true;
}

std::string scriptOf(const std::vector<ScriptedMove>& moves) {
    std::string s;
    // A move on frame 10 gives a down line for 10 and an up line for 11.
    for (const ScriptedMove& m : moves)
        s += std::to_string(m.frame) + " down " + m.key + "  # to " + m.lands + "\n" + std::to_string(m.frame + 1) +
             " up " + m.key + "\n";
    return s;
}

bool landedAsScripted(const platform::World& world, const std::vector<ScriptedMove>& moves, uint64_t frame) {
    // A move on frame 10 is checked when `frame` is 11, and frames on which no key goes up pass.
    for (const ScriptedMove& m : moves)
        if (m.frame + 1 == frame && focusedId(world) != m.lands) {
            ADD_FAILURE() << m.key << " on frame " << m.frame << " lands on \"" << focusedId(world) << "\", not \""
                          << m.lands << "\"";
            return false;
        }
    return true;
}

}  // namespace testing_support
