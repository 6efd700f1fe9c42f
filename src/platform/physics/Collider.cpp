#include "platform/physics/Collider.hpp"

#include <algorithm>

#include "platform/physics/ColliderOutline.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/core/World.hpp"

namespace platform {

void Collider::awake() { world().physics().add(*this); }
void Collider::onDestroy() { world().physics().remove(*this); }

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    using Self = BoxCollider;
    t.setting(RS_FIELD(isTrigger)).setting("enabled", &Self::enabled_).setting(RS_FIELD(offset)).setting(RS_FIELD(size));
}

void BoxCollider::outline(ColliderOutline& out) const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out.circle = false;
    out.count = 4;
    out.points = {Vec2{offset.x - hx, offset.y - hy}, Vec2{offset.x + hx, offset.y - hy},
                  Vec2{offset.x + hx, offset.y + hy}, Vec2{offset.x - hx, offset.y + hy}};
}

void SettingCodec<BoxSize>::read(const json& j, BoxSize& out, LoadContext& ctx, const std::string& path) {
    Vec3 v = out;
    std::size_t before = ctx.errorCount();
    SettingCodec<Vec3>::read(j, v, ctx, path);
    if (ctx.errorCount() != before) return;
    if (!(v.x > 0.f && v.y > 0.f)) return ctx.expected(path, "width and height above 0", j);
    out = v;
}

void SettingCodec<PolygonPoints>::read(const json& j, PolygonPoints& out, LoadContext& ctx, const std::string& path) {
    std::size_t before = ctx.errorCount();
    SettingCodec<std::vector<Vec3>>::read(j, out, ctx, path);
    if (ctx.errorCount() != before) return;
    std::vector<Vec2> flat;
    for (const Vec3& p : out) flat.push_back({p.x, p.y});
    if (auto problem = polygonProblem(flat)) ctx.error(path, "polygon: " + *problem);
}

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    using Self = PolygonCollider;
    t.setting(RS_FIELD(isTrigger)).setting("enabled", &Self::enabled_).setting(RS_FIELD(offset)).setting(RS_FIELD(points));
}

void PolygonCollider::outline(ColliderOutline& out) const {
    out.circle = false;
    out.count = static_cast<int>(std::min<std::size_t>(points.size(), MAX_POLYGON_POINTS));
    for (int i = 0; i < out.count; ++i) out.points[i] = {points[i].x + offset.x, points[i].y + offset.y};
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    using Self = CircleCollider;
    t.setting(RS_FIELD(isTrigger)).setting("enabled", &Self::enabled_).setting(RS_FIELD(offset)).setting(RS_FIELD(radius));
}

void CircleCollider::outline(ColliderOutline& out) const {
    out.circle = true;
    out.center = {offset.x, offset.y};
    out.radius = radius;
}

}  // namespace platform
