#include "platform/physics/PolygonCheck.hpp"

#include <cmath>

namespace platform {

static float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::optional<std::string> polygonProblem(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    if (n < 3 || n > MAX_POLYGON_POINTS)
        return "expected 3 to " + std::to_string(MAX_POLYGON_POINTS) + " points, got " + std::to_string(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return "point " + std::to_string(i) + " is not finite";
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            Vec2 d = points[j] - points[i];
            if (d.x * d.x + d.y * d.y < POLYGON_WELD_DISTANCE * POLYGON_WELD_DISTANCE)
                return "points " + std::to_string(i) + " and " + std::to_string(j) + " coincide";
        }
    float area2 = 0.f, extent = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        area2 += cross(points[i], points[(i + 1) % n]);
        extent = std::fmax(extent, std::fmax(std::fabs(points[i].x), std::fabs(points[i].y)));
    }
    // Relative to the outline's size, so a large thin sliver counts as flat too.
    if (std::fabs(area2) <= 1e-5f * std::fmax(extent * extent, 1.f)) return std::string("points enclose no area");
    // Convex: every corner turns the same way, and the turns add up to one
    // full turn (a star also turns one way, but twice round).
    float turned = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = points[(i + 1) % n] - points[i];
        Vec2 b = points[(i + 2) % n] - points[(i + 1) % n];
        float c = cross(a, b);
        if (c * area2 < 0.f && std::fabs(c) > 1e-6f * std::fmax(extent * extent, 1.f))
            return "outline is not convex at point " + std::to_string((i + 1) % n);
        turned += std::atan2(c, a.x * b.x + a.y * b.y);
    }
    if (std::fabs(std::fabs(turned) - 2.f * PI) > 0.01f) return std::string("outline crosses itself");
    return std::nullopt;
}

}  // namespace platform
