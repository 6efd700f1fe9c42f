#pragma once
// Game controllers through SDL's GameController API, plugged in at start or
// any time later. Buttons and the left stick's up and down come out as
// physical keys (padKey, PAD_STICK_UP/DOWN) of the pad that sent them; the
// bindings decide what they do.
#include <functional>
#include <map>
#include <optional>

#include "platform/input/Input.hpp"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace platform {

class Controllers {
public:
    /// Stick travel (of 32767) that counts as up or down, and where it lets go again.
    static constexpr int STICK_ON = 16000;
    static constexpr int STICK_OFF = 12000;

    Controllers();
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    /// `key(k, pad, down)` for each change a controller event makes; `gone(pad)`
    /// when a pad is unplugged. False when the event is not about a controller.
    bool handle(const SDL_Event& e, const std::function<void(PhysKey, Input::Device, bool)>& key,
                const std::function<void(Input::Device)>& gone);

    /// The kind of the pad last plugged in or pressed; None with no pad plugged in.
    PadKind kind() const;

private:
    // Both by joystick instance id.
    std::map<int32_t, SDL_GameController*> pads_;
    std::map<int32_t, int> sticks_;  // -1 up, 0 centre, 1 down
    std::map<int32_t, PadKind> kinds_;
    int32_t last_ = -1;
    bool started_ = false;
};

}  // namespace platform
