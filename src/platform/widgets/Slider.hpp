#pragma once
// A value within a range, drawn as a bar; the player can drag an interactive one.
#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.hpp"

namespace platform {

class Slider final : public Component {
public:
    static constexpr const char* TYPE_NAME = "Slider";
    static void describe(TypeBuilder<Slider>& t) {
        using Self = Slider;
        t.setting(RS_FIELD(minValue))
            .setting(RS_FIELD(maxValue))
            .setting("value", &Self::value_)
            .setting(RS_FIELD(wholeNumbers))
            .setting(RS_FIELD(interactable))
            .setting(RS_FIELD(fillColor))
            .setting(RS_FIELD(backColor))
            .setting(RS_FIELD(onValueChanged));
    }

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = false;
    Color fillColor{0.95f, 0.75f, 0.2f, 1.f};
    Color backColor{0.f, 0.f, 0.f, 0.45f};
    /// Called whenever the value changes, by code or by the player.
    std::vector<OpBinding> onValueChanged;

    float value() const { return value_; }
    /// Keeps the value within [minValue, maxValue] (rounded if whole numbers);
    /// calls onValueChanged when it changed.
    void setValue(float v) {
        float c = clampValue(v);
        if (c == value_) return;
        value_ = c;
        for (auto& b : onValueChanged) b.invoke();
    }
    /// 0..1 along the bar.
    float fraction() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f; }
    void awake() override { value_ = clampValue(value_); }

private:
    float clampValue(float v) const {
        if (std::isnan(v)) v = minValue;
        if (wholeNumbers) v = std::nearbyint(v);
        return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    }
    float value_ = 0.f;
};

}  // namespace platform
