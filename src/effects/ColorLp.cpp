/*
 * Recomputes the colour each frame from the game clock alone, keeping no phase of its own, and
 * hands it to whichever of the image, text mesh or sprite view the two flags select. A missing
 * target is skipped.
 */
#include "effects/ColorLp.hpp"

#include <cmath>

#include "platform/core/FrameClock.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/widgets/Image.hpp"

namespace effects {

void ColorLp::describe(platform::TypeBuilder<ColorLp>& t) {
    using Self = ColorLp;
    t.setting(RS_FIELD(col0))
        .setting(RS_FIELD(col1))
        .setting(RS_FIELD(isNotUI))
        .setting(RS_FIELD(isTxtMesh))
        .shows(RS_FIELD(lerpedColor));
}

void ColorLp::frame() {
    // Ping-pong of length 1: up during the first second of every two, down in the second.
    double clock = time().clock();
    // At clock 3.25 the remainder is 1.25, its distance from 1 is 0.25, and t is 0.75 on the way
    // down. The remainder is taken in double, before narrowing to float.
    float t = static_cast<float>(1.0 - std::fabs(std::fmod(clock, 2.0) - 1.0));
    lerpedColor = platform::Color::lerp(col0, col1, t);

    auto paintImage = [&] {
        if (auto* image = object().get<platform::Image>()) image->color = lerpedColor;
    };
    auto paintMesh = [&] {
        if (auto* mesh = object().get<platform::TextMesh>()) mesh->color = lerpedColor;
    };
    if (!isNotUI) {
        paintImage();
        if (isTxtMesh) paintMesh();
    } else if (isTxtMesh) {
        paintMesh();
    } else if (auto* view = object().get<platform::SpriteView>()) {
        view->color = lerpedColor;
    }
}

}  // namespace effects
