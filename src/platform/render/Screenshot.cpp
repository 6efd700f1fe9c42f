#include "platform/render/Screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <ctime>
#include <string>

#include "platform/core/Files.hpp"

namespace platform {

namespace {

// SDL_image writes the PNG into memory, so the file goes through the atomic
// writer: a full disk is an error, never an empty file and exit status 0.
struct PngBytes {
    std::string bytes;
    std::size_t at = 0;
};

Sint64 SDLCALL bytesSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<PngBytes*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 SDLCALL bytesSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* png = static_cast<PngBytes*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(png->at)
                                          : static_cast<Sint64>(png->bytes.size());
    if (base + offset < 0) return -1;
    png->at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(png->at);
}

size_t SDLCALL bytesRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL bytesWrite(SDL_RWops* rw, const void* from, size_t size, size_t count) {
    auto* png = static_cast<PngBytes*>(rw->hidden.unknown.data1);
    std::size_t n = size * count;
    if (png->bytes.size() < png->at + n) png->bytes.resize(png->at + n);
    std::memcpy(png->bytes.data() + png->at, from, n);
    png->at += n;
    return count;
}

int SDLCALL bytesClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encodePng(SDL_Surface* shot, std::string& bytes, std::string& error) {
    PngBytes png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->size = bytesSize;
    rw->seek = bytesSeek;
    rw->read = bytesRead;
    rw->write = bytesWrite;
    rw->close = bytesClose;
    rw->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(shot, rw, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    bytes = std::move(png.bytes);
    return true;
}

}  // namespace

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
    if (!ok) error = SDL_GetError();
    // Some back buffers carry no alpha; a screenshot is always opaque.
    for (int y = 0; ok && y < h; ++y) {
        auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch;
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    if (ok && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string bytes;
    ok = ok && encodePng(shot, bytes, error);
    SDL_FreeSurface(shot);
    return ok && writeFileAtomically(file, bytes, error);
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
