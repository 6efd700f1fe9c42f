/*
 * Boxes in the colliders of tagged objects and estimates each object's speed from how far its box
 * centre moved between looks. A look rebuilds the box list kept for its tag, then updates one
 * track per object serial for those within the x range. Tracks are shared by all tags, so endLook
 * belongs after the last look of a round: it drops every track that no look has marked since the
 * previous call.
 */
#include "pilot/Sight.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ColliderOutline.hpp"

namespace pilot {

using platform::Vec3;

static void grow(const platform::SceneObject& o, std::optional<Box>& box) {
    // Returning here skips the children too, so an inactive parent hides its whole subtree.
    if (!o.activeInHierarchy()) return;
    Vec3 pos = o.position();
    Vec3 scale = o.lossyScale();
    platform::Quat rot = o.rotation();
    for (auto& c : o.components()) {
        auto* col = dynamic_cast<const platform::Collider*>(c.get());
        if (!col || !col->enabled()) continue;
        platform::ColliderOutline out;
        col->outline(out);
        auto add = [&](float x, float y) {
            Vec3 w = rot.rotate(Vec3{x * scale.x, y * scale.y, 0.f});
            float wx = pos.x + w.x, wy = pos.y + w.y;
            // The first point seeds the box; starting from zeros would stretch it to the world
            // origin.
            if (!box) box = Box{wx, wy, wx, wy};
            box->minX = std::min(box->minX, wx);
            box->maxX = std::max(box->maxX, wx);
            box->minY = std::min(box->minY, wy);
            box->maxY = std::max(box->maxY, wy);
        };
        if (out.circle) {
            // The corners of the enclosing square turn with the object, so the box can exceed the
            // circle: radius 1 at 45 degrees reaches about 1.41 each way.
            for (auto [sx, sy] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
                add(out.center.x + sx * out.radius, out.center.y + sy * out.radius);
        } else {
            for (int i = 0; i < out.count; ++i)
                add(out.points[static_cast<std::size_t>(i)].x, out.points[static_cast<std::size_t>(i)].y);
        }
    }
    for (auto& child : o.children())
        if (auto* c = child.get()) grow(*c, box);
}

std::optional<Box> outlineOf(const platform::SceneObject& o) {
    std::optional<Box> box;
    grow(o, box);
    return box;
}

Sight::Sight() {
    // Room for a busy screen up front: looking about never grows a list in play.
    tracks_.reserve(256);
    found_.reserve(256);
    outlines_.reserve(32);
}

void Sight::look(platform::World& world, std::string_view tag, float fromX, float toX, double now,
                 std::vector<Seen>& out) {
    auto kept = std::find_if(outlines_.begin(), outlines_.end(), [&](const Outlines& o) { return o.tag == tag; });
    if (kept == outlines_.end()) {
        // Only a view of the tag is stored, so its characters must outlive this object.
        kept = outlines_.insert(outlines_.end(), Outlines{tag, {}});
        kept->boxes.reserve(256);
    }
    kept->boxes.clear();
    world.findAllWithTag(tag, found_);
    for (platform::SceneObject* o : found_) {
        auto box = outlineOf(*o);
        // Stored before the range test, because outlines() also reports far objects.
        if (box) kept->boxes.push_back(*box);
        if (!box || box->maxX < fromX || box->minX > toX) continue;
        float x = (box->minX + box->maxX) * 0.5f, y = (box->minY + box->maxY) * 0.5f;
        // Inserting at the lower bound keeps tracks_ sorted by serial, which this search relies
        // on.
        auto it = std::lower_bound(tracks_.begin(), tracks_.end(), o->serial(),
                                   [](const Track& t, uint64_t serial) { return t.serial < serial; });
        bool fresh = it == tracks_.end() || it->serial != o->serial();
        if (fresh) it = tracks_.insert(it, Track{o->serial(), x, y, now, 0.f, 0.f, true});
        Track& t = *it;
        // A repeat look at the same time keeps the old speed and avoids dividing by zero. Moving
        // from x 10 to 13 in 0.5 s gives vx 6.
        if (!fresh && now > t.when) {
            float dt = static_cast<float>(now - t.when);
            t.vx = (x - t.x) / dt;
            t.vy = (y - t.y) / dt;
            t.x = x;
            t.y = y;
            t.when = now;
        }
        // Objects out of range are not marked, so one that returns after endLook starts again at
        // zero speed.
        t.seen = true;
        out.push_back({*box, t.vx, t.vy});
    }
}

const std::vector<Box>& Sight::outlines(std::string_view tag) const {
    static const std::vector<Box> none;
    for (const Outlines& o : outlines_)
        if (o.tag == tag) return o.boxes;
    return none;
}

void Sight::endLook() {
    std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
    for (Track& t : tracks_) t.seen = false;
}

}  // namespace pilot
