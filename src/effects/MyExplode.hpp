#pragma once
// Cycles the object's sprite through four frames without end.
#include "platform/core/ComponentType.hpp"

namespace effects {

class MyExplode final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<MyExplode>& t);

    /// The frames in showing order.
    platform::SpriteRef spr_0, spr_1, spr_2, spr_3;
    /// Seconds each frame is shown.
    float sprChgeTme = 0.f;

    void start() override;

    void Sprit_0();
    void Sprit_1();
    void Sprit_2();
    void Sprit_3();

private:
    void show(const platform::SpriteRef& sprite);
};

}  // namespace effects
