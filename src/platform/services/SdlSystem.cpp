/*
 * Passes checked addresses to SDL, where 0 means success.
 */
#include "platform/services/SdlSystem.hpp"

#include <SDL.h>

namespace platform {

bool SdlSystem::openUrl(const std::string& url) {
    if (!isSafeHttpsUrl(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
