#pragma once
// A background layer that takes a share of the camera's x and jumps ahead by
// whole widths once the camera has run past it, so a few copies cover a stage;
// when the camera goes back, the copies jump back the same way.
#include "platform/core/ComponentType.hpp"

namespace effects {

class ParaScroll final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ParaScroll>& t);

    /// The camera whose x drives the layer.
    platform::ObjectRef camer;
    /// Share of the camera's x the layer takes over: 1 moves with it, 0 stays put.
    float paraFx = 0.f;
    /// Layer widths to jump ahead on a wrap.
    int32_t restLenth = 0;

    void start() override;
    void frame() override;

private:
    float lengt = 0.f;
    float StatPosit = 0.f;
};

}  // namespace effects
