/*
 * Keeps the bindings in memory; a successful bind or a reset raises the counter and, where prefs
 * were given, writes the bindings back at once.
 */
#include "platform/input/PlayerBindings.hpp"

#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/settings/Prefs.hpp"

namespace platform {

PlayerBindings::PlayerBindings(Prefs& prefs, Log& log) : prefs_(&prefs) {
    std::vector<std::string> warnings;
    bindings_ = Bindings::read(prefs, warnings);
    for (const std::string& w : warnings) log.line(w);
}

Bindings::Change PlayerBindings::bind(Action a, int slot, PhysKey k) {
    Bindings::Change c = bindings_.bind(a, slot, k);
    // A refused bind leaves the counter and the prefs as they were.
    if (c.done) {
        ++changes_;
        if (prefs_) bindings_.write(*prefs_);
    }
    return c;
}

void PlayerBindings::resetBindings() {
    bindings_ = Bindings::defaults();
    ++changes_;
    if (prefs_) bindings_.write(*prefs_);
}

}  // namespace platform
