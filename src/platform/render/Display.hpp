#pragma once
// The window and its SDL renderer. Headless runs use the dummy video driver
// (or offscreen where dummy is missing) and a software renderer. Windowed
// runs take the GPU's accelerated renderer unless OpenGL turns out to be a
// software rasteriser (llvmpipe and the like): then SDL's software renderer,
// drawing straight into the window's framebuffer, is faster on one core
// than the rasteriser on all of them.
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class Display {
public:
    /// Which renderer a window gets.
    enum class Kind { Auto, Software, Gpu };
    struct Options {
        bool headless = false;
        Kind kind = Kind::Auto;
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
    /// Which renderer draws and why, in a line for the log.
    const std::string& choice() const { return choice_; }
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
    /// Replaces the renderer with one of `kind` (windowed only): everything
    /// made with the old one must be let go first. False when none opens.
    bool setKind(Kind kind);
    Kind kind() const { return kind_; }
    /// The screen's refresh rate in frames a second (60 when it does not say).
    int refreshRate() const;

private:
    /// The renderer for a window, as `kind` asks; sets choice_.
    void openRenderer(Kind kind, bool vsync);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
    std::string choice_;
    bool fullscreen_ = false;
    bool headless_ = false;
    bool vsync_ = false;
    Kind kind_ = Kind::Auto;
    bool sdlStarted_ = false;
};

}  // namespace platform
