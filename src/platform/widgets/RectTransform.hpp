#pragma once
// Where a widget sits: an anchor point on its parent rectangle (0..1, y up),
// an offset from it in reference pixels, a size and a pivot.
#include "platform/core/ComponentType.hpp"

namespace platform {

class RectTransform final : public Component {
public:
    static constexpr const char* TYPE_NAME = "RectTransform";
    static void describe(TypeBuilder<RectTransform>& t) {
        using Self = RectTransform;
        t.setting(RS_FIELD(anchor)).setting(RS_FIELD(offset)).setting(RS_FIELD(size)).setting(RS_FIELD(pivot));
    }
    Vec3 anchor{0.5f, 0.5f, 0.f};
    /// Reference pixels (1280x720 canvas), y up.
    Vec3 offset{};
    Vec3 size{100.f, 100.f, 0.f};
    Vec3 pivot{0.5f, 0.5f, 0.f};
};

}  // namespace platform
