#pragma once
// The 2D picture of an object.
#include "platform/core/ComponentType.hpp"

namespace platform {

class SpriteView final : public Component {
public:
    static constexpr const char* TYPE_NAME = "SpriteView";
    static void describe(TypeBuilder<SpriteView>& t) {
        using Self = SpriteView;
        t.setting(RS_FIELD(sprite))
            .setting(RS_FIELD(color))
            .setting(RS_FIELD(shown))
            .setting(RS_FIELD(size))
            .setting(RS_FIELD(offset))
            .setting(RS_FIELD(layer))
            .setting(RS_FIELD(order))
            .setting(RS_FIELD(flipX))
            .setting(RS_FIELD(flipY));
    }

    SpriteRef sprite;
    Color color;
    float* fadedAlpha() override { return &color.a; }
    /// Hiding a sprite view only stops drawing it; the object keeps running.
    bool shown = true;
    /// Width and height in world units before the object's scale.
    Vec3 size{1.f, 1.f, 0.f};
    /// Centre relative to the object, world units.
    Vec3 offset{};
    /// Sorting layer, then order within it; higher draws on top.
    int32_t layer = 0;
    int32_t order = 0;
    bool flipX = false;
    bool flipY = false;

    struct Bounds {
        Vec3 centre, extents;  ///< world units; extents are half sizes
    };
    /// World-space box the picture covers (rotation ignored).
    Bounds bounds() const {
        Vec3 s = object().lossyScale();
        return {object().position() + offset.scaled(s),
                Vec3{size.x * std::fabs(s.x), size.y * std::fabs(s.y), 0.f} * 0.5f};
    }
};

}  // namespace platform
