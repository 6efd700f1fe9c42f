#pragma once
#include "platform/core/ComponentType.hpp"
#include "platform/physics/Body.hpp"

namespace enemies {

/// Makes a bonus item float left in an up-and-down zigzag once an activation
/// zone wakes it.
class BnsFly final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<BnsFly>& t);

    float sped = 0.f;

    void start() override;
    void frame() override;
    void triggerEnter(platform::SceneObject& other) override;

    /// Stops the item and pushes it the other way.
    void CgeDirect();

private:
    platform::CompRef<platform::Body> rigBdy;
    float CgDirecTmr = 0.f;
    bool isLve = false;
    bool isMvgUp = false;
};

}  // namespace enemies
