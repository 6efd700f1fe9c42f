#pragma once
// Short lines the app tells the player on screen for a few seconds of real
// time: where a screenshot went, that the game plays without sound.
#include <chrono>
#include <string>

#include "platform/widgets/Overlay.hpp"

namespace platform {

class Notices final : public OverlaySource {
public:
    static constexpr double SHOW_SECONDS = 4.0;
    using Clock = std::chrono::steady_clock;

    /// Replaces the line shown now, if any.
    void show(std::string text);

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override { shownAt_.reset(); }

private:
    std::string text_;
    std::optional<Clock::time_point> shownAt_;
};

}  // namespace platform
