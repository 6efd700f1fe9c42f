#pragma once
// One game key can be held from several places at once (the keyboard, each
// pad's buttons, each pad's stick); it goes up only when the last of them lets go.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Input.hpp"

namespace platform {

class KeySources {
public:
    using Holder = int64_t;
    static constexpr Holder KEYBOARD = -1;
    /// The one-frame Escape of a focus loss.
    static constexpr Holder FOCUS = -2;
    /// A pad's buttons and its stick, by SDL joystick instance id.
    static Holder padButtons(int32_t pad) { return Holder{pad} * 2; }
    static Holder padStick(int32_t pad) { return Holder{pad} * 2 + 1; }

    /// True when the key was not held from anywhere before.
    bool press(Key k, Holder h) {
        auto& list = holders_[static_cast<std::size_t>(k)];
        if (std::find(list.begin(), list.end(), h) != list.end()) return false;
        list.push_back(h);
        return list.size() == 1;
    }
    /// True when no holder holds the key any more.
    bool release(Key k, Holder h) {
        auto& list = holders_[static_cast<std::size_t>(k)];
        auto it = std::find(list.begin(), list.end(), h);
        if (it == list.end()) return false;
        list.erase(it);
        return list.empty();
    }
    /// Everything holding `k` now.
    const std::vector<Holder>& holding(Key k) const { return holders_[static_cast<std::size_t>(k)]; }

private:
    std::array<std::vector<Holder>, static_cast<std::size_t>(Key::Count)> holders_{};
};

}  // namespace platform
