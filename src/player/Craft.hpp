#pragma once
// What both craft controllers share: taking hold of the body, the entry
// sequence or respawn hold, the constant rightward flight, steering by gravity
// scale, the death sequence and the goal approach. The controllers add their
// weapons and their own contact tables.
#include "platform/core/ComponentType.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"

namespace player {

class Craft : public platform::Component {
public:
    // settings
    /// On the respawn template: skip the entry sequence, hold the height for 0.1 s.
    bool isRespnChopper = false;
    platform::PrefabRef Explo_ChopperDeth;

    void start() override;
    void physicsStep() override;

    // named operations (scheduled by name)
    /// Starts flight and input; lifts the respawn hold.
    void AllwFly();
    /// Switches the craft's collider on, 2 s after its start.
    void AllwColl();
    /// Raises the stage-clear flag, 2 s after the goal was touched.
    void ShwClrTxt();

    /// Gravity scales for climbing and sinking (world gravity times this).
    static constexpr float CLIMB_SCALE = -12.5f;
    static constexpr float SINK_SCALE = 12.5f;
    /// Horizontal speed, units per second.
    static constexpr float FLIGHT_SPEED = 2.f;

    /// What every craft offers and shows, after its own settings.
    template <class T>
    static void describeFlight(platform::TypeBuilder<T>& t) {
        using Self = Craft;
        t.op(RS_OP(AllwFly))
            .op(RS_OP(AllwColl))
            .op(RS_OP(ShwClrTxt))
            .shows(RS_FIELD(cnFly))
            .shows(RS_FIELD(rigBdy))
            .shows(RS_FIELD(thsCamra))
            .shows(RS_FIELD(GoalPosit));
    }

protected:
    /// The collider that stays off for the first 2 s.
    virtual platform::Collider* collider() const = 0;
    /// The controller's own bomb permission, set at every start.
    virtual void armBomb() = 0;
    /// Tweens started between the move-by and the tilts of the entry sequence.
    virtual void entryExtras() {}

    /// The flying frame's steering: climb, sink or hold height.
    void steer();
    /// Shake, release the controls, explode, flag the respawn, remove the craft.
    void deathSequence();
    /// Stops flight and glides onto the goal marker; the stage clears 2 s later.
    /// `holdHeight` also zeroes the gravity scale (otherwise the last input's stays).
    void approachGoal(bool holdHeight);

    /// World position of a muzzle or bomb point; the craft's own when the point is missing.
    platform::Vec3 pointOf(const platform::ObjectRef& point) const;
    /// Spawns at an object's position, no rotation.
    void spawnAt(const platform::PrefabRef& prefab, const platform::SceneObject& where);

    bool cnFly = false;
    platform::CompRef<platform::Body> rigBdy;
    platform::ObjectRef thsCamra;
    platform::ObjectRef GoalPosit;

private:
    void setGravity(float scale);
    float gravity() const;
};

}  // namespace player
