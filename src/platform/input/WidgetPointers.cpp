/*
 * Turns pointer positions into button presses, releases and slider drags by testing them against a
 * newly computed widget layout. down() notes in held_ which object a pointer took, and later moves
 * and releases go to that object wherever the pointer is. up() and cancelAll() both end in
 * letGo(), the first with a point to test for a click, the second without one.
 */
#include "platform/input/WidgetPointers.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/WidgetLayout.hpp"

namespace platform {

static bool usableButton(const SceneObject& o) {
    auto* b = o.peek<Button>();
    return b && b->interactable && !o.removed();
}

static bool usableSlider(const SceneObject& o) {
    auto* s = o.peek<Slider>();
    return s && s->interactable && !o.removed();
}

// Compares addresses, so it finds this very object; null means the current layout does not contain
// it.
static const WidgetNode* nodeOf(const std::vector<WidgetNode>& nodes, const SceneObject& o) {
    for (auto& n : nodes)
        if (n.object == &o) return &n;
    return nullptr;
}

void WidgetPointers::down(World& world, PointerId id, Vec2 point) {
    world.input().noteActivity();
    // A second down without an up between them is ignored, so the widget already held is not
    // forgotten while pressed.
    if (held_.count(id)) return;
    auto nodes = layoutWidgets(world, world.input().showTouchButtons());
    // Topmost first: the last drawn is on top.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        SceneObject& o = *it->object;
        if (!it->rect.contains(point.x, point.y)) continue;
        // A widget that fails both tests does not block the point; the search goes on to what lies
        // beneath it.
        if (usableButton(o)) {
            Button& b = *o.get<Button>();
            if (b.held()) return;  // another finger has it
            held_[id] = o.ref();
            b.press();
            if (onWidgetEvent) onWidgetEvent(InputEvent::Kind::Press, o, 0.f);
            return;
        }
        if (usableSlider(o)) {
            held_[id] = o.ref();
            // The slider jumps to the point at once, before any move.
            drag(world, o, point);
            return;
        }
    }
}

void WidgetPointers::drag(World& world, SceneObject& o, Vec2 point) {
    auto nodes = layoutWidgets(world, world.input().showTouchButtons());
    const WidgetNode* n = nodeOf(nodes, o);
    Slider* s = o.get<Slider>();
    if (!n || !s || n->rect.w <= 0.f) return;
    // On a rect from x 100 with width 200, a point at 150 gives 0.25, which on a range of 0 to 10
    // asks for 2.5. Points past either end give that end's value.
    float f = std::clamp((point.x - n->rect.x) / n->rect.w, 0.f, 1.f);
    float before = s->value();
    s->setValue(s->minValue + f * (s->maxValue - s->minValue));
    // Reports the value the slider holds after setValue(), and only if it changed.
    if (onWidgetEvent && s->value() != before) onWidgetEvent(InputEvent::Kind::Slide, o, s->value());
}

void WidgetPointers::move(World& world, PointerId id, Vec2 point) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    SceneObject* o = it->second.get();
    // The object may have gone or been switched off since the press; the hold then stays but moves
    // nothing.
    if (o && usableSlider(*o) && o->activeInHierarchy()) drag(world, *o, point);
}

void WidgetPointers::up(World& world, PointerId id, Vec2 point) {
    world.input().noteActivity();
    letGo(world, id, &point);
}

void WidgetPointers::letGo(World& world, PointerId id, const Vec2* point) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    SceneObject* o = it->second.get();
    held_.erase(it);
    Button* b = o ? o->get<Button>() : nullptr;
    // Sliders end here: dropping the hold is all they need.
    if (!b || !b->held()) return;
    bool inside = false;
    if (point) {
        auto nodes = layoutWidgets(world, world.input().showTouchButtons());
        const WidgetNode* n = nodeOf(nodes, *o);
        inside = n && n->rect.contains(point->x, point->y);
    }
    b->release(inside);
    if (onWidgetEvent) onWidgetEvent(inside ? InputEvent::Kind::Release : InputEvent::Kind::Cancel, *o, 0.f);
}

void WidgetPointers::cancelAll(World& world) {
    std::vector<PointerId> ids;
    // The ids are copied first because letGo() erases from held_, which would break a loop over
    // it. Sorting gives a fixed order of events, as the map's own order is unspecified.
    for (auto& [id, ref] : held_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (PointerId id : ids) letGo(world, id, nullptr);
}

}  // namespace platform
