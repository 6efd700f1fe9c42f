#pragma once
// One game key can be held from several places at once (the keyboard, a
// pad button, the stick); it goes up only when the last of them lets go.
#include <array>
#include <cstdint>

#include "platform/Input.hpp"

namespace platform {

class KeySources {
public:
    enum Source : uint8_t { Keyboard = 1, PadButton = 2, Stick = 4, Focus = 8 };

    /// True when the key was not held from anywhere before.
    bool press(Key k, Source s) {
        uint8_t& m = mask_[static_cast<std::size_t>(k)];
        bool first = m == 0;
        m |= s;
        return first;
    }
    /// True when no source holds the key any more.
    bool release(Key k, Source s) {
        uint8_t& m = mask_[static_cast<std::size_t>(k)];
        if (!(m & s)) return false;
        m &= static_cast<uint8_t>(~s);
        return m == 0;
    }
    void clear() { mask_.fill(0); }

private:
    std::array<uint8_t, static_cast<std::size_t>(Key::Count)> mask_{};
};

}  // namespace platform
