/*
 * Keeps a state for each action and menu key, fed by direct presses and by physical keys that are
 * looked up once, when they go down. A slot is held while it is pressed directly or at least one
 * physical key holds it, and update alone turns changes of that into presses and releases. Each
 * frame starts with beginFrame, which clears those marks before new events come in.
 */
#include "platform/input/Input.hpp"

#include <algorithm>

#include "platform/input/Bindings.hpp"

namespace platform {

// Bindings::defaults reads a table in another source file; that table is constant-initialised, so
// it is ready before this runs.
static const Bindings DEFAULT_BINDINGS = Bindings::defaults();

void Input::beginFrame() {
    for (auto& s : state_) s.pressed = s.released = false;
    activity_ = false;
    typed_.clear();
    mouse_.beginFrame();
    // Runs after the marks are cleared, so the release of the Exit press from loseFocus shows in
    // this new frame.
    if (focusEscape_) {
        focusEscape_ = false;
        keyUp(Action::Exit);
    }
}

void Input::loseFocus(bool pause) {
    // Must come before the Exit press, which it would otherwise lift again.
    releaseAll();
    if (!pause) return;
    keyDown(Action::Exit);
    focusEscape_ = true;
}

void Input::advance(double gameSeconds) {
    // Each press fires once; auto-fire adds a press for every stretch held.
    if (!autoFire || !held(Action::Fire)) {
        fireHeld_ = 0.0;
        return;
    }
    fireHeld_ += gameSeconds;
    if (fireHeld_ >= AUTO_FIRE_SECONDS) {
        // The remainder is kept, so the rate does not drift. One call adds at most one press: 0.4
        // seconds fires once and leaves 0.25 for the next call.
        fireHeld_ -= AUTO_FIRE_SECONDS;
        state_[slot(Action::Fire)].pressed = true;
    }
}

bool Input::anyPressed() const {
    return std::any_of(state_.begin(), state_.end(), [](const State& s) { return s.pressed; });
}

void Input::update(std::size_t k) {
    State& s = state_[k];
    bool now = s.direct || s.holds > 0;
    if (now && !s.held) s.pressed = true;
    if (!now && s.held) s.released = true;
    s.held = now;
}

void Input::down(std::size_t k) {
    state_[k].direct = true;
    update(k);
    activity_ = true;
}

void Input::up(std::size_t k) {
    state_[k].direct = false;
    update(k);
    activity_ = true;
}

void Input::physicalDown(PhysKey k, Device device) {
    activity_ = true;
    auto same = [&](const Hold& h) { return h.device == device && h.key == k; };
    if (std::any_of(holds_.begin(), holds_.end(), same)) return;
    Hold hold{device, k, {}};
    typed_.push_back(k);
    if (capturing_) {
        // The captured key goes down as a hold of nothing, so it does not act when the capture ends.
        if (!captured_) captured_ = k;
    } else {
        // The meaning stays with the hold, so a key rebound while down still lets go of what it
        // pressed.
        hold.meaning = (bindings_ ? *bindings_ : DEFAULT_BINDINGS).meaningOf(k);
    }
    forEachSlot(hold.meaning, [&](std::size_t g) {
        ++state_[g].holds;
        update(g);
    });
    holds_.push_back(hold);
}

void Input::letGo(std::size_t i, bool quietly) {
    forEachSlot(holds_[i].meaning, [&](std::size_t g) {
        State& s = state_[g];
        --s.holds;
        // A quiet release also wipes this frame's press. It applies only when nothing else holds
        // the slot; otherwise update leaves it held.
        if (quietly && s.holds == 0 && !s.direct) {
            s.held = s.pressed = false;
            return;
        }
        update(g);
    });
    // The hold itself stays until the caller erases it; after consume, that makes repeats of the
    // still pressed key do nothing.
    holds_[i].meaning = {};
}

void Input::physicalUp(PhysKey k, Device device) {
    activity_ = true;
    for (std::size_t i = 0; i < holds_.size(); ++i)
        if (holds_[i].device == device && holds_[i].key == k) {
            letGo(i, false);
            holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void Input::releaseAll() {
    for (std::size_t i = 0; i < holds_.size(); ++i) letGo(i, false);
    holds_.clear();
    for (std::size_t i = 0; i < SLOT_COUNT; ++i)
        if (state_[i].direct) up(i);
}

void Input::releaseDevice(Device device) {
    // Goes backwards, so erasing a hold does not shift those still to be looked at.
    for (std::size_t i = holds_.size(); i-- > 0;)
        if (holds_[i].device == device) {
            letGo(i, false);
            holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void Input::consume(MenuKey k) {
    for (std::size_t i = 0; i < holds_.size(); ++i)
        if (holds_[i].meaning.menu == k) letGo(i, true);
}

}  // namespace platform
