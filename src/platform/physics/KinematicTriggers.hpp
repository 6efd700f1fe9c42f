#pragma once
// Box2D only finds contacts that involve a dynamic body. A kinematic body
// passing a static or kinematic trigger must still raise a trigger entry, so
// those pairs are tracked here by overlap tests after each step.
#include <utility>
#include <vector>

#include "platform/core/ObjectRef.hpp"

class b2Body;
class b2Fixture;
class b2World;

namespace platform {

/// One contact begin: the two objects carrying the colliders.
struct ContactBegin {
    ObjectRef a, b;
    bool trigger = false;
};

class KinematicTriggers {
public:
    /// Finds the pairs overlapping now; appends a begin for each that did not
    /// overlap after the last step.
    void update(b2World& world, const std::vector<b2Body*>& kinematicBodies, std::vector<ContactBegin>& out);
    /// A fixture is about to be destroyed: its pairs end.
    void forget(const b2Fixture* f);

private:
    using Pair = std::pair<const b2Fixture*, const b2Fixture*>;
    std::vector<Pair> previous_;  // sorted
    std::vector<Pair> current_;
};

}  // namespace platform
