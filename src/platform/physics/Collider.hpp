#pragma once
// Colliders: box, polygon and circle. A collider belongs to the nearest Body up
// the tree (itself included); with none it is static. Solid or trigger; can be
// switched off (meets nothing) and on (contacts are found anew). The object's
// scale applies to the shape. Contact entries go to the collider's own object
// and name the other collider's object.
#include <cstddef>
#include <vector>

#include "platform/core/ComponentType.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/PhysicsAmount.hpp"

class b2Body;
class b2Fixture;

namespace platform {

class Body;
struct ColliderOutline;

/// Colliders of one group above 0 never meet each other (the craft and its
/// own shots and bombs); 0 meets everything.
struct ColliderGroup {
    int32_t value = 0;
    static constexpr int32_t MAX = 32767;
};

RS_DECLARE_CODEC(ColliderGroup);

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 offset{};  ///< centre relative to the object, in the object's units
    ColliderGroup group;

    /// Takes effect before the next physics step. Switching on while
    /// overlapping raises a new entry.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    void awake() override;
    void onDestroy() override;

    /// The outline in the object's own units (before its scale).
    virtual void outline(ColliderOutline& out) const = 0;

protected:
    friend class Physics;
    bool enabled_ = true;

private:
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider no Body owns
    Body* owner_ = nullptr;
    bool meets_ = false;         // the filter the fixture has now
    bool collapsed_ = false;     // scaled to nothing: meets nothing meanwhile
    uint32_t shapeVersion_ = 0;  // pose versions between this object and its body
    Vec3 shapeScale_{};
    uint32_t seenVersion_ = 0;  // chain pose version last synced
    std::size_t index_ = SIZE_MAX;
};

/// Width and height of a box, both above 0 (a load error otherwise).
struct BoxSize : Vec3 {
    constexpr BoxSize(Vec3 v = {1.f, 1.f, 0.f}) : Vec3(v) {}
    constexpr BoxSize(float width, float height, float depth = 0.f) : Vec3{width, height, depth} {}
};

RS_DECLARE_CODEC(BoxSize);

class BoxCollider final : public Collider {
public:
    static constexpr const char* TYPE_NAME = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& t);
    BoxSize size;  ///< width and height, in the object's units
    void outline(ColliderOutline& out) const override;
};

/// A polygon outline in the object's units; checked when the scene loads.
struct PolygonPoints : std::vector<Vec3> {
    using std::vector<Vec3>::vector;
};

RS_DECLARE_CODEC(PolygonPoints);

class PolygonCollider final : public Collider {
public:
    static constexpr const char* TYPE_NAME = "PolygonCollider";
    static void describe(TypeBuilder<PolygonCollider>& t);
    /// 3 to 8 vertices, convex, non-degenerate, finite (checked at load).
    PolygonPoints points;
    void outline(ColliderOutline& out) const override;
};

class CircleCollider final : public Collider {
public:
    static constexpr const char* TYPE_NAME = "CircleCollider";
    static void describe(TypeBuilder<CircleCollider>& t);
    PositiveAmount radius = 0.5f;  ///< in the object's units
    void outline(ColliderOutline& out) const override;
};

}  // namespace platform
