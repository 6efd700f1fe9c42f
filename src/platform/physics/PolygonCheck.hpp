#pragma once
// What Box2D needs of a polygon, checked before Box2D sees it: a release build
// of Box2D would quietly turn a bad outline into a box.
#include <optional>
#include <span>
#include <string>

#include "platform/core/Math.hpp"

namespace platform {

inline constexpr int MAX_POLYGON_POINTS = 8;
/// Points closer than this are one point to Box2D (its linear slop).
inline constexpr float POLYGON_WELD_DISTANCE = 0.005f;

/// Why `points` cannot be a collider outline, or nothing when it can: 3 to 8
/// finite points, apart from each other, enclosing an area, convex.
std::optional<std::string> polygonProblem(std::span<const Vec2> points);

}  // namespace platform
