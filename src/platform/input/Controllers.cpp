/*
 * Opens pads as SDL reports them and turns their button and left stick events into key changes for
 * the caller. Pads, stick states and kinds are kept by joystick instance id. The stick is reduced
 * to up, centre or down, and the callback runs only when that state changes. When a pad goes, its
 * entries are dropped before the caller is told.
 */
#include "platform/input/Controllers.hpp"

#include <SDL.h>

namespace platform {

namespace {

PadKind kindOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return PadKind::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadKind::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadKind::Nintendo;
        default: return PadKind::Other;
    }
}

}  // namespace

PadKind Controllers::kind() const {
    // last_ may still name a pad that was unplugged; then the remaining pad with the highest id
    // answers.
    if (auto it = kinds_.find(last_); it != kinds_.end()) return it->second;
    return kinds_.empty() ? PadKind::None : kinds_.rbegin()->second;
}

Controllers::Controllers() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events too.
}

Controllers::~Controllers() {
    // Pads close while the subsystem is still up, and it is quit only if its start succeeded,
    // which keeps SDL's count of starts even.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Controllers::handle(const SDL_Event& e, const std::function<void(PhysKey, Input::Device, bool)>& key,
                         const std::function<void(Input::Device)>& gone) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // In an added event "which" is a device index, not an instance id, so the id has
                // to come from the opened pad.
                int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // SDL counts repeated opens of one pad, so closing here only gives back the extra
                // one.
                if (pads_.count(id))
                    SDL_GameControllerClose(pad);
                else {
                    pads_[id] = pad;
                    kinds_[id] = kindOf(pad);
                    last_ = id;
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                sticks_.erase(e.cdevice.which);
                kinds_.erase(e.cdevice.which);
                // Nothing stays held from a pad that is gone; other pads keep theirs.
                gone(e.cdevice.which);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            last_ = e.cbutton.which;
            key(padKey(e.cbutton.button), e.cbutton.which, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            int& stick = sticks_[e.caxis.which];
            int v = e.caxis.value;
            int next = stick;
            // Between the two thresholds the old state stays: 13000 keeps down held after 17000,
            // but does not press it from the centre.
            if (v <= -STICK_ON)
                next = -1;
            else if (v >= STICK_ON)
                next = 1;
            else if (v > -STICK_OFF && v < STICK_OFF)
                next = 0;
            if (next == stick) return true;
            // The old direction goes up first, so a jump from up to down in one event does not
            // hold both.
            if (stick != 0) key(stick < 0 ? PAD_STICK_UP : PAD_STICK_DOWN, e.caxis.which, false);
            if (next != 0) key(next < 0 ? PAD_STICK_UP : PAD_STICK_DOWN, e.caxis.which, true);
            stick = next;
            return true;
        }
        default: return false;
    }
}

}  // namespace platform
