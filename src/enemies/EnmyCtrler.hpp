#pragma once
#include <cstdint>

#include "platform/core/ComponentType.hpp"
#include "platform/physics/Body.hpp"

namespace enemies {

/// An enemy roaming a fenced area in eight headings, turned back by the fences.
class EnmyCtrler final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<EnmyCtrler>& t);

    platform::SpriteRef Enemy_L;
    platform::SpriteRef Enemy_R;
    float spd = 0.f;

    void start() override;
    void frame() override;
    void lateFrame() override;
    void collisionEnter(platform::SceneObject& other) override;

    /// Picks one of the eight headings at random.
    void Mvement();

private:
    platform::CompRef<platform::Body> rb;
    int32_t rndMvement = 0;
    platform::Vec2 curVect;
    float cgeDircTmr = 0.f;
    float nxtCgeDirc = 0.f;
};

}  // namespace enemies
