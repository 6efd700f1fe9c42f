/*
 * Reads the renderer's pixels into a surface, makes them opaque and writes a PNG; a second
 * function finds an unused name from the local time.
 */
#include "platform/render/Screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <ctime>

namespace platform {

bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // ok is carried along instead of returning, so the single free at the end serves success and
    // failure.
    if (!ok) error = SDL_GetError();
    // Some back buffers carry no alpha; a screenshot is always opaque.
    for (int y = 0; ok && y < h; ++y) {
        // Rows lie pitch bytes apart, which may be more than w * 4. RGBA32 puts alpha in the
        // fourth byte, so pixel 2 has it at 2 * 4 + 3 = 11.
        auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch;
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    if (ok && file.has_parent_path()) {
        std::error_code ec;
        // This overload does not throw; a folder that could not be made shows up as a failed save
        // below.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        ok = false;
        error = IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

std::filesystem::path screenshotName(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path p = folder / (std::string("screenshot-") + stamp + ".png");
    // A second shot within the same second gets the ending -2, the next -3.
    for (int n = 2; std::filesystem::exists(p); ++n)
        p = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    return p;
}

}  // namespace platform
