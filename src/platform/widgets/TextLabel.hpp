#pragma once
// A line of widget text.
#include "platform/core/ComponentType.hpp"

namespace platform {

enum class TextAlign : uint8_t { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<std::pair<const char*, TextAlign>, 3> values{
        {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}};
};

class TextLabel final : public Component {
public:
    static constexpr const char* TYPE_NAME = "TextLabel";
    static void describe(TypeBuilder<TextLabel>& t) {
        using Self = TextLabel;
        t.setting(RS_FIELD(text))
            .setting(RS_FIELD(font))
            .setting(RS_FIELD(fontSize))
            .setting(RS_FIELD(color))
            .setting(RS_FIELD(align))
            .setting(RS_FIELD(outline))
            .setting(RS_FIELD(column));
    }
    std::string text;
    /// A font in assets/fonts (without ".ttf").
    std::string font = "DejaVuSans-Bold";
    /// Reference pixels.
    float fontSize = 32.f;
    Color color;
    float* fadedAlpha() override { return &color.a; }
    TextAlign align = TextAlign::Center;
    /// A dark outline keeps text readable over any background.
    bool outline = true;
    /// Above 0: a text "Caption : value" is drawn in two columns split there
    /// (a share of the label's width), the caption and its colon ending at
    /// it, the value starting after it, so labels one above another line up.
    float column = 0.f;
};

}  // namespace platform
