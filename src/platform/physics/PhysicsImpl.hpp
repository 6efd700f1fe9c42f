#pragma once
// Inside the physics adapter: the Box2D world, the registered bodies and
// colliders, and the contact begins of the step being run.
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/KinematicTriggers.hpp"
#include "platform/physics/Physics.hpp"

namespace platform {

class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    std::vector<ContactBegin> begins;
};

/// Box2D's own filtering, and a cap on contacts alive at once: a thousand
/// overlapping bodies would make half a million, each updated every step.
class ContactCap final : public b2ContactFilter {
public:
    ContactCap(const b2World& world, World& owner) : world_(world), owner_(owner) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const b2World& world_;
    World& owner_;
    bool told_ = false;
};

/// The sum of pose versions from `o` up to the root: changes when any of them moves by code.
uint32_t chainVersion(const SceneObject& o);
/// Angle about z in degrees, summed up the tree (physics is 2D).
float worldZDegrees(const SceneObject& o);

struct Physics::Impl {
    explicit Impl(World& w);

    void ensureBody(Body& b);
    void attach(Collider& c, Body* owner);
    void detach(Collider& c);
    /// Shapes `c` in its body's frame; false when the scale leaves no area.
    bool shape(const Collider& c, b2PolygonShape& polygon, b2CircleShape& circle, const b2Shape*& out) const;
    void reshape(Collider& c);
    void setMeets(Collider& c, bool meets);

    void syncCollider(Collider& c);
    void syncBody(Body& b);
    void afterStep(Body& b);
    void showPose(Body& b, b2Vec2 p, float angle, bool turned);
    template <class T>
    static void unlist(std::vector<T*>& list, T& item);

    World& world;
    b2World b2w{{0.f, Physics::GRAVITY_Y}};
    ContactRecorder recorder;
    ContactCap cap{b2w, world};
    KinematicTriggers kinematic;
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    std::vector<ContactBegin> delivering;
    std::vector<b2Body*> kinematicBodies;
    std::vector<SceneObject*> walk;  // the objects below a body being added
};

}  // namespace platform
