/*
 * Carries a Body component's settings and calls over to its Box2D body, which the physics world
 * makes and destroys. While body_ is null, readings are zero and the setters with a field of their
 * own still store it, to be used when the body is made. Changes after which Box2D works out the
 * mass again end in applyMass, which puts the set mass back.
 */
#include "platform/physics/Body.hpp"

#include <box2d/box2d.h>

#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"

namespace platform {

namespace {

// Shown only: scene files set the axes through freezeY and freezeRotation.
class ConstraintsCodec final : public FieldCodec {
public:
    ConstraintsCodec() : FieldCodec("list") {}
    void read(const json&, void*, LoadContext&, const std::string&) const override {}
    void write(const void* field, DumpWriter& out) const override {
        auto& c = *static_cast<const BodyConstraints*>(field);
        out.beginArray();
        if (c.freezeY) out.string("freezeY");
        if (c.freezeRotation) out.string("freezeRotation");
        out.endArray();
    }
};

}  // namespace

const FieldCodec& CodecFor<BodyConstraints>::get() {
    static const ConstraintsCodec codec;
    return codec;
}

void Body::describe(TypeBuilder<Body>& t) {
    using Self = Body;
    t.setting(RS_FIELD(kind))
        .setting(RS_FIELD(mass))
        .setting(RS_FIELD(gravityScale))
        .setting(RS_FIELD(drag))
        .setting(RS_FIELD(freezeY))
        .setting(RS_FIELD(freezeRotation))
        .setting(RS_FIELD(interpolate))
        .shows(RS_FIELD(velocity))
        .shows(RS_FIELD(angularVelocity))
        .shows(RS_FIELD(constraints))
        .shows(RS_FIELD(kinematic));
}

void Body::awake() { world().physics().add(*this); }
void Body::onDestroy() { world().physics().remove(*this); }

Vec2 Body::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

// Box2D turns in radians per second: half a turn a second, about 3.14, reads as 180.
float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * RAD_TO_DEG : 0.f; }

void Body::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

void Body::setGravityScale(float s) {
    gravityScale = s;
    if (body_) body_->SetGravityScale(s);
}

void Body::setFreezeRotation(bool on) {
    freezeRotation = on;
    if (!body_) return;
    body_->SetFixedRotation(on);
    applyMass();  // Box2D recomputed it from densities
}

// SetType makes Box2D recompute the mass and drop the body's contacts, so overlaps that go on
// begin again. The mass put back matters only for a dynamic body; applyMass returns at once for a
// kinematic one.
void Body::setKind(BodyKind k) {
    kind = k;
    if (!body_) return;
    body_->SetType(k == BodyKind::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    applyMass();
}

void Body::push(Vec2 force) {
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Body::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Every fixture has density 1, so Box2D's mass is the area: scale its
    // inertia to the mass asked for. A mass that is not positive counts as 1.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass > 0.f ? mass.value : 1.f;
    // A 2 by 3 box has mass 6 from its area, so a set mass of 12 doubles its inertia. With no area
    // the inertia is 0 and torque cannot turn the body.
    md.I = md.mass > 0.f ? md.I * (m / md.mass) : 0.f;
    md.mass = m;
    body_->SetMassData(&md);
}

}  // namespace platform
