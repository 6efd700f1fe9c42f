#pragma once
// A collider's outline in its object's own units, as the physics adapter
// shapes it: a circle, or a polygon of up to 8 points.
#include <array>

#include "platform/core/Math.hpp"
#include "platform/physics/PolygonCheck.hpp"

namespace platform {

struct ColliderOutline {
    bool circle = false;
    Vec2 center{};
    float radius = 0.f;
    int count = 0;
    std::array<Vec2, MAX_POLYGON_POINTS> points{};
};

}  // namespace platform
