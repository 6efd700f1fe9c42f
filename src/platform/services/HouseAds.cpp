/*
 * The banner's whole state is one time stamp: show() sets it and overlay() compares it with the
 * clock, so expiry needs no timer and leaves the stamp set.
 */
#include "platform/services/HouseAds.hpp"

namespace platform {

void HouseAds::initialise(const std::string& gameId) { gameId_ = gameId; }

void HouseAds::show() {
    // Showing again while the banner is up restarts its time.
    if (isReady()) shownAt_ = Clock::now();
}

std::optional<OverlayContent> HouseAds::overlay() const {
    if (!shownAt_) return std::nullopt;
    if (std::chrono::duration<double>(Clock::now() - *shownAt_).count() > SHOW_SECONDS) return std::nullopt;
    OverlayContent c;
    c.title = "ROTORSTORM";
    c.lines = {"Thanks for flying! Tell a friend about Rotorstorm.   (Tab closes)"};
    c.place = OverlayContent::Place::Banner;
    return c;
}

}  // namespace platform
