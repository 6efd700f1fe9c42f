#pragma once
// The real operating system: the browser through SDL, quitting through the loop.
#include <memory>

#include "platform/services/System.hpp"

namespace platform {

class SdlSystem final : public System {
public:
    /// `kept`: the list the app keeps of its replays.
    explicit SdlSystem(std::shared_ptr<const KeptRuns> kept) : kept_(std::move(kept)) {}
    /// Only https:// addresses without spaces or control characters.
    bool openUrl(const std::string& url) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    std::vector<KeptRun> keptRuns() const override { return kept_->get(); }
    void watchReplay(const std::string& file) override { watch_ = file; }
    std::optional<std::string> replayAsked() const override { return watch_; }

private:
    bool quit_ = false;
    std::shared_ptr<const KeptRuns> kept_;
    std::optional<std::string> watch_;
};

}  // namespace platform
