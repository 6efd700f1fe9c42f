/*
 * Turns key-down and key-up calls into held, pressed and released flags. beginFrame must run
 * before a frame's calls, or it wipes their pressed and released flags.
 */
#include "platform/Input.hpp"

namespace platform {

// Indexed by the Key value, so the order must follow the enum.
static constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> KEY_NAMES = {
    "q", "a", "space", "b", "e", "escape"};

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key k) { return KEY_NAMES[static_cast<std::size_t>(k)]; }

void Input::beginFrame() {
    for (auto& s : state_) s.pressed = s.released = false;
    activity_ = false;
}

void Input::keyDown(Key k) {
    auto& s = state_[idx(k)];
    // A repeated down while held gives no second press.
    if (!s.held) s.pressed = true;
    s.held = true;
    activity_ = true;
}

void Input::keyUp(Key k) {
    auto& s = state_[idx(k)];
    if (s.held) s.released = true;
    s.held = false;
    activity_ = true;
}

// Goes through keyUp, so the keys also report released.
void Input::releaseAll() {
    for (std::size_t i = 0; i < state_.size(); ++i)
        if (state_[i].held) keyUp(static_cast<Key>(i));
}

}  // namespace platform
