/*
 * Tests a point or a box against the axis-aligned bounds of shown sprites. Both queries walk each
 * candidate's tree through one recursive visitor and credit a hit to the candidate, not to the
 * child that owns the sprite.
 */
#include "platform/render/Picking.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteView.hpp"

namespace platform {

namespace {

struct Rect {
    float x0, y0, x1, y1;
};

// Calls `f(bounds, sprite)` for each shown sprite of `o` and its active children.
template <class F>
void eachSprite(const SceneObject& o, F&& f) {
    // Leaves out the whole subtree, not just this object's own sprites.
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<const SpriteView*>(c.get()); s && s->shown) {
            SpriteView::Bounds b = s->bounds();
            f(Rect{b.centre.x - b.extents.x, b.centre.y - b.extents.y, b.centre.x + b.extents.x,
                   b.centre.y + b.extents.y},
              *s);
        }
    for (auto& child : o.children())
        if (SceneObject* c = child.get()) eachSprite(*c, f);
}

}  // namespace

SceneObject* pickAt(const std::vector<SceneObject*>& candidates, Vec3 point) {
    SceneObject* best = nullptr;
    int64_t bestRank = std::numeric_limits<int64_t>::min();
    for (SceneObject* o : candidates) {
        if (!o) continue;
        eachSprite(*o, [&](const Rect& r, const SpriteView& s) {
            if (point.x < r.x0 || point.x > r.x1 || point.y < r.y0 || point.y > r.y1) return;
            // Layer fills the high half, so it outweighs order: layer 1 with order -5 gives
            // 4294967291, still above layer 0 with order 1000.
            int64_t rank = (int64_t(s.layer) << 32) + s.order;
            // `>=` lets the later of two equal ranks win.
            if (rank >= bestRank) {
                bestRank = rank;
                best = o;
            }
        });
    }
    return best;
}

void pickInBox(const std::vector<SceneObject*>& candidates, Vec3 a, Vec3 b, std::vector<SceneObject*>& out) {
    out.clear();
    Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    for (SceneObject* o : candidates) {
        if (!o) continue;
        bool hit = false;
        eachSprite(*o, [&](const Rect& r, const SpriteView&) {
            // Touching edges count, so a box of no size (`a` equal to `b`) still picks what it
            // lies on.
            hit = hit || (r.x0 <= box.x1 && r.x1 >= box.x0 && r.y0 <= box.y1 && r.y1 >= box.y0);
        });
        if (hit) out.push_back(o);
    }
}

}  // namespace platform
