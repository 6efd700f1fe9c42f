#pragma once
// Player data that could not be written (a read-only or full data folder):
// told once, on the terminal and in a small panel, and the game plays on.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/widgets/Overlay.hpp"

namespace platform {

class SaveProblems final : public OverlaySource {
public:
    SaveProblems() = default;
    /// Prints how many writes failed in all, when more than the one told.
    ~SaveProblems() override;

    /// A write of `file` failed because of `why`. The first failure, and one
    /// for a new reason, prints "cannot save in DIR: why" and opens the panel;
    /// repeats are only counted. Any thread.
    void failed(const std::filesystem::path& file, const std::string& why);
    std::size_t failures() const;

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override;

private:
    mutable std::mutex mutex_;
    std::string message_;  // the last one told
    std::string dir_, why_;
    std::size_t failures_ = 0;
    bool shown_ = false;
};

}  // namespace platform
