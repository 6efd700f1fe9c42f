#pragma once
#include "platform/core/ComponentType.hpp"
#include "platform/physics/Body.hpp"

namespace enemies {

/// An enemy shot launched by direction flags whose picture turns to its heading.
/// Only a trigger contact with a wall removes it.
class EnmyFre_New final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<EnmyFre_New>& t);

    bool Fre_L = false;
    bool Fre_U = false;
    bool Fre_UL = false;
    bool isEnmy4_UL = false;
    bool isEnmy4_DL = false;
    float freFce = 0.f;

    void start() override;
    void triggerEnter(platform::SceneObject& other) override;

private:
    platform::CompRef<platform::Body> rigBdy;
};

}  // namespace enemies
