#pragma once
// Turns window-system events into game input during the input step of the
// frame: keys into World::input(), mouse and fingers onto widgets (or onto a
// service overlay, which takes them while it shows), controllers, focus loss,
// and the app's own keys (F11 fullscreen, F12 screenshot).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/Controllers.hpp"
#include "platform/input/WidgetPointers.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/widgets/StageView.hpp"

union SDL_Event;

namespace platform {

class InputRecorder;
class OverlaySource;
class World;

class WindowInput {
public:
    WindowInput(World& world, bool pauseOnFocusLoss);

    /// Where pointer positions land: the stage in output pixels, output pixels
    /// per window coordinate, and the output size (fingers come as 0..1).
    struct Placement {
        StageView view;
        float pixelRatio = 1.f;
        int outputWidth = 0, outputHeight = 0;
    };

    /// Starts frame `frame`; keys let go of since the last frame go up now.
    void beginFrame(uint64_t frame);
    void handle(const SDL_Event& e, const Placement& where);

    /// Every key and button event is written here too, when set.
    InputRecorder* recorder = nullptr;
    /// Services that may show a panel over the game.
    std::vector<OverlaySource*> overlays;
    std::function<void()> onFullscreen, onScreenshot, onQuit, onFrameStats;
    /// Closes the house-ad banner.
    static constexpr int32_t BANNER_KEY = '\t';

private:
    void key(PhysKey k, Input::Device device, bool down);
    /// The topmost overlay shown at `place`, if any.
    OverlaySource* shownOverlay(OverlayContent::Place place) const;
    void pointerDown(WidgetPointers::PointerId id, Vec2 point);
    void focusLost();
    Vec2 mouse(int x, int y, const Placement& where) const;

    World& world_;
    bool pauseOnFocusLoss_;
    uint64_t frame_ = 0;
    WidgetPointers pointers_;
    Controllers controllers_;
};

}  // namespace platform
