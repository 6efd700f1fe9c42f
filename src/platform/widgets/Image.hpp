#pragma once
// A widget picture filling its rectangle.
#include "platform/core/ComponentType.hpp"
#include "platform/core/Translucent.hpp"

namespace platform {

class Image final : public Component, public Translucent {
public:
    static constexpr const char* TYPE_NAME = "Image";
    static void describe(TypeBuilder<Image>& t) {
        using Self = Image;
        t.setting(RS_FIELD(sprite)).setting(RS_FIELD(color));
    }
    /// Empty: a plain rectangle of `color`.
    SpriteRef sprite;
    Color color;
    float& alpha() override { return color.a; }
};

}  // namespace platform
