#pragma once
// Leaves a trail of faint, tinted puffs that fade out within a quarter second.
#include "platform/core/ComponentType.hpp"

namespace effects {

class TrailEffect final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<TrailEffect>& t);

    /// One puff; it must carry a sprite view.
    platform::PrefabRef Prf_TrailObject;
    /// The three tints a puff can take, each as likely.
    platform::Color color0, color1, color2;
    /// Seconds; each interval between puffs is drawn from this range, both ends included.
    float minSpnTme = 0.f;
    float maxSpnTme = 0.f;

    void start() override;
    void frame() override;

    void SpnTrl();

private:
    float spnTmr = 0.f;
    float nxtSpn = 0.f;
    platform::ObjectRef thisTrailObject;
    float randomInitialOpaqueAmount = 0.f;
    float fadeTime = 0.f;
    int32_t randomColorSelector = 0;
    platform::Color thisColor;
};

}  // namespace effects
