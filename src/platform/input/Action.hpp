#pragma once
// The player's actions: what the rules of play read, whichever keys and pad
// buttons the player has bound to them (Bindings.hpp keeps the rules' keys,
// "q", "a", "space", "b", "e" and Escape, as the defaults).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.hpp"

namespace platform {

enum class Action : uint8_t { Climb, Dive, Fire, Bomb, Pause, Exit, Count };
constexpr std::size_t ACTION_COUNT = static_cast<std::size_t>(Action::Count);

/// The names scene files and the prefs keys give the actions.
template <>
struct EnumNames<Action> {
    static constexpr std::array<std::pair<const char*, Action>, ACTION_COUNT> values{{
        {"climb", Action::Climb},
        {"dive", Action::Dive},
        {"fire", Action::Fire},
        {"bomb", Action::Bomb},
        {"pause", Action::Pause},
        {"exit", Action::Exit},
    }};
};

/// "climb", "dive", "fire", "bomb", "pause", "exit".
constexpr std::string_view actionName(Action a) { return enumName(a); }
constexpr std::optional<Action> actionFromName(std::string_view name) { return enumFromName<Action>(name); }

}  // namespace platform
