#pragma once
// Fades its object out and, on a splash, back in.
#include "platform/core/ComponentType.hpp"

namespace effects {

class MyFaScript final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<MyFaScript>& t);

    /// Seconds of each fade.
    float disappearTime = 0.f;
    /// Seconds before the fade-out starts.
    float dly = 0.f;
    /// Fade back in, 5 seconds after start.
    bool isSplsh = false;

    void start() override;
};

}  // namespace effects
