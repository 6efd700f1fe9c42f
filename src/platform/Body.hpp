#pragma once
// A 2D physics body on Box2D. Dynamic bodies fall with world gravity times
// their gravity scale; kinematic ones move only by velocity or by code.
#include "platform/ComponentType.hpp"
#include "platform/Math.hpp"

class b2Body;

namespace platform {

enum class BodyKind : uint8_t { Dynamic, Kinematic };
template <>
struct EnumNames<BodyKind> {
    static constexpr std::array<std::pair<const char*, BodyKind>, 2> values{
        {{"dynamic", BodyKind::Dynamic}, {"kinematic", BodyKind::Kinematic}}};
};

class Body final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Body";
    static void describe(TypeBuilder<Body>& t);

    // Settings (scene data). Change them at run time through the calls below.
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1.f;            ///< kilograms, set directly (not from density)
    float gravityScale = 1.f;    ///< times world gravity (0, -9.81)
    float drag = 0.f;            ///< linear damping
    bool freezeY = false;        ///< hold the vertical position
    bool freezeRotation = false; ///< Box2D fixed rotation
    bool interpolate = false;    ///< show the pose between the last two steps

    /// Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void setGravityScale(float s);
    void setFreezeY(bool on);
    void setFreezeRotation(bool on);
    /// Adds a force (newtons) at the centre for the next step only.
    void push(Vec2 force);

    void awake() override;
    void onDestroy() override;

    b2Body* b2() const { return body_; }

private:
    friend class Physics;
    b2Body* body_ = nullptr;
    float heldY_ = 0.f;
};

}  // namespace platform
