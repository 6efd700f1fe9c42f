#pragma once
// The shipped ad client: a short house banner along the bottom edge, which
// the player can close, gone by itself after a few seconds of real time.
#include <chrono>
#include <string>

#include "platform/services/AdService.hpp"
#include "platform/widgets/Overlay.hpp"

namespace platform {

class HouseAds final : public AdService, public OverlaySource {
public:
    static constexpr double SHOW_SECONDS = 5.0;
    using Clock = std::chrono::steady_clock;

    /// `enabled` false (configuration) never shows a panel.
    explicit HouseAds(bool enabled) : enabled_(enabled) {}

    void initialise(const std::string& gameId) override;
    bool isReady() const override { return enabled_ && !gameId_.empty(); }
    void show() override;

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override { shownAt_.reset(); }

private:
    bool enabled_;
    std::string gameId_;
    std::optional<Clock::time_point> shownAt_;
};

}  // namespace platform
