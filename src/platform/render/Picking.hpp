#pragma once
// Which objects a point or a box on the map falls on, by the pictures they
// show: what an editor's cursor picks. Rotation is ignored, as in culling.
#include <vector>

#include "platform/core/Math.hpp"

namespace platform {

class SceneObject;

/// Of `candidates`, the one whose shown sprite (of the object or its
/// children) covers `point` and draws on top (layer, then order, then the
/// later candidate); nullptr when none does.
SceneObject* pickAt(const std::vector<SceneObject*>& candidates, Vec3 point);

/// The candidates whose shown sprites overlap the box with corners `a` and
/// `b` (any two opposite corners), in their order, into `out` (cleared first).
void pickInBox(const std::vector<SceneObject*>& candidates, Vec3 a, Vec3 b, std::vector<SceneObject*>& out);

}  // namespace platform
