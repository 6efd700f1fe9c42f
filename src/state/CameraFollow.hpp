#pragma once
// Where a camera that follows the craft stands: a little ahead of it, at the
// camera's own height, at a fixed depth. The stage manager's camera and the
// second follower keep the same place.
#include "platform/core/Math.hpp"

namespace state {

/// How far ahead of the craft a following camera stands, along x.
inline constexpr float CAMERA_LEAD_X = 3.f;
/// The depth a following camera stands at.
inline constexpr float CAMERA_FOLLOW_Z = -27.f;

/// Where a following camera now at `camera` goes, with the craft at `craft`.
inline platform::Vec3 followPosition(platform::Vec3 craft, platform::Vec3 camera) {
    return {craft.x + CAMERA_LEAD_X, camera.y, CAMERA_FOLLOW_Z};
}

}  // namespace state
