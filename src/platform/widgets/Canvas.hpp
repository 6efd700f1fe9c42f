#pragma once
// Root of a widget tree, laid out on a 1280x720 reference and scaled to the window.
#include "platform/core/ComponentType.hpp"

namespace platform {

class Canvas final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Canvas";
    static constexpr float REFERENCE_WIDTH = 1280.f;
    static constexpr float REFERENCE_HEIGHT = 720.f;
    static void describe(TypeBuilder<Canvas>& t) {
        using Self = Canvas;
        t.setting(RS_FIELD(order));
    }
    /// Canvases draw in this order, higher on top.
    int32_t order = 0;
};

}  // namespace platform
