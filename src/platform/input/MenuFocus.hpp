#pragma once
// Menus without a mouse: during the input step the menu keys move the focus
// of the menu on top (FocusScope) to the item that sits that way on the
// screen, press its buttons and move its sliders, and a key a menu used does
// not also act in the game. A menu covered by another (the options over the
// title) gets its focus back where it was. The pause key presses the buttons
// that carry it as their hotkey.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/ObjectRef.hpp"

namespace platform {

class FocusScope;
class SceneObject;
class World;

class MenuFocus {
public:
    void add(FocusScope& scope) { scopes_.push_back(&scope); }
    void remove(FocusScope& scope);

    /// Engine, after input and before the hooks of the frame.
    void step(World& world);
    /// The widget with the focus, if a menu is up (the painter outlines it);
    /// none while keys are being typed or captured, which the menu then ignores.
    SceneObject* focused() const;
    /// The menu on top, if any.
    FocusScope* scope() const { return current_; }

    /// A slider moves by this share of its range per key press.
    static constexpr float SLIDER_STEP = 0.05f;

private:
    FocusScope* top() const;
    bool usable(std::size_t item) const;
    void move(int by);
    /// To the nearest usable item within 45 degrees of (dx, dy), y up, else
    /// the nearest that way at all; stays when there is none.
    void moveToward(const World& world, float dx, float dy);
    void hotkeys(World& world);

    std::vector<FocusScope*> scopes_;
    // Menus still shown under the one on top, with the item each had.
    std::vector<std::pair<FocusScope*, std::size_t>> covered_;
    FocusScope* current_ = nullptr;
    std::size_t index_ = 0;
    bool typing_ = false;
};

}  // namespace platform
