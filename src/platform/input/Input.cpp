#include "platform/input/Input.hpp"

#include <algorithm>

#include "platform/input/Bindings.hpp"

namespace platform {

static constexpr std::array<std::string_view, KEY_COUNT> KEY_NAMES = {
    "q", "a", "space", "b", "escape", "pause", "menu-up", "menu-down", "menu-left", "menu-right", "menu-accept", "menu-back"};

std::string_view keyName(Key k) { return KEY_NAMES[static_cast<std::size_t>(k)]; }

static const Bindings DEFAULT_BINDINGS = Bindings::defaults();

void Input::beginFrame() {
    for (auto& s : state_) s.pressed = s.released = false;
    activity_ = false;
    typed_.clear();
    mouse_.beginFrame();
    if (focusEscape_) {
        focusEscape_ = false;
        keyUp(Key::Escape);
    }
}

void Input::loseFocus(bool pause) {
    releaseAll();
    if (!pause) return;
    keyDown(Key::Escape);
    focusEscape_ = true;
}

void Input::advance(double gameSeconds) {
    // Each press fires once; auto-fire adds a press for every stretch held.
    if (!autoFire || !held(Key::Space)) {
        fireHeld_ = 0.0;
        return;
    }
    fireHeld_ += gameSeconds;
    if (fireHeld_ >= AUTO_FIRE_SECONDS) {
        fireHeld_ -= AUTO_FIRE_SECONDS;
        state_[idx(Key::Space)].pressed = true;
    }
}

void Input::update(Key k) {
    State& s = state_[idx(k)];
    bool now = s.direct || s.holds > 0;
    if (now && !s.held) s.pressed = true;
    if (!now && s.held) s.released = true;
    s.held = now;
}

void Input::keyDown(Key k) {
    state_[idx(k)].direct = true;
    update(k);
    activity_ = true;
}

void Input::keyUp(Key k) {
    state_[idx(k)].direct = false;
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
        (bindings_ ? *bindings_ : DEFAULT_BINDINGS).keysOf(k, hold.keys);
    }
    for (Key g : hold.keys) {
        ++state_[idx(g)].holds;
        update(g);
    }
    holds_.push_back(std::move(hold));
}

void Input::letGo(std::size_t i, bool quietly) {
    for (Key g : holds_[i].keys) {
        State& s = state_[idx(g)];
        --s.holds;
        if (quietly && s.holds == 0 && !s.direct) {
            s.held = s.pressed = false;
            continue;
        }
        update(g);
    }
    holds_[i].keys.clear();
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
    for (std::size_t i = 0; i < KEY_COUNT; ++i)
        if (state_[i].direct) keyUp(static_cast<Key>(i));
}

void Input::releaseDevice(Device device) {
    for (std::size_t i = holds_.size(); i-- > 0;)
        if (holds_[i].device == device) {
            letGo(i, false);
            holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void Input::consume(Key k) {
    for (std::size_t i = 0; i < holds_.size(); ++i)
        if (std::find(holds_[i].keys.begin(), holds_[i].keys.end(), k) != holds_[i].keys.end()) letGo(i, true);
}

}  // namespace platform
