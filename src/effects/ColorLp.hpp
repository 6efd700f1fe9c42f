#pragma once
// Pulses a widget, sprite or text between two colours on the game clock, so
// every pulsing object of a scene is in step.
#include "platform/core/ComponentType.hpp"

namespace effects {

class ColorLp final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ColorLp>& t);

    /// The two ends of the pulse.
    platform::Color col0, col1;
    /// Set: the colour goes to the sprite view (or only the text mesh); clear: to the image.
    bool isNotUI = false;
    /// Set: the object carries a text mesh that takes the colour too.
    bool isTxtMesh = false;

    void frame() override;

private:
    platform::Color lerpedColor;
};

}  // namespace effects
