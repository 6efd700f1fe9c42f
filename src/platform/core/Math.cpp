/*
 * Builds quaternions from angles, multiplies them, turns vectors by them and reads the angles
 * back. Both angle conversions share one axis order, so a change to one must be matched in the
 * other.
 */
#include "platform/core/Math.hpp"

namespace platform {

Quat Quat::fromEulerDegrees(Vec3 deg) {
    auto axis = [](float angleDeg, float ax, float ay, float az) {
        float h = angleDeg * DEG_TO_RAD * 0.5f;
        float s = std::sin(h);
        return Quat{ax * s, ay * s, az * s, std::cos(h)};
    };
    // z first, then x, then y: q = qy * qx * qz
    return axis(deg.y, 0, 1, 0) * axis(deg.x, 1, 0, 0) * axis(deg.z, 0, 0, 1);
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Assumes a unit quaternion; any other length distorts the result.
Vec3 Quat::rotate(Vec3 v) const {
    // v' = q v q*, expanded
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
}

Vec3 Quat::toEulerDegrees() const {
    // Inverse of the z-x-y order above.
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinX = sinX > 1.f ? 1.f : (sinX < -1.f ? -1.f : sinX);
    Vec3 r;
    r.x = std::asin(sinX);
    // Near 90 or -90 degrees about x, the y and z turns share one axis, so z is set to 0 and y
    // takes the whole turn.
    if (std::fabs(sinX) < 0.9999f) {
        r.y = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        r.z = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        r.y = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        r.z = 0.f;
    }
    auto wrap = [](float rad) {
        float d = rad * RAD_TO_DEG;
        d = std::fmod(d, 360.f);
        // fmod keeps the sign, so -90 becomes 270; a tiny negative can round up to exactly 360,
        // which the next test turns into 0.
        if (d < 0.f) d += 360.f;
        if (d >= 360.f) d -= 360.f;
        return d;
    };
    return {wrap(r.x), wrap(r.y), wrap(r.z)};
}

}  // namespace platform
