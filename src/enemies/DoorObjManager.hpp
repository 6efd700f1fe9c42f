#pragma once
#include "platform/core/ComponentType.hpp"

namespace enemies {

/// A door's barrier: a player shot or the craft bursts it open, sliding the
/// leaves apart and clearing the way. Solid or trigger, shot or craft: any
/// meeting counts, so the craft's trigger outline rams it like a solid one.
class DoorObjManager final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<DoorObjManager>& t);

    platform::ObjectRef tpDoor;
    platform::ObjectRef bmDoor;
    platform::PrefabRef Explo_Yellow;
    /// Seconds the leaves take to slide open.
    float mveTme = 0.f;
    platform::PrefabRef SFX_DrOpen;

    void collisionEnter(platform::SceneObject& other) override { burst(other); }
    void triggerEnter(platform::SceneObject& other) override { burst(other); }

private:
    void burst(platform::SceneObject& other);
};

}  // namespace enemies
