#pragma once
// Colliders: box, polygon and circle. A collider belongs to the nearest Body up
// the tree (itself included); with none it is static. Solid or trigger; can be
// switched off (meets nothing) and on (contacts are found anew).
#include <vector>

#include "platform/ComponentType.hpp"
#include "platform/Math.hpp"

class b2Fixture;

namespace platform {

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 offset{};  ///< centre relative to the object, world units

    /// Switching on while overlapping raises a new entry.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    void awake() override;
    void onDestroy() override;

protected:
    friend class Physics;
    bool enabled_ = true;
    bool enabledSetting_ = true;
    std::vector<b2Fixture*> fixtures_;
};

class BoxCollider final : public Collider {
public:
    static constexpr const char* TYPE_NAME = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& t);
    Vec3 size{1.f, 1.f, 0.f};  ///< width and height, world units
};

class PolygonCollider final : public Collider {
public:
    static constexpr const char* TYPE_NAME = "PolygonCollider";
    static void describe(TypeBuilder<PolygonCollider>& t);
    /// 3 to 8 vertices, convex, non-degenerate, finite (checked at load).
    std::vector<Vec3> points;
};

class CircleCollider final : public Collider {
public:
    static constexpr const char* TYPE_NAME = "CircleCollider";
    static void describe(TypeBuilder<CircleCollider>& t);
    float radius = 0.5f;
};

}  // namespace platform
