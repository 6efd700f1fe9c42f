/*
 * Keeps the latest save failure and a count behind one mutex: failed() fills them, overlay() shows
 * the message until closeOverlay() hides it.
 */
#include "platform/services/SaveProblems.hpp"

#include <cstdio>

namespace platform {

SaveProblems::~SaveProblems() {
    // failed() has already printed a lone failure, so the total is added from two on.
    if (failures_ > 1) std::fprintf(stderr, "%s (%zu writes failed)\n", message_.c_str(), failures_);
}

void SaveProblems::failed(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string message = "cannot save in " + dir.string() + ": " + why;
    std::lock_guard lock(mutex_);
    ++failures_;
    // The same folder and reason again only raises the count, so a closed overlay stays closed
    // until the message differs.
    if (message == message_) return;
    message_ = message;
    shown_ = true;
    std::fprintf(stderr, "%s\n", message.c_str());
}

std::size_t SaveProblems::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

std::optional<OverlayContent> SaveProblems::overlay() const {
    std::lock_guard lock(mutex_);
    if (!shown_) return std::nullopt;
    OverlayContent c;
    c.title = "NOT SAVED";
    c.lines = {message_, "Play goes on; scores count for this run only."};
    c.small = true;
    return c;
}

void SaveProblems::closeOverlay() {
    std::lock_guard lock(mutex_);
    shown_ = false;
}

}  // namespace platform
