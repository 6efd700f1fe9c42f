#pragma once
// The player's key bindings as kept: read from the prefs at start (what makes
// no sense keeps its default, with a log line) and written back whenever the
// player rebinds a key on the options screen.
#include <cstdint>

#include "platform/input/Bindings.hpp"

namespace platform {

class Log;
class Prefs;

class PlayerBindings {
public:
    /// The defaults, kept in memory only (tests, --check).
    PlayerBindings() : bindings_(Bindings::defaults()) {}
    /// Reads the bindings from `prefs` and writes changes back to it; what
    /// cannot be read is told in `log`.
    PlayerBindings(Prefs& prefs, Log& log);

    const Bindings& bindings() const { return bindings_; }
    Bindings::Change bind(Action a, int slot, PhysKey k);
    void resetBindings();

    /// Counts every change, so what shows a binding (the keys hint) can see
    /// that it moved without being told.
    uint32_t changes() const { return changes_; }

private:
    Prefs* prefs_ = nullptr;
    Bindings bindings_;
    uint32_t changes_ = 0;
};

}  // namespace platform
