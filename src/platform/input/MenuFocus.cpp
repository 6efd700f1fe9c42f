/*
 * Moves the focus through the items of the menu on top and acts on the focused widget. Scopes
 * register themselves on awake and leave on destroy; step() picks the top one, repairs the focus
 * if its item cannot be used, and then handles the menu keys. Each menu key it acts on is
 * consumed, so the same press does not reach the game as well.
 */
#include "platform/input/MenuFocus.hpp"

#include <algorithm>
#include <cmath>

#include "platform/widgets/Button.hpp"
#include "platform/widgets/FocusScope.hpp"
#include "platform/input/Input.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/core/World.hpp"

namespace platform {

// The focus stores plain pointers to scopes, so a scope has to take itself out when it is
// destroyed.
void FocusScope::awake() { world().focus().add(*this); }
void FocusScope::onDestroy() { world().focus().remove(*this); }

void MenuFocus::remove(FocusScope& scope) {
    scopes_.erase(std::remove(scopes_.begin(), scopes_.end(), &scope), scopes_.end());
    if (current_ == &scope) current_ = nullptr;
}

// Searches from the newest scope back, so a menu added later covers an earlier one while its
// object is active.
FocusScope* MenuFocus::top() const {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
        if ((*it)->object().activeInHierarchy() && !(*it)->object().removed()) return *it;
    return nullptr;
}

static Slider* usableSlider(SceneObject* o) {
    Slider* s = o ? o->get<Slider>() : nullptr;
    return s && s->interactable ? s : nullptr;
}

bool MenuFocus::usable(std::size_t item) const {
    if (!current_ || item >= current_->items.size()) return false;
    SceneObject* o = current_->items[item].get();
    if (!o || !o->activeInHierarchy() || o->removed()) return false;
    Button* b = o->get<Button>();
    return (b && b->interactable) || usableSlider(o);
}

void MenuFocus::move(int by) {
    std::size_t n = current_->items.size();
    for (std::size_t tries = 0; tries < n; ++tries) {
        // Adding n - 1 steps back without going below zero in an unsigned index: with 3 items, 0
        // goes to 2. If no item is usable, n tries bring a valid index back to where it began.
        index_ = by < 0 ? (index_ + n - 1) % n : (index_ + 1) % n;
        if (usable(index_)) return;
    }
}

SceneObject* MenuFocus::focused() const { return usable(index_) ? current_->items[index_].get() : nullptr; }

void MenuFocus::hotkeys(World& world) {
    for (SceneObject* o : world.objects()) {
        Button* b = o->get<Button>();
        if (b && b->hotkey == keyName(Key::Pause) && b->usable()) b->click();
    }
}

void MenuFocus::step(World& world) {
    Input& in = world.input();
    FocusScope* scope = top();
    if (scope != current_) {
        current_ = scope;
        index_ = scope ? static_cast<std::size_t>(std::max(0, scope->firstItem)) : 0;
        if (scope && !usable(index_)) move(1);
    } else if (current_ && !usable(index_)) {
        move(1);
    }
    // Comes before the return below, so the pause hotkey works with no menu up.
    if (in.pressed(Key::Pause)) hotkeys(world);
    if (!current_ || in.capturing()) return;

    // The widget is looked up once, before the keys: if down and accept arrive in one frame,
    // accept acts on the widget that had the focus at the start.
    SceneObject* item = focused();
    Button* button = item ? item->get<Button>() : nullptr;
    Slider* slider = usableSlider(item);
    // An on/off slider (the title's music switch) flips on Enter; the keys
    // beside it move on, as past a button.
    bool toggle = slider && slider->wholeNumbers && slider->maxValue - slider->minValue == 1.f;
    auto used = [&](Key k) {
        if (!in.pressed(k)) return false;
        in.consume(k);
        return true;
    };
    auto sideways = [&](const std::vector<OpBinding>& calls, float sign) {
        if (button && !calls.empty()) {
            for (const OpBinding& c : calls) c.invoke();
        } else if (slider && !toggle) {
            // A whole-number slider from 0 to 100 moves by 5; from 0 to 4 the share is 0.2, which
            // rounds to 0, so the minimum of 1 keeps it moving.
            float step = (slider->maxValue - slider->minValue) * SLIDER_STEP;
            if (slider->wholeNumbers) step = std::max(1.f, std::round(step));
            slider->setValue(slider->value() + sign * step);
        } else {
            move(sign < 0 ? -1 : 1);
        }
    };
    if (used(Key::MenuUp)) move(-1);
    if (used(Key::MenuDown)) move(1);
    if (used(Key::MenuLeft)) sideways(button ? button->onLeft : std::vector<OpBinding>{}, -1.f);
    if (used(Key::MenuRight)) sideways(button ? button->onRight : std::vector<OpBinding>{}, 1.f);
    if (used(Key::MenuAccept)) {
        if (button) button->click();
        else if (toggle)
            slider->setValue(slider->value() == slider->maxValue ? slider->minValue : slider->maxValue);
    }
    // current_ is tested again because remove() clears it, which can happen while a click closes
    // the menu.
    if (used(Key::MenuBack) && current_) {
        SceneObject* back = current_->back.get();
        if (!back) return;
        // Back either moves the focus to the back item, if it is in the list, or clicks its button
        // at once.
        if (current_->backFocuses) {
            auto it = std::find_if(current_->items.begin(), current_->items.end(),
                                   [&](const ObjectRef& r) { return r.get() == back; });
            if (it != current_->items.end()) index_ = static_cast<std::size_t>(it - current_->items.begin());
        } else if (Button* b = back->get<Button>()) {
            b->click();
        }
    }
}

}  // namespace platform
