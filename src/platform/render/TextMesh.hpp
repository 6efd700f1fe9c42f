#pragma once
// Text drawn in the world, centred on its object.
#include "platform/core/ComponentType.hpp"

namespace platform {

class TextMesh final : public Component {
public:
    static constexpr const char* TYPE_NAME = "TextMesh";
    static void describe(TypeBuilder<TextMesh>& t) {
        using Self = TextMesh;
        t.setting(RS_FIELD(text))
            .setting(RS_FIELD(color))
            .setting(RS_FIELD(height))
            .setting(RS_FIELD(layer))
            .setting(RS_FIELD(order))
            .setting(RS_FIELD(bold))
            .setting(RS_FIELD(outline));
    }

    std::string text;
    Color color;
    float* fadedAlpha() override { return &color.a; }
    /// Height of a line in world units before the object's scale.
    float height = 0.5f;
    int32_t layer = 10;
    int32_t order = 0;
    bool bold = true;
    /// A dark outline, so the text reads on a light sky as on a dark one.
    bool outline = false;
};

}  // namespace platform
