// Keeping Box2D and the scene objects in agreement: bodies and fixtures made
// from components, poses pushed before a step and copied back after it.
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/physics/ColliderOutline.hpp"
#include "platform/physics/PhysicsImpl.hpp"

namespace platform {

namespace {

b2Filter filterFor(const Collider& c, bool meets) {
    b2Filter f;
    if (!meets) f.categoryBits = f.maskBits = 0;
    // Box2D's negative groups are the ones whose members never meet.
    f.groupIndex = static_cast<int16>(-c.group.value);
    return f;
}

b2Vec2 rotate(float radians, Vec2 v) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Pose versions from the collider's object up to its body's object (excluded):
// what places the shape within the body.
uint32_t relativeVersion(const SceneObject& o, const SceneObject* bodyObject) {
    uint32_t v = 0;
    for (const SceneObject* p = &o; p && p != bodyObject; p = p->parent()) v += p->poseVersion();
    return v;
}

const SceneObject* bodyObjectOf(const Collider& c, const Body* owner) { return owner ? &owner->object() : &c.object(); }

}  // namespace

void Physics::Impl::ensureBody(Body& b) {
    if (b.body_) return;
    SceneObject& o = b.object();
    Vec3 p = o.position();
    b2BodyDef def;
    def.type = b.kind == BodyKind::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = {p.x, p.y};
    def.angle = worldZDegrees(o) * DEG_TO_RAD;
    def.fixedRotation = b.freezeRotation;
    def.gravityScale = b.gravityScale;
    def.linearDamping = b.drag;
    def.allowSleep = false;
    def.enabled = o.activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body_ = b2w.CreateBody(&def);
    b.seenVersion_ = chainVersion(o);
    b.lastPos_ = b.prevPos_ = b.shownPos_ = {p.x, p.y};
    b.lastAngle_ = b.prevAngle_ = def.angle;
    b.shownZ_ = worldZDegrees(o);
    b.applyMass();
    b.index_ = bodies.size();
    bodies.push_back(&b);
}

bool Physics::Impl::shape(const Collider& c, b2PolygonShape& polygon, b2CircleShape& circle,
                          const b2Shape*& out) const {
    const SceneObject& o = c.object();
    const SceneObject* bodyObject = bodyObjectOf(c, c.owner_);
    // Where the collider's object sits in the body's frame.
    b2Vec2 origin{0.f, 0.f};
    float turn = 0.f;
    if (bodyObject != &o) {
        Vec3 d = o.position() - bodyObject->position();
        float bodyAngle = worldZDegrees(*bodyObject) * DEG_TO_RAD;
        origin = rotate(-bodyAngle, {d.x, d.y});
        turn = worldZDegrees(o) * DEG_TO_RAD - bodyAngle;
    }
    Vec3 s = o.lossyScale();
    ColliderOutline line;
    c.outline(line);
    if (line.circle) {
        circle.m_p = origin + rotate(turn, {line.center.x * s.x, line.center.y * s.y});
        circle.m_radius = line.radius * std::fmax(std::fabs(s.x), std::fabs(s.y));
        out = &circle;
        return std::isfinite(circle.m_radius) && circle.m_radius > 0.f;
    }
    std::array<Vec2, MAX_POLYGON_POINTS> pts{};
    std::array<b2Vec2, MAX_POLYGON_POINTS> b2pts{};
    for (int i = 0; i < line.count; ++i) {
        b2pts[i] = origin + rotate(turn, {line.points[i].x * s.x, line.points[i].y * s.y});
        pts[i] = {b2pts[i].x, b2pts[i].y};
    }
    out = &polygon;
    if (polygonProblem(std::span<const Vec2>(pts.data(), line.count))) return false;
    polygon.Set(b2pts.data(), line.count);
    return true;
}

void Physics::Impl::attach(Collider& c, Body* owner) {
    SceneObject& o = c.object();
    c.owner_ = owner;
    b2Body* host;
    if (owner) {
        host = owner->body_;
    } else {
        Vec3 p = o.position();
        b2BodyDef def;
        def.position = {p.x, p.y};
        def.angle = worldZDegrees(o) * DEG_TO_RAD;
        host = c.ownBody_ = b2w.CreateBody(&def);
    }
    c.seenVersion_ = chainVersion(o);
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* s = nullptr;
    c.collapsed_ = !shape(c, polygon, circle, s);
    // A collapsed polygon keeps a small box until it has an area again.
    if (c.collapsed_ && s == &polygon) polygon.SetAsBox(0.01f, 0.01f);
    if (c.collapsed_ && s == &circle) circle.m_radius = 0.01f;
    c.meets_ = c.enabled_ && o.activeInHierarchy() && !c.collapsed_;
    b2FixtureDef def;
    def.shape = s;
    def.density = 1.f;
    def.isSensor = c.isTrigger;
    def.filter = filterFor(c, c.meets_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = host->CreateFixture(&def);
    c.shapeScale_ = o.lossyScale();
    c.shapeVersion_ = relativeVersion(o, bodyObjectOf(c, owner));
    if (owner) owner->applyMass();
}

void Physics::Impl::detach(Collider& c) {
    if (!c.fixture_) return;
    kinematic.forget(c.fixture_);
    if (c.ownBody_) {
        b2w.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.owner_ && c.owner_->body_) {
        c.owner_->body_->DestroyFixture(c.fixture_);
        c.owner_->applyMass();
    }
    c.fixture_ = nullptr;
    c.owner_ = nullptr;
}

void Physics::Impl::reshape(Collider& c) {
    SceneObject& o = c.object();
    c.shapeScale_ = o.lossyScale();
    c.shapeVersion_ = relativeVersion(o, bodyObjectOf(c, c.owner_));
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* s = nullptr;
    c.collapsed_ = !shape(c, polygon, circle, s);
    if (c.collapsed_) return;
    // In place, so contacts that go on overlapping raise no new entry.
    b2Shape* live = c.fixture_->GetShape();
    if (s == &circle)
        *static_cast<b2CircleShape*>(live) = circle;
    else
        *static_cast<b2PolygonShape*>(live) = polygon;
    b2Body* host = c.fixture_->GetBody();
    host->SetTransform(host->GetPosition(), host->GetAngle());  // refreshes the broad-phase boxes
    if (c.owner_) c.owner_->applyMass();
}

void Physics::Impl::setMeets(Collider& c, bool meets) {
    c.meets_ = meets;
    c.fixture_->SetFilterData(filterFor(c, meets));
}

void Physics::Impl::syncCollider(Collider& c) {
    if (!c.fixture_) return;
    SceneObject& o = c.object();
    // Every move or scale change by code shows in the versions up the tree.
    if (uint32_t v = chainVersion(o); v != c.seenVersion_) {
        c.seenVersion_ = v;
        if (o.lossyScale() != c.shapeScale_ || relativeVersion(o, bodyObjectOf(c, c.owner_)) != c.shapeVersion_)
            reshape(c);
        if (c.ownBody_) {
            Vec3 p = o.position();
            c.ownBody_->SetTransform({p.x, p.y}, worldZDegrees(o) * DEG_TO_RAD);
        }
    }
    bool meets = c.enabled_ && o.activeInHierarchy() && !c.collapsed_;
    if (meets != c.meets_) setMeets(c, meets);
}

void Physics::Impl::syncBody(Body& b) {
    b2Body* body = b.body_;
    SceneObject& o = b.object();
    bool active = o.activeInHierarchy();
    if (body->IsEnabled() != active) body->SetEnabled(active);
    if (!active) return;
    // Settings written as fields take effect here too.
    b2BodyType type = b.kind == BodyKind::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    if (body->GetType() != type) b.setKind(b.kind);
    if (body->IsFixedRotation() != b.freezeRotation) b.setFreezeRotation(b.freezeRotation);
    if (body->GetGravityScale() != b.gravityScale) body->SetGravityScale(b.gravityScale);
    if (body->GetLinearDamping() != b.drag) body->SetLinearDamping(b.drag);
    if (type == b2_dynamicBody && b.mass > 0.f && body->GetMass() != b.mass) b.applyMass();

    uint32_t v = chainVersion(o);
    if (v != b.seenVersion_) {
        b.seenVersion_ = v;
        // Only what code changed is a move: a shown (interpolated) position or
        // angle left as it was must not drag the body back to it.
        Vec3 p = o.position();
        bool moved = p.x != b.shownPos_.x || p.y != b.shownPos_.y;
        bool turned = worldZDegrees(o) != b.shownZ_;
        b2Vec2 at = moved ? b2Vec2{p.x, p.y} : body->GetPosition();
        float angle = turned ? worldZDegrees(o) * DEG_TO_RAD : body->GetAngle();
        body->SetTransform(at, angle);
        if (moved) b.lastPos_ = b.prevPos_ = {at.x, at.y};
        if (turned) b.lastAngle_ = b.prevAngle_ = angle;
        b.shownPos_ = {p.x, p.y};
        b.shownZ_ = worldZDegrees(o);
    }
    if (b.freezeY) {
        b.heldY_ = body->GetPosition().y;
        b2Vec2 vel = body->GetLinearVelocity();
        if (vel.y != 0.f) body->SetLinearVelocity({vel.x, 0.f});
    }
}

void Physics::Impl::afterStep(Body& b) {
    b2Body* body = b.body_;
    if (!body->IsEnabled()) return;
    if (b.freezeY) {
        b2Vec2 p = body->GetPosition();
        if (p.y != b.heldY_) body->SetTransform({p.x, b.heldY_}, body->GetAngle());
        b2Vec2 vel = body->GetLinearVelocity();
        if (vel.y != 0.f) body->SetLinearVelocity({vel.x, 0.f});
    }
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    b.prevPos_ = b.lastPos_;
    b.prevAngle_ = b.lastAngle_;
    if (p.x == b.lastPos_.x && p.y == b.lastPos_.y && angle == b.lastAngle_) return;
    bool turned = angle != b.lastAngle_;
    b.lastPos_ = {p.x, p.y};
    b.lastAngle_ = angle;
    if (!b.interpolate) showPose(b, p, angle, turned);
}

void Physics::Impl::showPose(Body& b, b2Vec2 p, float angle, bool turned) {
    SceneObject& o = b.object();
    Vec3 now = o.position();
    float z = o.eulerAngles().z;
    // A position or angle that code changed since the last push waits to be
    // pushed before the next step; show the physics pose only for the other.
    bool codeChanged = chainVersion(o) != b.seenVersion_;
    bool keepPos = codeChanged && (now.x != b.shownPos_.x || now.y != b.shownPos_.y);
    bool keepZ = codeChanged && worldZDegrees(o) != b.shownZ_;
    // An unchanged angle keeps the object's own degrees, free of round-trip error.
    if (turned && !keepZ) z = angle * RAD_TO_DEG - (o.parent() ? worldZDegrees(*o.parent()) : 0.f);
    Vec3 at = keepPos ? now : Vec3{p.x, p.y, now.z};
    o.setPoseFromPhysics(at, z);
    if (!keepPos) b.shownPos_ = {at.x, at.y};
    if (!keepZ) b.shownZ_ = worldZDegrees(o);
}

}  // namespace platform
