#pragma once
// A pressable widget. Press, release and click each call bound operations;
// several pointers can hold several buttons at once.
#include "platform/core/ComponentType.hpp"

namespace platform {

class Button final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Button";
    static void describe(TypeBuilder<Button>& t) {
        using Self = Button;
        t.setting(RS_FIELD(onPress))
            .setting(RS_FIELD(onRelease))
            .setting(RS_FIELD(onClick))
            .setting(RS_FIELD(interactable))
            .setting(RS_FIELD(pressedTint))
            .setting(RS_FIELD(onLeft))
            .setting(RS_FIELD(onRight))
            .setting(RS_FIELD(hotkey))
            .setting(RS_FIELD(touchControl))
            .shows(RS_FIELD(held));
    }
    std::vector<OpBinding> onPress;
    std::vector<OpBinding> onRelease;
    std::vector<OpBinding> onClick;
    bool interactable = true;
    /// Colour multiplied into the button's image while held.
    Color pressedTint{0.75f, 0.75f, 0.75f, 1.f};
    /// Left and right while the button has the menu focus (an option's value);
    /// without them the keys move the focus.
    std::vector<OpBinding> onLeft;
    std::vector<OpBinding> onRight;
    /// An action that clicks the button wherever the focus is ("pause").
    std::string hotkey;
    /// An on-screen control of the touch design: shown only as the player's
    /// touch-buttons setting says (by default once a finger has touched the screen).
    bool touchControl = false;

    /// A pointer went down on the button. Nothing while the object is hidden.
    void press() {
        if (!usable()) return;
        held_ = true;
        for (auto& b : onPress) b.invoke();
    }
    /// The pointer went up; `inside` makes it a click too.
    void release(bool inside = true) {
        if (!held_) return;
        held_ = false;
        if (!usable()) return;
        for (auto& b : onRelease) b.invoke();
        if (inside)
            for (auto& b : onClick) b.invoke();
    }
    /// Press and release at once.
    void click() {
        press();
        release(true);
    }
    bool held() const { return held_; }
    bool usable() const { return interactable && object().activeInHierarchy() && !object().removed(); }

private:
    bool held_ = false;
};

}  // namespace platform
