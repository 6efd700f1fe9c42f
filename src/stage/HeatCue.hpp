#pragma once
// The HEAT gauge's cue: when it fills, its bar and caption turn red and a
// short buzz sounds; the first time ever, a line says what the gauge is. It
// only reads the gauge (which never limits firing).
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace stage {

class HeatCue final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<HeatCue>& t);

    platform::CompRef<platform::Slider> thsSlder;
    platform::CompRef<platform::TextLabel> TEXT_Caption;
    /// Shown for a few seconds the first time the gauge fills.
    platform::ObjectRef explain;
    platform::PrefabRef SFX_Overheat;

    /// The share of the gauge at which it counts as full, and below which it has cooled.
    static constexpr float FULL = 0.98f, COOLED = 0.7f;
    static constexpr double EXPLAIN_SECONDS = 5.0;
    static constexpr platform::Color HOT{1.f, 0.3f, 0.25f, 1.f};

    void start() override;
    void frame() override;

private:
    void setHot(bool hot);
    bool hot_ = false;
    double explaining_ = -1.0;  // seconds shown, negative while hidden
    platform::Color fill_, caption_;
};

}  // namespace stage
