#pragma once
// A 2D physics body on Box2D. Dynamic bodies fall with world gravity times
// their gravity scale; kinematic ones move only by velocity or by code.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ComponentType.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/PhysicsAmount.hpp"

class b2Body;

namespace platform {

enum class BodyKind : uint8_t { Dynamic, Kinematic };
template <>
struct EnumNames<BodyKind> {
    static constexpr std::array<std::pair<const char*, BodyKind>, 2> values{
        {{"dynamic", BodyKind::Dynamic}, {"kinematic", BodyKind::Kinematic}}};
};

/// The axes a body holds, as the dump lists them.
struct BodyConstraints {
    bool freezeY = false, freezeRotation = false;
};
RS_DECLARE_CODEC(BodyConstraints);

class Body final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Body";
    static void describe(TypeBuilder<Body>& t);

    // Settings (scene data). A field written at run time takes effect before
    // the next step; the calls below apply theirs at once.
    BodyKind kind = BodyKind::Dynamic;
    PositiveAmount mass = 1.f;     ///< kilograms, set directly (not from density)
    float gravityScale = 1.f;      ///< times world gravity (0, -9.81)
    NonNegativeAmount drag = 0.f;  ///< linear damping
    bool freezeY = false;          ///< hold the vertical position
    bool freezeRotation = false;   ///< Box2D fixed rotation
    bool interpolate = false;      ///< show the pose between the last two steps

    /// Units per second.
    Vec2 velocity() const;
    /// Degrees per second about z.
    float angularVelocity() const;
    /// The held axes, shown by setting name: ["freezeY", "freezeRotation"]; none is [].
    BodyConstraints constraints() const { return {freezeY, freezeRotation}; }
    bool kinematic() const { return kind == BodyKind::Kinematic; }
    /// Units per second; integrated by the next step.
    void setVelocity(Vec2 v);
    void setGravityScale(float s);
    void setFreezeY(bool on) { freezeY = on; }
    void setFreezeRotation(bool on);
    void setKind(BodyKind k);
    /// Adds a force (newtons) at the centre for the next step only; several
    /// pushes before one step add up.
    void push(Vec2 force);

    void awake() override;
    void onDestroy() override;

    b2Body* b2() const { return body_; }

private:
    friend class Physics;
    /// Mass as set, rotational inertia from the colliders' shapes.
    void applyMass();

    b2Body* body_ = nullptr;
    uint32_t seenVersion_ = 0;  // pose version Box2D last agreed with
    Vec2 lastPos_{};            // Box2D pose after the latest step
    float lastAngle_ = 0.f;     // radians
    Vec2 prevPos_{};            // and after the step before (interpolation)
    float prevAngle_ = 0.f;
    float heldY_ = 0.f;   // freezeY: the height before the step
    Vec2 shownPos_{};     // the pose the adapter last wrote into the transform
    float shownZ_ = 0.f;  // degrees about z, in the world
    std::size_t index_ = SIZE_MAX;
};

}  // namespace platform
