#pragma once
// Names of physical keys, as scripted input and the options screen write them:
// SDL's key names in lower case with '_' for spaces ("q", "return", "up",
// "keypad_enter"), "pad:" and SDL's button names for pad buttons ("pad:a",
// "pad:dpup"), "pad:stickup" and "pad:stickdown" for the left stick.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Bindings.hpp"
#include "platform/input/Input.hpp"

namespace platform {

std::optional<PhysKey> physKeyFromName(std::string_view name);
/// The name `physKeyFromName` reads back; "" for NO_KEY.
std::string physKeyName(PhysKey k);
/// For the player: "Q", "Up", "Space", "Pad A", "Pad Stick Up".
std::string physKeyTitle(PhysKey k);
/// A pad button as printed on a pad of `kind`: "A", "Cross", "D-pad Up",
/// "Options"; "" for a key that is no pad button.
std::string padButtonTitle(PhysKey k, PadKind kind);

/// The keys bound to `a` as the player reads them: "Q/Up", "Space/Z"; "-" for none.
std::string boundKeysTitle(const Bindings& b, Action a);
/// The pad button bound to `a` as printed on a pad of `kind`; "-" for none.
std::string boundPadTitle(const Bindings& b, Action a, PadKind kind);

}  // namespace platform
