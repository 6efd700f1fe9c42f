/*
 * Translates SDL events into game keys, widget pointer events and a few window callbacks. Keys
 * from the keyboard, controllers and focus loss meet in key(), which merges their holders, then
 * records and applies only real changes. Presses first pass the overlay check, so an open panel
 * keeps them from the game. beginFrame must run before a frame's events, since it sets the frame
 * number they are recorded under.
 */
#include "platform/WindowInput.hpp"

#include <SDL.h>

#include "platform/InputRecorder.hpp"
#include "platform/Overlay.hpp"
#include "platform/World.hpp"

namespace platform {

WindowInput::WindowInput(World& world, bool pauseOnFocusLoss) : world_(world), pauseOnFocusLoss_(pauseOnFocusLoss) {
    // The recorder is looked up on each event, so it may be set after construction. Widgets are
    // recorded by file id, not by position.
    pointers_.onWidgetEvent = [this](InputEvent::Kind kind, const SceneObject& o, float value) {
        if (recorder) recorder->addPointer(frame_, kind, o.fileId(), value);
    };
}

std::optional<Key> WindowInput::keyOfCode(int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_q: return Key::Q;
        case SDLK_a: return Key::A;
        case SDLK_SPACE: return Key::Space;
        case SDLK_b: return Key::B;
        case SDLK_e: return Key::E;
        case SDLK_ESCAPE: return Key::Escape;
        default: return std::nullopt;
    }
}

void WindowInput::beginFrame(uint64_t frame) {
    frame_ = frame;
    // The pause looks at Escape being held, so the focus-loss press lasts one frame.
    if (escapeDue_) {
        escapeDue_ = false;
        key(Key::Escape, KeySources::FOCUS, false);
    }
}

// With Space held on the keyboard and a pad, only the first press and the last release get past
// the check, so the recording and the world see one down and one up.
void WindowInput::key(Key k, KeySources::Holder h, bool down) {
    bool change = down ? sources_.press(k, h) : sources_.release(k, h);
    if (!change) return;
    InputEvent e;
    e.frame = frame_;
    e.kind = down ? InputEvent::Kind::Down : InputEvent::Kind::Up;
    e.key = k;
    if (recorder) recorder->add(e);
    if (down)
        world_.input().keyDown(k);
    else
        world_.input().keyUp(k);
}

OverlaySource* WindowInput::shownOverlay() const {
    // Searched from the back, so the last listed source that has a panel takes the input.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if ((*it)->overlay()) return *it;
    return nullptr;
}

void WindowInput::pointerDown(WidgetPointers::PointerId id, Vec2 point) {
    if (OverlaySource* o = shownOverlay()) {
        // A panel that is not closable stays open but still swallows the press.
        if (o->overlay()->closable) o->closeOverlay();
        return;
    }
    pointers_.down(world_, id, point);
}

void WindowInput::focusLost() {
    for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        // A copy, because key() erases each holder from the very list this loop would be walking.
        std::vector<KeySources::Holder> holders = sources_.holding(k);
        for (KeySources::Holder h : holders) key(k, h, false);
    }
    pointers_.cancelAll(world_);
    if (!pauseOnFocusLoss_) return;
    // Must follow the loop above, which would otherwise release this Escape in the same call.
    key(Key::Escape, KeySources::FOCUS, true);
    escapeDue_ = true;
}

// SDL reports the mouse in window units; the ratio turns them into output pixels, so x 100 at
// ratio 2 becomes 200 before the view converts it.
Vec2 WindowInput::mouse(int x, int y, const Placement& where) const {
    return where.view.toReference(static_cast<float>(x) * where.pixelRatio, static_cast<float>(y) * where.pixelRatio);
}

void WindowInput::handle(const SDL_Event& e, const Placement& where) {
    // SDL gives finger positions as fractions of the window: 0.5 on an output 1920 wide is pixel
    // 960.
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return where.view.toReference(f.x * static_cast<float>(where.outputWidth), f.y * static_cast<float>(where.outputHeight));
    };
    switch (e.type) {
        case SDL_QUIT:
            if (onQuit) onQuit();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.sym == SDLK_F11 && onFullscreen) return onFullscreen();
            if (down && e.key.keysym.sym == SDLK_F12 && onScreenshot) return onScreenshot();
            auto k = keyOfCode(e.key.keysym.sym);
            if (!k) return;
            if (down && *k == Key::Escape)
                if (OverlaySource* o = shownOverlay()) {
                    // The Escape that meets a panel is never entered as held, so its later key-up
                    // finds no holder and changes nothing.
                    if (o->overlay()->closable) o->closeOverlay();
                    return;
                }
            key(*k, KeySources::KEYBOARD, down);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events handle them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            return pointerDown(WidgetPointers::MOUSE, mouse(e.button.x, e.button.y, where));
        // Moves and releases skip the overlay check, so a press begun before a panel opened still
        // gets its end.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            return pointers_.move(world_, WidgetPointers::MOUSE, mouse(e.motion.x, e.motion.y, where));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            return pointers_.up(world_, WidgetPointers::MOUSE, mouse(e.button.x, e.button.y, where));
        case SDL_FINGERDOWN: return pointerDown(static_cast<WidgetPointers::PointerId>(e.tfinger.fingerId), finger(e.tfinger));
        case SDL_FINGERMOTION:
            return pointers_.move(world_, static_cast<WidgetPointers::PointerId>(e.tfinger.fingerId), finger(e.tfinger));
        case SDL_FINGERUP:
            return pointers_.up(world_, static_cast<WidgetPointers::PointerId>(e.tfinger.fingerId), finger(e.tfinger));
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
            return;
        default:
            // Controllers pass their own holders to key(), which keeps a pad's release from ending
            // a key the keyboard still holds.
            controllers_.handle(e, [this](Key k, KeySources::Holder h, bool down) { key(k, h, down); });
            return;
    }
}

}  // namespace platform
