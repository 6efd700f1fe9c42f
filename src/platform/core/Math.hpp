#pragma once
// Small value types shared by every layer: vectors, quaternions, colours.
#include <cmath>

namespace platform {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.f;
inline constexpr float RAD_TO_DEG = 180.f / PI;

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    /// Component-wise product (scales).
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Vec2 {
    float x = 0.f, y = 0.f;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// Unit quaternion; (x, y, z, w).
struct Quat {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    /// Rotation from angles in degrees, applied about z, then x, then y.
    static Quat fromEulerDegrees(Vec3 deg);
    /// Angles in degrees in [0, 360), the inverse of fromEulerDegrees.
    Vec3 toEulerDegrees() const;
    Quat operator*(Quat o) const;
    Vec3 rotate(Vec3 v) const;
    constexpr bool operator==(const Quat&) const = default;
};

/// Straight RGBA colour, each channel 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color&) const = default;
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace platform
