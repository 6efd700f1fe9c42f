#pragma once
#include <string>

namespace platform {

/// An https:// address without spaces or control characters: the only kind opened.
bool isSafeHttpsUrl(const std::string& url);

/// The operating system: web pages and quitting.
class System {
public:
    virtual ~System() = default;
    /// Opens an https:// address in the browser; anything else is refused (returns false).
    virtual bool openUrl(const std::string& url) = 0;
    /// Asks the app to quit at the end of the frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

}  // namespace platform
