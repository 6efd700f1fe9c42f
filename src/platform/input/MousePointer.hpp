#pragma once
// The mouse as a pointer over the whole screen, not only over widgets: where
// it is, its buttons held, pressed and released this frame, the wheel's turn.
// An editor's map reads it; widgets get their clicks as before.
#include <array>
#include <cstddef>

#include "platform/core/Math.hpp"

namespace platform {

class MousePointer {
public:
    enum Button : std::size_t { LEFT, MIDDLE, RIGHT, BUTTONS };

    /// A new frame: presses, releases and the wheel's turn of the last one end.
    void beginFrame() {
        pressed_ = released_ = {};
        wheel_ = 0.f;
    }
    /// Moved to `at`, in reference pixels (1280x720, y up).
    void moveTo(Vec2 at) {
        at_ = at;
        seen_ = true;
    }
    void button(Button b, bool down) {
        if (b >= BUTTONS) return;
        (down ? pressed_ : released_)[b] = true;
        held_[b] = down;
    }
    /// Notches turned this frame, away from the player positive.
    void turn(float notches) { wheel_ += notches; }
    /// Lets every button go (focus lost).
    void releaseAll() {
        for (std::size_t b = 0; b < BUTTONS; ++b)
            if (held_[b]) button(static_cast<Button>(b), false);
    }

    /// False until the mouse has moved in this run (no mouse, scripted input).
    bool seen() const { return seen_; }
    Vec2 at() const { return at_; }
    bool held(Button b) const { return held_[b]; }
    bool pressed(Button b) const { return pressed_[b]; }
    bool released(Button b) const { return released_[b]; }
    float wheel() const { return wheel_; }

private:
    Vec2 at_{};
    bool seen_ = false;
    std::array<bool, BUTTONS> held_{}, pressed_{}, released_{};
    float wheel_ = 0.f;
};

}  // namespace platform
