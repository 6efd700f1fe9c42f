#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/KeptRuns.hpp"

namespace platform {

/// An https:// address without spaces or control characters: the only kind opened.
bool isSafeHttpsUrl(const std::string& url);

/// The operating system: web pages and quitting; and the app's kept replays.
class System {
public:
    virtual ~System() = default;
    /// Opens an https:// address in the browser; anything else is refused (returns false).
    virtual bool openUrl(const std::string& url) = 0;
    /// Asks the app to quit at the end of the frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    /// The runs kept as replays, newest first (the REPLAYS screen).
    virtual std::vector<KeptRun> keptRuns() const = 0;
    /// Asks the app to show the replay `file` once this frame ends, then the title again.
    virtual void watchReplay(const std::string& file) = 0;
    virtual std::optional<std::string> replayAsked() const = 0;
};

}  // namespace platform
