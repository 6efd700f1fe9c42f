/*
 * Drives menus from the keyboard or pad. Scopes register themselves when they wake, and each step
 * picks the last registered one that is active, restores or chooses its focused item, and then
 * spends the menu keys on it. The focus is an index into the current scope's items, checked again
 * through usable() because items can be hidden, removed or disabled between frames. Scopes are
 * held as raw pointers, so a scope must take itself out before it dies.
 */
#include "platform/input/MenuFocus.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/FocusScope.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/WidgetLayout.hpp"

namespace platform {

void FocusScope::awake() { world().focus().add(*this); }
void FocusScope::onDestroy() { world().focus().remove(*this); }

// Clears the scope from all three places that hold its pointer. With current_ null, the next
// step() sees a change of menu and picks the one now on top.
void MenuFocus::remove(FocusScope& scope) {
    scopes_.erase(std::remove(scopes_.begin(), scopes_.end(), &scope), scopes_.end());
    std::erase_if(covered_, [&scope](const auto& c) { return c.first == &scope; });
    if (current_ == &scope) current_ = nullptr;
}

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

// Goes through the list in order, wrapping round, and needs a current scope. Adding n before
// taking 1 keeps the unsigned index from wrapping: from 0 of 4 items, back gives 3. If no item is
// usable, n tries bring an index in range back to where it was.
void MenuFocus::move(int by) {
    std::size_t n = current_->items.size();
    for (std::size_t tries = 0; tries < n; ++tries) {
        index_ = by < 0 ? (index_ + n - 1) % n : (index_ + 1) % n;
        if (usable(index_)) return;
    }
}

void MenuFocus::moveToward(const World& world, float dx, float dy) {
    // Centres in reference pixels of the items shown now.
    std::vector<WidgetNode> nodes = layoutWidgets(world, world.input().showTouchButtons());
    auto centre = [&nodes](const SceneObject* o, float& x, float& y) {
        for (const WidgetNode& n : nodes)
            if (n.object == o) {
                x = n.rect.x + n.rect.w * 0.5f;
                y = n.rect.y + n.rect.h * 0.5f;
                return true;
            }
        return false;
    };
    float fx = 0.f, fy = 0.f;
    if (!usable(index_) || !centre(current_->items[index_].get(), fx, fy)) return move(dx + dy < 0.f ? -1 : 1);
    // Within 45 degrees first; else anything that way (the BACK button under
    // a column of rows), so every item can be reached.
    for (bool cone : {true, false}) {
        std::size_t best = index_;
        float bestCost = 0.f;
        for (std::size_t i = 0; i < current_->items.size(); ++i) {
            float x = 0.f, y = 0.f;
            if (i == index_ || !usable(i) || !centre(current_->items[i].get(), x, y)) continue;
            // How far the item lies in the asked direction, and how far off that line. From (100,
            // 100) going right, an item at (200, 130) has along 100 and across 30, so it costs
            // 160; one at (150, 160) has 50 and 60 and falls outside the cone.
            float along = (x - fx) * dx + (y - fy) * dy, across = std::fabs((x - fx) * dy - (y - fy) * dx);
            // Items behind, or less than a pixel ahead, do not count as lying that way.
            if (along < 1.f || (cone && across > along)) continue;
            // Straight on counts more than near: the cell below, not the one beside it.
            float cost = along + 2.f * across;
            // While best is still index_ nothing has been found, so the first candidate is taken
            // whatever its cost. On a tie the earlier item in the list stays.
            if (best == index_ || cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        if (best != index_) {
            index_ = best;
            return;
        }
    }
}

SceneObject* MenuFocus::focused() const { return !typing_ && usable(index_) ? current_->items[index_].get() : nullptr; }

// Looks through the whole world, not just the current menu, so a pause button works while no menu
// is up.
void MenuFocus::hotkeys(World& world) {
    for (SceneObject* o : world.objects()) {
        Button* b = o->get<Button>();
        if (b && b->hotkey == actionName(Action::Pause) && b->usable()) b->click();
    }
}

void MenuFocus::step(World& world) {
    Input& in = world.input();
    FocusScope* scope = top();
    if (scope != current_) {
        // One that closed forgets; one still shown under the new one keeps its item.
        std::erase_if(covered_, [](const auto& c) { return !c.first->object().activeInHierarchy(); });
        // The old menu's item must be saved before current_ and index_ are overwritten below.
        if (current_ && current_->object().activeInHierarchy()) covered_.emplace_back(current_, index_);
        current_ = scope;
        index_ = scope ? static_cast<std::size_t>(std::max(0, scope->firstItem)) : 0;
        auto kept = std::find_if(covered_.begin(), covered_.end(), [scope](const auto& c) { return c.first == scope; });
        if (kept != covered_.end()) {
            index_ = kept->second;
            covered_.erase(kept);
        }
        // The first or remembered item may be unusable by now; the focus then goes to the next one
        // that is.
        if (scope && !usable(index_)) move(1);
    } else if (current_ && !usable(index_)) {
        move(1);
    }
    if (in.pressed(Action::Pause)) hotkeys(world);
    // Stored for focused(), which reports no item while keys are being captured, so the outline
    // goes too.
    typing_ = in.capturing();
    if (!current_ || typing_) return;

    SceneObject* item = focused();
    Button* button = item ? item->get<Button>() : nullptr;
    Slider* slider = usableSlider(item);
    // An on/off slider (the title's music switch) flips on Enter; the keys
    // beside it move on, as past a button.
    bool toggle = slider && slider->wholeNumbers && slider->maxValue - slider->minValue == 1.f;
    auto used = [&](MenuKey k) {
        if (!in.pressed(k)) return false;
        in.consume(k);
        return true;
    };
    auto sideways = [&](const std::vector<OpBinding>& calls, float sign) {
        if (button && !calls.empty()) {
            for (const OpBinding& c : calls) c.invoke();
        } else if (slider && !toggle) {
            float step = (slider->maxValue - slider->minValue) * SLIDER_STEP;
            // Without the minimum of 1, a short whole-number slider would not move: a range of 4
            // gives 0.2, which rounds to 0. A range of 100 gives steps of 5.
            if (slider->wholeNumbers) step = std::max(1.f, std::round(step));
            slider->setValue(slider->value() + sign * step);
        } else {
            moveToward(world, sign, 0.f);
        }
    };
    if (used(MenuKey::Up)) moveToward(world, 0.f, 1.f);
    if (used(MenuKey::Down)) moveToward(world, 0.f, -1.f);
    if (used(MenuKey::Left)) sideways(button ? button->onLeft : std::vector<OpBinding>{}, -1.f);
    if (used(MenuKey::Right)) sideways(button ? button->onRight : std::vector<OpBinding>{}, 1.f);
    // On a slider that is no on/off switch the key is used up without effect.
    if (used(MenuKey::Accept)) {
        if (button)
            button->click();
        else if (toggle)
            slider->setValue(slider->value() == slider->maxValue ? slider->minValue : slider->maxValue);
    }
    // The calls above may have destroyed the menu, in which case remove() has set current_ to
    // null.
    if (used(MenuKey::Back) && current_) {
        SceneObject* back = current_->back.get();
        if (!back) return;
        // Here Back moves the focus to the back item instead of pressing it; a second press leaves
        // it there. If that object is not among the items, the focus stays.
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
