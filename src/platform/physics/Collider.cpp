/*
 * Lists the settings of the box, polygon and circle colliders, checks them as a scene loads, and
 * hands out their outlines. Each codec here first reads through the codec of the plain type, and
 * applies its own limit only if that added no error, so one bad value is not reported twice.
 * Outlines include the offset but not the object's scale, which the physics adapter applies when
 * it shapes the fixture.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/LoadContext.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/ColliderOutline.hpp"
#include "platform/physics/Physics.hpp"

namespace platform {

void Collider::awake() { world().physics().add(*this); }
void Collider::onDestroy() { world().physics().remove(*this); }

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    using Self = BoxCollider;
    t.setting(RS_FIELD(isTrigger))
        .setting("enabled", &Self::enabled_)
        .setting(RS_FIELD(offset))
        .setting(RS_FIELD(size))
        .setting(RS_FIELD(group));
}

// Corners run anticlockwise from the lower left. Size 2 by 1 at offset (3, 0) gives (2, -0.5), (4,
// -0.5), (4, 0.5), (2, 0.5); the z parts play no role.
void BoxCollider::outline(ColliderOutline& out) const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out.circle = false;
    out.count = 4;
    out.points = {Vec2{offset.x - hx, offset.y - hy}, Vec2{offset.x + hx, offset.y - hy},
                  Vec2{offset.x + hx, offset.y + hy}, Vec2{offset.x - hx, offset.y + hy}};
}

namespace {

// A box size reads as a vector, then must have room in it.
class BoxSizeCodec final : public FieldCodec {
public:
    BoxSizeCodec() : FieldCodec("vector") {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override {
        auto& out = *static_cast<BoxSize*>(field);
        // Works on a copy and writes it back after both checks, so a refused size leaves the field
        // as it was.
        Vec3 v = out;
        std::size_t before = ctx.errorCount();
        CodecFor<Vec3>::get().read(j, &v, ctx, path);
        if (ctx.errorCount() != before) return;
        // Written as a negated test so that NaN is refused too.
        if (!(v.x > 0.f && v.y > 0.f)) return ctx.expected(path, "width and height above 0", j);
        out = v;
    }
    void write(const void* field, DumpWriter& out) const override {
        const Vec3& v = *static_cast<const BoxSize*>(field);
        CodecFor<Vec3>::get().write(&v, out);
    }
};

// Polygon points read as a list of vectors, then must make a polygon Box2D takes.
class PolygonPointsCodec final : public FieldCodec {
public:
    PolygonPointsCodec() : FieldCodec("list") {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override {
        // The void pointer goes back to PolygonPoints before the step to its base. Points are read
        // straight into the field, so after a failed check the field still holds the refused list.
        auto& out = *static_cast<std::vector<Vec3>*>(static_cast<PolygonPoints*>(field));
        std::size_t before = ctx.errorCount();
        CodecFor<std::vector<Vec3>>::get().read(j, &out, ctx, path);
        if (ctx.errorCount() != before) return;
        // Only x and y count for the shape. The check sees the points before scaling, so the
        // adapter tests them again once the object's scale is in.
        std::vector<Vec2> flat;
        for (const Vec3& p : out) flat.push_back({p.x, p.y});
        if (auto problem = polygonProblem(flat)) ctx.error(path, "polygon: " + *problem);
    }
    void write(const void* field, DumpWriter& out) const override {
        const auto& points = *static_cast<const std::vector<Vec3>*>(static_cast<const PolygonPoints*>(field));
        CodecFor<std::vector<Vec3>>::get().write(&points, out);
    }
};

// A group reads as a whole number, from 0 to the largest Box2D takes.
class ColliderGroupCodec final : public FieldCodec {
public:
    ColliderGroupCodec() : FieldCodec("int") {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override {
        int32_t v = 0;
        std::size_t before = ctx.errorCount();
        CodecFor<int32_t>::get().read(j, &v, ctx, path);
        if (ctx.errorCount() != before) return;
        // Box2D keeps the group index in 16 signed bits, and the adapter stores it negated: group
        // 5 becomes -5, whose members never meet. The upper limit keeps that value in range.
        if (v < 0 || v > ColliderGroup::MAX) return ctx.expected(path, "group from 0 to 32767", j);
        static_cast<ColliderGroup*>(field)->value = v;
    }
    void write(const void* field, DumpWriter& out) const override {
        CodecFor<int32_t>::get().write(&static_cast<const ColliderGroup*>(field)->value, out);
    }
};

}  // namespace

// Made on the first call and kept until the program ends, so callers may hold on to the reference.
const FieldCodec& CodecFor<ColliderGroup>::get() {
    static const ColliderGroupCodec codec;
    return codec;
}

const FieldCodec& CodecFor<BoxSize>::get() {
    static const BoxSizeCodec codec;
    return codec;
}

const FieldCodec& CodecFor<PolygonPoints>::get() {
    static const PolygonPointsCodec codec;
    return codec;
}

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    using Self = PolygonCollider;
    t.setting(RS_FIELD(isTrigger))
        .setting("enabled", &Self::enabled_)
        .setting(RS_FIELD(offset))
        .setting(RS_FIELD(points))
        .setting(RS_FIELD(group));
}

void PolygonCollider::outline(ColliderOutline& out) const {
    out.circle = false;
    // Points set from code do not pass the load check, so a longer list is cut here rather than
    // written past the end of the outline's array.
    out.count = static_cast<int>(std::min<std::size_t>(points.size(), MAX_POLYGON_POINTS));
    for (int i = 0; i < out.count; ++i) out.points[i] = {points[i].x + offset.x, points[i].y + offset.y};
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    using Self = CircleCollider;
    t.setting(RS_FIELD(isTrigger))
        .setting("enabled", &Self::enabled_)
        .setting(RS_FIELD(offset))
        .setting(RS_FIELD(radius))
        .setting(RS_FIELD(group));
}

// The point list stays unset, so readers must test the circle flag first. The adapter later
// multiplies the radius by the larger of the two scales: 0.5 at scale (2, 3) becomes 1.5.
void CircleCollider::outline(ColliderOutline& out) const {
    out.circle = true;
    out.center = {offset.x, offset.y};
    out.radius = radius;
}

}  // namespace platform
