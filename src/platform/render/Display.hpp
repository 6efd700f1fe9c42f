#pragma once
// The window and its SDL renderer. Headless runs use the dummy video driver
// (or offscreen where dummy is missing) and a software renderer; windowed runs
// try the GPU first.
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class Display {
public:
    struct Options {
        bool headless = false;
        bool vsync = false;
        bool fullscreen = false;
        std::string title = "Rotorstorm";
    };
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    /// Starts SDL video and opens the window; `ok()` tells whether it worked
    /// and `error()` why not.
    explicit Display(const Options& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    /// Drawable size in pixels (larger than the window size on HiDPI screens).
    void outputSize(int& w, int& h) const;
    /// Output pixels per window coordinate (mouse positions are in window coordinates).
    float pixelRatio() const;

    /// The window's icon (taken over and freed; null is ignored).
    void setIcon(SDL_Surface* icon);

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    /// Waits for the screen's refresh on each present (headless: never).
    void setVsync(bool on);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
    bool fullscreen_ = false;
    bool headless_ = false;
    bool sdlStarted_ = false;
};

}  // namespace platform
