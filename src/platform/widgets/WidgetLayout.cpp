/*
 * Flattens the widget trees into one draw-ordered list of rectangles in reference pixels. update
 * collects the outermost active canvases, sorts them by order, and has visit walk each one's
 * children depth first. Two things go down the tree: the parent's unscaled rectangle, against
 * which anchors are worked out, and a Frame that gathers the scales. The lists are cleared and
 * refilled by each update, so a returned reference shows only the latest layout.
 */
#include "platform/widgets/WidgetLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace platform {

namespace {

// Local reference pixels to canvas pixels: p' = origin + scale * p.
struct Frame {
    Vec2 origin{};
    Vec2 scale{1.f, 1.f};
    Vec2 apply(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
};

bool hiddenTouchControl(const SceneObject& o, bool touchButtons) {
    const Button* b = o.peek<Button>();
    return b && b->touchControl && !touchButtons;
}

void visit(SceneObject& o, const Rect& parent, const Frame& frame, bool touchButtons, std::vector<WidgetNode>& out) {
    if (!o.activeInHierarchy() || hiddenTouchControl(o, touchButtons)) return;
    Rect local = parent;
    Frame f = frame;
    if (auto* rt = o.peek<RectTransform>()) {
        Vec2 anchor{parent.x + rt->anchor.x * parent.w + rt->offset.x,
                    parent.y + rt->anchor.y * parent.h + rt->offset.y};
        // With the anchor at x 100, a pivot of 0.5 and a width of 40, the rectangle starts at 80.
        local = {anchor.x - rt->pivot.x * rt->size.x, anchor.y - rt->pivot.y * rt->size.y, rt->size.x, rt->size.y};
        // The object's scale works about its pivot and carries on to its children.
        Vec3 s = o.localScale();
        Vec2 pivot = frame.apply(anchor);
        f.scale = {frame.scale.x * s.x, frame.scale.y * s.y};
        // Solved so that the anchor stays put: at scale 2 in an identity frame, anchor x 100 gives
        // origin -100, so 100 maps to 100 and 110 to 120.
        f.origin = {pivot.x - f.scale.x * anchor.x, pivot.y - f.scale.y * anchor.y};
    }
    Vec2 a = f.apply({local.x, local.y}), b = f.apply({local.x + local.w, local.y + local.h});
    // A negative scale swaps the corners; min and fabs keep the rectangle's width and height from
    // turning negative.
    out.push_back({&o, Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)},
                   std::fabs(f.scale.y)});
    // Children get the unscaled rectangle, because f already holds the scale and would otherwise
    // apply it twice.
    for (const ObjectRef& child : o.children())
        if (SceneObject* c = child.get()) visit(*c, local, f, touchButtons, out);
}

// A nested canvas is reached by visit as an ordinary node, so listing it as a root too would lay
// it out twice.
bool underCanvas(const SceneObject& o) {
    for (SceneObject* p = o.parent(); p; p = p->parent())
        if (p->peek<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<WidgetNode> layoutWidgets(const World& world, bool touchButtons) {
    return layoutWidgets(world.objects(), touchButtons);
}

std::vector<WidgetNode> layoutWidgets(const std::vector<SceneObject*>& objects, bool touchButtons) {
    WidgetLayout layout;
    return layout.update(objects, touchButtons);
}

const std::vector<WidgetNode>& WidgetLayout::update(const std::vector<SceneObject*>& objects, bool touchButtons) {
    canvases_.clear();
    for (SceneObject* o : objects)
        if (auto* c = o->peek<Canvas>(); c && o->activeInHierarchy() && !underCanvas(*o))
            canvases_.push_back({c->order, o});
    // By order, equal orders as they come: sorted in place, with no buffer.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1].first > canvases_[j].first; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    nodes_.clear();
    Rect whole{0.f, 0.f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
    for (auto& [order, o] : canvases_) {
        nodes_.push_back({o, whole, 1.f});
        for (const ObjectRef& child : o->children())
            if (SceneObject* c = child.get()) visit(*c, whole, Frame{}, touchButtons, nodes_);
    }
    return nodes_;
}

}  // namespace platform
