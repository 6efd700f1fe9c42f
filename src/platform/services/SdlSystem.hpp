#pragma once
// The real operating system: the browser through SDL, quitting through the loop.
#include "platform/services/System.hpp"

namespace platform {

class SdlSystem final : public System {
public:
    /// Only https:// addresses without spaces or control characters.
    bool openUrl(const std::string& url) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

private:
    bool quit_ = false;
};

}  // namespace platform
