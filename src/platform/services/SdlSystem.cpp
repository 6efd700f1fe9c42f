#include "platform/services/SdlSystem.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

#if defined(__linux__)
// SDL hands the address to xdg-open from a child of a child, so a machine
// without it reports success: look for it first.
static bool haveOpener() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
}
#else
static bool haveOpener() { return true; }
#endif

bool SdlSystem::openUrl(const std::string& url) {
    if (!isSafeHttpsUrl(url) || !haveOpener()) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
