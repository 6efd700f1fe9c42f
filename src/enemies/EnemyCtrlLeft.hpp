#pragma once
#include "platform/core/ComponentType.hpp"
#include "platform/physics/Body.hpp"

namespace enemies {

/// An enemy that waits hidden until an activation zone wakes it, then coasts
/// left on a single push, optionally firing; keeps the enemy tally.
class EnemyCtrlLeft final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<EnemyCtrlLeft>& t);

    /// The craft, as last found by FindChopper.
    platform::ObjectRef thisChopper;
    float sped = 0.f;
    bool cnFly = false;
    float fndChpperTmr = 0.f;
    bool isUpDownMve = false;
    platform::ObjectRef freSpnPos;
    bool isFre = false;
    platform::PrefabRef Prf_Bult;
    platform::PrefabRef Prf_Bult0;
    bool isDbleFre = false;

    void start() override;
    void frame() override;
    void triggerEnter(platform::SceneObject& other) override;

    void FindChopper();
    void AllwFly();

private:
    void fire();

    platform::CompRef<platform::Body> rb;
    float freTmr = 0.f;
    float nxtFreTme = 0.f;
};

}  // namespace enemies
