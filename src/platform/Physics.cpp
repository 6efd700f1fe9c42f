// Placeholder until the Box2D adapter lands: bodies and colliders exist as data.
#include "platform/Physics.hpp"

#include "platform/Body.hpp"
#include "platform/Collider.hpp"
#include "platform/World.hpp"

namespace platform {

// Empty, yet it must be a complete type before the constructor and destructor below, because the
// owning pointer creates and deletes it there.
struct Physics::Impl {};

Physics::Physics(World&) : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
// The elapsed time is dropped, so stepping leaves every body as it was.
void Physics::step(float) {}
void Physics::deliverContacts() {}
void Physics::interpolate(float) {}
void Physics::add(Body&) {}
void Physics::remove(Body&) {}
void Physics::add(Collider&) {}
void Physics::remove(Collider&) {}

// Only the fields named here become settings; a new field of Body needs its own entry.
void Body::describe(TypeBuilder<Body>& t) {
    using Self = Body;
    t.setting(RS_FIELD(kind)).setting(RS_FIELD(mass)).setting(RS_FIELD(gravityScale)).setting(RS_FIELD(drag))
        .setting(RS_FIELD(freezeY)).setting(RS_FIELD(freezeRotation)).setting(RS_FIELD(interpolate));
}
// Reads as zero whatever setVelocity was given, since that call keeps nothing.
Vec2 Body::velocity() const { return {}; }
void Body::setVelocity(Vec2) {}
// This and the two freeze setters write the same fields that describe lists as settings.
void Body::setGravityScale(float s) { gravityScale = s; }
void Body::setFreezeY(bool on) { freezeY = on; }
void Body::setFreezeRotation(bool on) { freezeRotation = on; }
void Body::push(Vec2) {}
void Body::awake() {}
void Body::onDestroy() {}

void Collider::setEnabled(bool on) { enabled_ = on; }
void Collider::awake() {}
void Collider::onDestroy() {}
// Each of the three shapes lists isTrigger and offset itself, so a setting they share must be
// added three times.
void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    using Self = BoxCollider;
    t.setting(RS_FIELD(isTrigger)).setting(RS_FIELD(offset)).setting(RS_FIELD(size));
}
void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    using Self = PolygonCollider;
    t.setting(RS_FIELD(isTrigger)).setting(RS_FIELD(offset)).setting(RS_FIELD(points));
}
void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    using Self = CircleCollider;
    t.setting(RS_FIELD(isTrigger)).setting(RS_FIELD(offset)).setting(RS_FIELD(radius));
}

}  // namespace platform
