/*
 * Opens SDL video, then a window, then a renderer, and picks between accelerated and software
 * drawing. Each step of the constructor needs the one before it, and a failure leaves the later
 * handles null with the reason in error_. Windowed renderers come from openRenderer, both at the
 * start and when setKind swaps them, while a headless run keeps the software renderer it began
 * with. The destructor undoes whatever was reached.
 */
#include "platform/render/Display.hpp"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>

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
        // SDL reads this hint while video starts, so it has to be set before each attempt.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = std::string(driver) + ": " + SDL_GetError();
    }
    return false;
}

Display::Display(const Options& options) : headless_(options.headless), vsync_(options.vsync), kind_(options.kind) {
    if (options.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (!startVideo(options.headless, error_)) {
        error_ = "no video: " + error_;
        return;
    }
    // From here on the destructor owes SDL a matching quit, even if the window or renderer fails.
    sdlStarted_ = true;
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                               DEFAULT_HEIGHT, flags);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (options.headless) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        choice_ = "software (headless)";
    } else {
        openRenderer(options.kind, options.vsync);
    }
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return;
    }
    // A new renderer fills without blending, which would make translucent fills overwrite what is
    // under them; setKind repeats this for the same reason.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (options.fullscreen && !options.headless) setFullscreen(true);
}

namespace {

// What OpenGL says draws its pixels, when the renderer is an OpenGL one.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Six characters match "opengl" as well as "opengles2". Other backends return an empty name,
    // as they may have no OpenGL context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER = 0x1F01;
    const unsigned char* name = get ? get(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether the machine has a GPU device OpenGL could use. Where it has none,
// OpenGL can only draw on the CPU, and asking it costs as long as opening
// the window.
bool gpuDevice() {
#ifdef __linux__
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidiactl"})
        if (std::filesystem::exists(node, ec)) return true;
    return false;
#else
    return true;
#endif
}

// Looks for a substring because drivers add details around the name. An empty name matches none,
// so a renderer that is not OpenGL passes as a GPU.
bool softwareRasteriser(std::string_view gl) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "lavapipe"})
        if (gl.find(cpu) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// Auto tries acceleration only if a GPU device exists, and drops it again if OpenGL names a CPU
// rasteriser. Gpu skips both tests and keeps whatever accelerated renderer opens. Every other path
// falls through to the software renderer at the end, with choice_ already saying why.
void Display::openRenderer(Kind kind, bool vsync) {
    if (kind == Kind::Auto && !gpuDevice()) {
        choice_ = "software (no GPU device: no /dev/dri, no /dev/nvidiactl)";
    } else if (kind != Kind::Software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (renderer_) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer_, &info);
            const std::string gl = glRendererName(renderer_);
            if (kind == Kind::Gpu || !softwareRasteriser(gl)) {
                choice_ = std::string(info.name) + (gl.empty() ? "" : " on " + gl) +
                          (kind == Kind::Gpu ? " (asked for)" : " (a GPU)");
                return;
            }
            // A window holds one renderer at a time, so this one must go before the software one
            // can be created.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            choice_ = "software (OpenGL draws on the CPU: " + gl + ")";
        } else {
            choice_ = std::string("software (no accelerated renderer: ") + SDL_GetError() + ")";
        }
    } else {
        choice_ = "software (asked for)";
    }
    // Straight into the window's framebuffer: left to itself, SDL would
    // upload the software renderer's pixels through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

// Runs in reverse order of creation, since the renderer draws into the window and both need the
// video subsystem.
Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Falls back to the window's size when the renderer cannot answer; with neither, both stay 0.
void Display::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

float Display::pixelRatio() const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    outputSize(ow, oh);
    // An output 2560 wide in a 1280 wide window gives 2; a zero width gives 1 rather than a
    // division by zero.
    return ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
}

void Display::setIcon(SDL_Surface* icon) {
    if (!icon) return;
    if (window_) SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, and the surface is freed even when there is no window,
    // as the caller has given it up.
    SDL_FreeSurface(icon);
}

void Display::setFullscreen(bool on) {
    // The flag changes only once SDL has switched, so fullscreen() reports the real state after a
    // refusal.
    if (!window_ || SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
}

void Display::setVsync(bool on) {
    // Remembered even when not applied now, because setKind passes it to the next renderer.
    vsync_ = on;
    if (renderer_ && !headless_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

bool Display::setKind(Kind kind) {
    kind_ = kind;
    // Only the wish is recorded here; the existing renderer stays.
    if (headless_ || !window_) return renderer_ != nullptr;
    // Destroying a renderer also destroys its textures, so pointers to them dangle from here on.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    openRenderer(kind, vsync_);
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

int Display::refreshRate() const {
    SDL_DisplayMode mode;
    // A negative index means SDL could not place the window; the first display is asked instead.
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

}  // namespace platform
