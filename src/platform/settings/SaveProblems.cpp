/*
 * Counts failed writes and tells each new message on stderr and in a panel. failed() fills the
 * shared state, overlay() offers it as long as shown_ is set, and closeOverlay() hides it without
 * touching the count. One mutex guards these calls, since failures arrive from other threads.
 */
#include "platform/settings/SaveProblems.hpp"

#include <cstdio>

namespace platform {

SaveProblems::~SaveProblems() {
    if (failures_ > 1) std::fprintf(stderr, "%s (%zu writes failed)\n", message_.c_str(), failures_);
}

// The panel holds about 34 characters a line: a long path keeps its end.
static std::string fitLine(const std::string& s) {
    constexpr std::size_t WIDTH = 34;
    if (s.size() <= WIDTH) return s;
    // 40 bytes start at 9: 31 kept plus three dots make 34. The loop then skips UTF-8 continuation
    // bytes, so the cut never starts inside a character.
    std::size_t from = s.size() - (WIDTH - 3);
    while (from < s.size() && (static_cast<unsigned char>(s[from]) & 0xC0) == 0x80) ++from;
    return "..." + s.substr(from);
}

void SaveProblems::failed(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string message = "cannot save in " + dir.string() + ": " + why;
    std::lock_guard lock(mutex_);
    ++failures_;
    // Compared with the last message only; a repeat does not reopen a closed panel.
    if (message == message_) return;
    message_ = message;
    dir_ = dir.string();
    why_ = why;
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
    c.title = "CANNOT SAVE";
    c.lines = {fitLine(dir_), fitLine(why_)};
    c.small = true;
    return c;
}

void SaveProblems::closeOverlay() {
    std::lock_guard lock(mutex_);
    shown_ = false;
}

}  // namespace platform
