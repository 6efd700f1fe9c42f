#pragma once
// A widget picture filling its rectangle.
#include "platform/core/ComponentType.hpp"

namespace platform {

class Image final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Image";
    static void describe(TypeBuilder<Image>& t) {
        using Self = Image;
        t.setting(RS_FIELD(sprite)).setting(RS_FIELD(color));
    }
    /// Empty: a plain rectangle of `color`.
    SpriteRef sprite;
    Color color;
    float* fadedAlpha() override { return &color.a; }
};

}  // namespace platform
