#pragma once
// The player's actions by the names scene files give them.
#include "platform/input/Bindings.hpp"
#include "platform/core/Settings.hpp"

namespace platform {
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
}  // namespace platform
