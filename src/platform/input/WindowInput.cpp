/*
 * Takes SDL's window events and shares them out between overlays, the world's input and the
 * widgets. handle() picks by event type and converts positions to reference pixels; key() and
 * pointerDown() let a shown overlay take a press before the game sees it. Key and focus events go
 * to the recorder directly, widget events through the callback of pointers_. All are stamped with
 * the number last given to beginFrame(), so that call must come before the frame's events are
 * handled.
 */
#include "platform/input/WindowInput.hpp"

#include <optional>

#include <SDL.h>

#include "platform/core/World.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/widgets/Overlay.hpp"

namespace platform {

WindowInput::WindowInput(World& world, bool pauseOnFocusLoss) : world_(world), pauseOnFocusLoss_(pauseOnFocusLoss) {
    // The callback keeps `this`, so it is valid only while this object stays at the same address.
    // The recorder is looked up at each event and may be set or cleared at any time.
    pointers_.onWidgetEvent = [this](InputEvent::Kind kind, const SceneObject& o, float value) {
        if (recorder) recorder->addPointer(frame_, kind, o.fileId(), value);
    };
}

void WindowInput::beginFrame(uint64_t frame) { frame_ = frame; }

// Arrows, the pad's d-pad and stick, and accept, as every menu takes them.
static std::optional<OverlayKey> overlayKeyOf(PhysKey k) {
    if (k == SDLK_LEFT || k == padKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) return OverlayKey::Left;
    if (k == SDLK_RIGHT || k == padKey(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) return OverlayKey::Right;
    if (k == SDLK_UP || k == padKey(SDL_CONTROLLER_BUTTON_DPAD_UP) || k == PAD_STICK_UP) return OverlayKey::Up;
    if (k == SDLK_DOWN || k == padKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || k == PAD_STICK_DOWN) return OverlayKey::Down;
    if (k == SDLK_RETURN || k == padKey(SDL_CONTROLLER_BUTTON_A)) return OverlayKey::Accept;
    return std::nullopt;
}

// Overlays are asked only about presses. Every release goes on to the world, so a key held down
// when a panel opens does not stay down; the release of a key whose press a panel took arrives
// there too.
void WindowInput::key(PhysKey k, Input::Device device, bool down) {
    // A panel over the game takes its own keys (tabs, rows) and those that
    // close it (back or accept); a banner only its own key, so the game and
    // its menus keep theirs.
    if (down)
        if (auto use = overlayKeyOf(k))
            if (OverlaySource* o = shownOverlay(OverlayContent::Place::Middle); o && o->overlayKey(*use)) return;
    // Return and the pad's A are also Accept above, so the panel may use them first; they close it
    // only when overlayKey() returned false.
    if (down && (k == SDLK_ESCAPE || k == SDLK_RETURN || k == SDLK_BACKSPACE || k == padKey(SDL_CONTROLLER_BUTTON_A) ||
                 k == padKey(SDL_CONTROLLER_BUTTON_B)))
        if (OverlaySource* o = shownOverlay(OverlayContent::Place::Middle); o && o->overlay()->closable) {
            o->closeOverlay();
            return;
        }
    if (down && k == BANNER_KEY)
        if (OverlaySource* o = shownOverlay(OverlayContent::Place::Banner)) {
            o->closeOverlay();
            return;
        }
    InputEvent e;
    e.frame = frame_;
    e.kind = down ? InputEvent::Kind::Down : InputEvent::Kind::Up;
    e.key = k;
    // Recorded after the overlay tests, so a press that an overlay took is not in the recording.
    if (recorder) recorder->add(e);
    if (down)
        world_.input().physicalDown(k, device);
    else
        world_.input().physicalUp(k, device);
}

// Searches from the back, so of several overlays showing in the same place the one added last is
// chosen. A result that is not null had content just now, which is why callers read overlay()
// without testing it again.
OverlaySource* WindowInput::shownOverlay(OverlayContent::Place place) const {
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if (auto c = (*it)->overlay(); c && c->place == place) return *it;
    return nullptr;
}

void WindowInput::pointerDown(WidgetPointers::PointerId id, Vec2 point) {
    if (OverlaySource* o = shownOverlay(OverlayContent::Place::Middle)) {
        // A middle panel swallows every press, even when it cannot be closed, so widgets under it
        // are out of reach. A banner takes only presses inside its own area.
        if (o->overlay()->closable) o->closeOverlay();
        return;
    }
    if (OverlaySource* o = shownOverlay(OverlayContent::Place::Banner); o && BannerArea::contains(point.x, point.y)) {
        o->closeOverlay();
        return;
    }
    // Only a press that gets here can hold a widget. The later up needs no overlay test, since
    // letGo() ignores a pointer that holds nothing.
    pointers_.down(world_, id, point);
}

void WindowInput::focusLost() {
    InputEvent e;
    e.frame = frame_;
    // The kind stores whether the game was told to pause, so a re-run does the same whatever its
    // own setting is.
    e.kind = pauseOnFocusLoss_ ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusKept;
    if (recorder) recorder->add(e);
    world_.input().loseFocus(pauseOnFocusLoss_);
    world_.input().mouse().releaseAll();
    // Comes after the focus event was recorded, so the Cancel of each held button follows it in
    // the recording.
    pointers_.cancelAll(world_);
}

Vec2 WindowInput::mouse(int x, int y, const Placement& where) const {
    // SDL gives mouse positions in window units, which can be larger than output pixels: with a
    // ratio of 2, (300, 200) becomes (600, 400) before the view converts it.
    return where.view.toReference(static_cast<float>(x) * where.pixelRatio, static_cast<float>(y) * where.pixelRatio);
}

void WindowInput::handle(const SDL_Event& e, const Placement& where) {
    // Finger positions are fractions of the window, so they are scaled by the output size and need
    // no pixel ratio: 0.5 of a width of 1920 is 960.
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return where.view.toReference(f.x * static_cast<float>(where.outputWidth),
                                      f.y * static_cast<float>(where.outputHeight));
    };
    switch (e.type) {
        case SDL_QUIT:
            if (onQuit) onQuit();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, so holding it gives one down and one up.
            if (e.key.repeat) return;
            bool down = e.type == SDL_KEYDOWN;
            // These three keys return before key(), so their presses are neither recorded nor seen
            // by the game. Without a callback they are treated like other keys.
            if (down && e.key.keysym.sym == SDLK_F11 && onFullscreen) return onFullscreen();
            if (down && e.key.keysym.sym == SDLK_F3 && onFrameStats) return onFrameStats();
            if (down && e.key.keysym.sym == SDLK_F12 && onScreenshot) return onScreenshot();
            key(e.key.keysym.sym, Input::KEYBOARD, down);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events handle them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vec2 at = mouse(e.button.x, e.button.y, where);
            MousePointer& m = world_.input().mouse();
            // The position is set before the button, so the press is registered where it happened
            // and not at the last motion.
            m.moveTo(at);
            m.button(e.button.button == SDL_BUTTON_LEFT     ? MousePointer::LEFT
                     : e.button.button == SDL_BUTTON_MIDDLE ? MousePointer::MIDDLE
                     : e.button.button == SDL_BUTTON_RIGHT  ? MousePointer::RIGHT
                                                            : MousePointer::BUTTONS,
                     down);
            // Other buttons change only the mouse state; widgets and overlays react to the left
            // one alone.
            if (e.button.button != SDL_BUTTON_LEFT) return;
            if (down) return pointerDown(WidgetPointers::MOUSE, at);
            return pointers_.up(world_, WidgetPointers::MOUSE, at);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            world_.input().mouse().moveTo(mouse(e.motion.x, e.motion.y, where));
            return pointers_.move(world_, WidgetPointers::MOUSE, mouse(e.motion.x, e.motion.y, where));
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With a flipped direction SDL reports the opposite sign, so it is turned back: 1.5
            // becomes -1.5.
            world_.input().mouse().turn(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                                    : e.wheel.preciseY);
            return;
        case SDL_FINGERDOWN:
            world_.input().noteTouch();
            return pointerDown(static_cast<WidgetPointers::PointerId>(e.tfinger.fingerId), finger(e.tfinger));
        case SDL_FINGERMOTION:
            return pointers_.move(world_, static_cast<WidgetPointers::PointerId>(e.tfinger.fingerId),
                                  finger(e.tfinger));
        case SDL_FINGERUP:
            return pointers_.up(world_, static_cast<WidgetPointers::PointerId>(e.tfinger.fingerId), finger(e.tfinger));
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
            return;
        default:
            // Pad buttons go through key() like the keyboard's, so overlays and the recorder treat
            // them alike. The second callback releases whatever a pad still holds.
            controllers_.handle(
                e, [this](PhysKey k, Input::Device pad, bool down) { key(k, pad, down); },
                [this](Input::Device pad) { world_.input().releaseDevice(pad); });
            world_.input().pad = controllers_.kind();
            return;
    }
}

}  // namespace platform
