#pragma once
#include "platform/core/ComponentType.hpp"

namespace enemies {

/// An enemy shot launched by direction flags; every set flag adds its push.
/// Removed by a wall, solid or trigger.
class EnmyFre final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<EnmyFre>& t);

    float spd = 0.f;
    bool Fre_UL = false;
    bool Fre_UR = false;
    bool Fre_DL = false;
    bool Fre_DR = false;
    bool Fre_UP = false;
    bool Fre_L = false;
    bool Fre_Enemy4_UL = false;
    bool Fre_Enemy4_DL = false;

    void start() override;
    void collisionEnter(platform::SceneObject& other) override;
    void triggerEnter(platform::SceneObject& other) override;
};

}  // namespace enemies
