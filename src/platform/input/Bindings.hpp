#pragma once
// Which physical keys and pad buttons stand for which action. The six actions
// are the player's to rebind (two keys and a pad button each); the menu keys
// are fixed. The game itself only ever sees actions and menu keys (Input.hpp).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.hpp"

namespace platform {

class Prefs;

/// Two keys and a pad button per action.
constexpr int KEY_SLOTS = 2;
constexpr int PAD_SLOT = KEY_SLOTS;
constexpr int SLOTS = KEY_SLOTS + 1;

/// What the player reads in the options: "Climb", ..., "Exit question".
std::string_view actionTitle(Action a);

class Bindings {
public:
    /// Q/Up, A/Down, Space/Z, B/X, P, Escape/E; D-pad up and down, A, B, Back, Start.
    static Bindings defaults();

    /// The physical key in `slot` (0, 1 or PAD_SLOT); NO_KEY when empty.
    PhysKey at(Action a, int slot) const { return slots_[idx(a)][static_cast<std::size_t>(slot)]; }

    struct Change {
        bool done = false;
        /// For the player: what happened, or why not.
        std::string message;
    };
    /// Binds `k` to `slot` of `a`. A key already bound elsewhere swaps places
    /// with the one it replaces; the app's own keys and the fixed menu-only
    /// keys are refused, as is a key in a pad slot (and a pad button in a key slot).
    Change bind(Action a, int slot, PhysKey k);

    /// What `k` stands for: its bound action (the stick: climb and dive), and its menu key.
    KeyMeaning meaningOf(PhysKey k) const;

    /// Reads "bind.climb", "bind.climb.2" and "pad.climb" (SDL key codes and
    /// pad buttons); a missing value keeps its default, and one that is not
    /// a key (or clashes with another) keeps its default with a line in `warnings`.
    static Bindings read(const Prefs& prefs, std::vector<std::string>& warnings);
    void write(Prefs& prefs) const;
    /// The prefs key of a slot.
    static std::string prefKey(Action a, int slot);

    bool operator==(const Bindings&) const = default;

private:
    static std::size_t idx(Action a) { return static_cast<std::size_t>(a); }
    std::array<std::array<PhysKey, SLOTS>, ACTION_COUNT> slots_{};
};

}  // namespace platform
