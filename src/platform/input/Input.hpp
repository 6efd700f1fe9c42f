#pragma once
// What the player's keys mean this frame: each action (Action.hpp) and each
// menu key held, pressed this frame or released this frame. The rules of play
// read the actions and the menus read the menu keys; physical keys and pad
// buttons come in through the bindings (Bindings.hpp), from the window, the
// pads or a scripted-input file.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/Action.hpp"
#include "platform/input/MousePointer.hpp"

namespace platform {

/// The menus' own keys, which no rebinding moves.
enum class MenuKey : uint8_t { Up, Down, Left, Right, Accept, Back, Count };
constexpr std::size_t MENU_KEY_COUNT = static_cast<std::size_t>(MenuKey::Count);

/// A physical key: an SDL key code, or (below zero) a pad button or stick direction.
using PhysKey = int32_t;
constexpr PhysKey NO_KEY = 0;
constexpr PhysKey padKey(int sdlButton) { return -1 - sdlButton; }
constexpr bool isPadKey(PhysKey k) { return k < 0; }
constexpr PhysKey PAD_STICK_UP = padKey(100);
constexpr PhysKey PAD_STICK_DOWN = padKey(101);

enum class TouchButtons : uint8_t { Auto, Always, Never };

/// The family of a pad, which decides what its buttons are called: the bottom
/// face button reads "A" on one and "Cross" on another.
enum class PadKind : uint8_t { None, Xbox, PlayStation, Nintendo, Other };

class Bindings;

/// What one physical key stands for: an action (if bound to one) and a menu key (if it is one).
struct KeyMeaning {
    std::optional<Action> action;
    std::optional<MenuKey> menu;
};

class Input {
public:
    /// Where a physical key is held from: the keyboard, or a pad by its SDL id.
    using Device = int64_t;
    static constexpr Device KEYBOARD = -1;
    /// Seconds between the shots of auto-fire while the fire key is held.
    static constexpr double AUTO_FIRE_SECONDS = 0.15;

    explicit Input(const Bindings* bindings = nullptr) : bindings_(bindings) {}
    /// The bindings physical keys go through (they must outlive the input);
    /// none: the defaults.
    void useBindings(const Bindings* bindings) { bindings_ = bindings; }
    const Bindings* bindings() const { return bindings_; }

    /// Engine: starts a frame; pressed/released of the last frame end.
    void beginFrame();
    /// Engine, after the input step: `gameSeconds` went by (auto-fire).
    void advance(double gameSeconds);

    /// An action or a menu key goes down or up directly (the pilot, tests). A
    /// press and a release in one frame both report; it is then not held.
    void keyDown(Action a) { down(slot(a)); }
    void keyUp(Action a) { up(slot(a)); }
    void keyDown(MenuKey k) { down(slot(k)); }
    void keyUp(MenuKey k) { up(slot(k)); }
    /// A physical key went down or up on `device`; it presses the action and
    /// the menu key it stands for, and lets go of them when it goes up.
    void physicalDown(PhysKey k, Device device = KEYBOARD);
    void physicalUp(PhysKey k, Device device = KEYBOARD);
    /// Lets every held key go (focus lost, scene data asks).
    void releaseAll();
    /// The window lost the focus: everything goes up and, if `pause`, the exit
    /// question's action is down for this frame only (a menu does not take it).
    void loseFocus(bool pause);
    /// Lets go of what `device` holds (a pad unplugged).
    void releaseDevice(Device device);
    /// The physical keys holding `k` stop holding anything, without a release:
    /// a key a menu has used does not also act in the game until pressed again.
    void consume(MenuKey k);

    bool held(Action a) const { return state_[slot(a)].held; }
    bool pressed(Action a) const { return state_[slot(a)].pressed; }
    bool released(Action a) const { return state_[slot(a)].released; }
    bool held(MenuKey k) const { return state_[slot(k)].held; }
    bool pressed(MenuKey k) const { return state_[slot(k)].pressed; }
    bool released(MenuKey k) const { return state_[slot(k)].released; }
    /// True when an action or a menu key was pressed this frame.
    bool anyPressed() const;
    /// True when any key, button or pointer did anything this frame.
    bool anyActivity() const { return activity_; }
    void noteActivity() { activity_ = true; }

    /// The next physical key pressed is kept here instead of acting (key capture).
    void capture() {
        capturing_ = true;
        captured_.reset();
    }
    void endCapture() {
        capturing_ = false;
        captured_.reset();
    }
    bool capturing() const { return capturing_; }
    std::optional<PhysKey> captured() const { return captured_; }
    /// Physical keys pressed this frame, in order, also while capturing (text entry).
    const std::vector<PhysKey>& typed() const { return typed_; }
    /// True while physical key `k` is down on any device (a shift for text entry).
    bool physicalHeld(PhysKey k) const {
        for (const Hold& h : holds_)
            if (h.key == k) return true;
        return false;
    }

    /// The mouse over the whole screen (an editor's map); widgets get their
    /// clicks through WidgetPointers as before.
    MousePointer& mouse() { return mouse_; }
    const MousePointer& mouse() const { return mouse_; }

    bool autoFire = false;
    /// The kind of the pad last plugged in or used; None while no pad is plugged in.
    PadKind pad = PadKind::None;
    TouchButtons touchButtons = TouchButtons::Auto;
    /// A finger touched the screen at some time in this run.
    void noteTouch() { touchSeen_ = true; }
    bool showTouchButtons() const {
        return touchButtons == TouchButtons::Always || (touchButtons == TouchButtons::Auto && touchSeen_);
    }

private:
    // The actions' states first, then the menu keys'.
    static constexpr std::size_t SLOT_COUNT = ACTION_COUNT + MENU_KEY_COUNT;
    static constexpr std::size_t slot(Action a) { return static_cast<std::size_t>(a); }
    static constexpr std::size_t slot(MenuKey k) { return ACTION_COUNT + static_cast<std::size_t>(k); }
    // Calls `f` with the slot of each thing `m` stands for, the action first.
    template <class F>
    static void forEachSlot(const KeyMeaning& m, F f) {
        if (m.action) f(slot(*m.action));
        if (m.menu) f(slot(*m.menu));
    }
    void down(std::size_t i);
    void up(std::size_t i);
    void update(std::size_t i);
    void letGo(std::size_t hold, bool quietly);
    struct State {
        bool held = false, pressed = false, released = false;
        bool direct = false;
        int holds = 0;
    };
    struct Hold {
        Device device;
        PhysKey key;
        KeyMeaning meaning;
    };
    const Bindings* bindings_;
    std::array<State, SLOT_COUNT> state_{};
    std::vector<Hold> holds_;
    std::vector<PhysKey> typed_;
    bool activity_ = false;
    bool capturing_ = false;
    std::optional<PhysKey> captured_;
    bool touchSeen_ = false;
    MousePointer mouse_;
    double fireHeld_ = 0.0;
    bool focusEscape_ = false;
};

}  // namespace platform
