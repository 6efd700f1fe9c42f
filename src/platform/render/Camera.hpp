#pragma once
// An orthographic camera; the one on the object tagged "MainCamera" draws.
#include "platform/core/ComponentType.hpp"
#include "platform/core/MainCamera.hpp"

namespace platform {

class Camera final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Camera";
    static void describe(TypeBuilder<Camera>& t) {
        using Self = Camera;
        t.setting(RS_FIELD(size)).setting(RS_FIELD(background)).shows(RS_FIELD(shakeOffset));
    }
    /// Half the view height in world units (the view is 10 units tall).
    float size = 5.f;
    Color background{0.05f, 0.07f, 0.12f, 1.f};
    /// Where a shake puts the view now, on top of the object's position.
    Vec3 shakeOffset() const { return object().shakeOffset(); }
};

}  // namespace platform
