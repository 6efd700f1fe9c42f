/*
 * Brings up SDL video, then a window, then a renderer, and takes them down in reverse.
 * Construction stops at the first step that fails and leaves its reason in error_, so a set
 * renderer means that every step worked. Size, icon, fullscreen and vsync calls test the pointers
 * they use, and so do nothing harmful to a display that came up only in part.
 */
#include "platform/render/Display.hpp"

#include <SDL.h>

#include <initializer_list>

namespace platform {

// The headless drivers want no real display. Dummy first: the software
// renderer draws into its window surface without loading EGL, whose drivers
// leak at exit; offscreen is there for builds without dummy.
static bool startVideo(bool headless, std::string& error) {
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
        return false;
    }
    for (const char* driver : {"dummy", "offscreen"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        // Each failing driver overwrites the text, so when both fail the last one tried is
        // reported.
        error = std::string(driver) + ": " + SDL_GetError();
    }
    return false;
}

Display::Display(const Options& options) : headless_(options.headless) {
    if (options.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // SDL reads this hint when a texture is created, so it has to be set before the first one; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (!startVideo(options.headless, error_)) {
        error_ = "no video: " + error_;
        return;
    }
    // From here on the destructor owes SDL a matching quit, even if the window or renderer fails
    // below.
    sdlStarted_ = true;
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                               DEFAULT_HEIGHT, flags);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!options.headless) {
        // Vsync only when asked: the frame-rate target paces the loop.
        Uint32 accel = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, accel);
    }
    // Reached directly when headless, and as the fallback when no accelerated renderer could be
    // made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return;
    }
    // Blending is the resting state: fillRect switches it off for opaque fills and then returns to
    // this mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (options.fullscreen && !options.headless) setFullscreen(true);
}

Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

float Display::pixelRatio() const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    outputSize(ow, oh);
    // A 1280 wide window with 2560 output pixels gives 2; a width of zero gives 1 instead of a
    // division by zero.
    return ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
}

void Display::setIcon(SDL_Surface* icon) {
    if (!icon) return;
    if (window_) SDL_SetWindowIcon(window_, icon);
    // Freed with or without a window, since the caller has handed it over; SDL keeps its own copy
    // for the icon.
    SDL_FreeSurface(icon);
}

void Display::setFullscreen(bool on) {
    if (!window_ || SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    // Changed only after SDL has agreed, so a refused switch leaves the old state reported.
    fullscreen_ = on;
}

void Display::setVsync(bool on) {
    if (renderer_ && !headless_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

}  // namespace platform
