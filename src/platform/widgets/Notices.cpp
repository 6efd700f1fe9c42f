/*
 * Holds one line and the time it was shown; overlay() checks its age on each call, so it expires
 * without a timer.
 */
#include "platform/widgets/Notices.hpp"

namespace platform {

void Notices::show(std::string text) {
    text_ = std::move(text);
    shownAt_ = Clock::now();
}

std::optional<OverlayContent> Notices::overlay() const {
    if (!shownAt_ || std::chrono::duration<double>(Clock::now() - *shownAt_).count() > SHOW_SECONDS)
        return std::nullopt;
    OverlayContent c;
    c.lines = {text_};
    c.closable = false;
    c.place = OverlayContent::Place::Notice;
    return c;
}

}  // namespace platform
