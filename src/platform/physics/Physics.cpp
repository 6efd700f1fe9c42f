/*
 * Runs the Box2D world for the scene's bodies and colliders. A step pushes changes made by code
 * into Box2D, tests kinematic pairs, steps, and copies poses back; contact begins gather in the
 * recorder until deliverContacts hands them to the objects. Adding a component ties colliders to
 * the nearest Body up the tree, and each fixture's user data leads back to its Collider.
 */
#include "platform/physics/Physics.hpp"

#include "platform/core/Journal.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsImpl.hpp"

namespace platform {

namespace {

// Solver passes in each step: more make contacts steadier and cost more time.
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

}  // namespace

// Fills the gap with the last item, so removal takes constant time but changes the order: taking b
// from [a, b, c, d] leaves [a, d, c], with d now at index 1. An item not in the list is left
// alone, so a second removal does nothing.
template <class T>
void Physics::Impl::unlist(std::vector<T*>& list, T& item) {
    if (item.index_ >= list.size() || list[item.index_] != &item) return;
    list[item.index_] = list.back();
    list[item.index_]->index_ = item.index_;
    list.pop_back();
    item.index_ = SIZE_MAX;
}

// Box2D calls this in the middle of a step, while its world is locked, so the begin is only noted
// here. Object refs are kept because an object may be gone by delivery.
void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    begins.push_back({colliderOf(a)->object().ref(), colliderOf(b)->object().ref(), a->IsSensor() || b->IsSensor()});
}

// The count includes contacts whose boxes touch while the shapes do not yet. With 19999 alive one
// more pair gets in; at 20000 it is refused.
bool ContactCap::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (world_.GetContactCount() < Physics::MAX_CONTACTS) return true;
    if (!told_)
        owner_.services().journal.error("more than " + std::to_string(Physics::MAX_CONTACTS) +
                                        " overlapping pairs at once: the ones past that meet nothing until some part");
    told_ = true;
    return false;
}

// Callers only compare the sum with an earlier one, so wrapping past 32 bits does not matter.
uint32_t chainVersion(const SceneObject& o) {
    uint32_t v = o.poseVersion();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) v += p->poseVersion();
    return v;
}

// The sum is not brought back into one turn: 200 under 200 gives 400.
float worldZDegrees(const SceneObject& o) {
    float z = o.eulerAngles().z;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) z += p->eulerAngles().z;
    return z;
}

Physics::Impl::Impl(World& w) : world(w) {
    b2w.SetAllowSleeping(false);  // a sleeping body would miss trigger entries
    b2w.SetContactListener(&recorder);
    b2w.SetContactFilter(&cap);
    // Room for a busy step up front: stepping never grows these in play.
    constexpr std::size_t ROOM = 256;
    recorder.begins.reserve(ROOM);
    // As much room as the recorder's list, because deliverContacts swaps the two.
    delivering.reserve(ROOM);
    kinematicBodies.reserve(ROOM);
    // Likewise for what spawns add: a spawn in play finds room.
    bodies.reserve(ROOM);
    colliders.reserve(ROOM);
    walk.reserve(ROOM);
}

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Physics::~Physics() = default;

void Physics::step(float seconds) {
    Impl& m = *impl_;
    for (Collider* c : m.colliders) m.syncCollider(*c);
    for (Body* b : m.bodies) m.syncBody(*b);
    // Box2D finds new pairs at the start of a step, from the poses the step
    // starts with; kinematic pairs are tested at the same moment.
    std::vector<b2Body*>& kinematic = m.kinematicBodies;
    kinematic.clear();
    for (Body* b : m.bodies)
        if (b->body_->GetType() == b2_kinematicBody) kinematic.push_back(b->body_);
    m.kinematic.update(m.b2w, kinematic, m.recorder.begins);
    m.b2w.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Body* b : m.bodies) m.afterStep(*b);
}

void Physics::deliverContacts() {
    Impl& m = *impl_;
    // Swapping empties the recorder before any handler runs, and both lists keep their room.
    m.delivering.swap(m.recorder.begins);
    for (const ContactBegin& e : m.delivering) {
        // Either object may have been destroyed since the step, even by an earlier entry's
        // handler; that entry is then dropped.
        SceneObject* a = e.a.get();
        SceneObject* b = e.b.get();
        if (a && b) m.world.deliverContact(*a, *b, e.trigger);
    }
    m.delivering.clear();
}

void Physics::interpolate(float alpha) {
    for (Body* b : impl_->bodies) {
        if (!b->interpolate || !b->body_->IsEnabled()) continue;
        // An alpha of 0.25 between x 2 and x 4 shows 2.5. Box2D angles run on past a full turn, so
        // blending them has no jump.
        Vec2 p = b->prevPos_ + (b->lastPos_ - b->prevPos_) * alpha;
        float a = b->prevAngle_ + (b->lastAngle_ - b->prevAngle_) * alpha;
        impl_->showPose(*b, {p.x, p.y}, a, b->prevAngle_ != b->lastAngle_);
    }
}

void Physics::add(Body& b) {
    if (b.body_) return;
    impl_->ensureBody(b);
    // Colliders already in the world below this body now belong to it.
    std::vector<SceneObject*>& stack = impl_->walk;
    // Walks the tree with a stack kept between calls, to save allocating in play.
    stack.assign(1, &b.object());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& comp : o->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->fixture_ && c->owner_ != &b) {
                // A Body closer to the collider keeps it: with body A above body B above a
                // collider, adding A leaves the collider with B.
                Body* nearest = nullptr;
                for (SceneObject* up = o; up && !nearest; up = up->parent()) nearest = up->get<Body>();
                if (nearest != &b) continue;
                impl_->detach(*c);
                impl_->attach(*c, &b);
            }
        for (auto& child : o->children())
            if (SceneObject* ch = child.get()) stack.push_back(ch);
    }
}

void Physics::remove(Body& b) {
    if (!b.body_) return;
    Impl& m = *impl_;
    // DestroyBody frees the fixtures, so tracked pairs and collider links must be cleared first. A
    // null fixture_ tells syncCollider and detach to skip the collider.
    for (b2Fixture* f = b.body_->GetFixtureList(); f; f = f->GetNext()) {
        m.kinematic.forget(f);
        Collider* c = colliderOf(f);
        c->fixture_ = nullptr;
        c->owner_ = nullptr;
    }
    m.b2w.DestroyBody(b.body_);
    b.body_ = nullptr;
    Impl::unlist(m.bodies, b);
}

void Physics::add(Collider& c) {
    if (c.index_ != SIZE_MAX) return;
    Body* owner = nullptr;
    for (SceneObject* up = &c.object(); up && !owner; up = up->parent()) owner = up->get<Body>();
    // The collider may wake before its Body does, and attach needs the Box2D body to exist.
    if (owner) impl_->ensureBody(*owner);
    impl_->attach(c, owner);
    c.index_ = impl_->colliders.size();
    impl_->colliders.push_back(&c);
}

// Also works after the owning body went first: detach then finds no fixture, and the collider
// still leaves the list.
void Physics::remove(Collider& c) {
    impl_->detach(c);
    Impl::unlist(impl_->colliders, c);
}

}  // namespace platform
