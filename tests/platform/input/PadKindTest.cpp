// Which kind of pad the game names buttons for: SDL's type of the pad last
// plugged in or pressed, none once every pad is unplugged.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/WindowInput.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

// handle takes a placement with every event. The test sends only pad events, so one fixed value
// will do for all of them.
const WindowInput::Placement WHERE{StageView::fit(1280, 720), 1.f, 1280, 720};

TEST(PadKind, TheLastPadPluggedInOrPressedNamesTheButtons) {
    // SDL may drop button presses while none of the program's windows has focus, and a test run
    // cannot count on having it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    testing_support::TestWorld tw;
    tw.loadJson(R"({ "objects": [] })");
    WindowInput in(tw.world(), true);
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) in.handle(e, WHERE);
    };
    // Events queued before the test are drained first, so they cannot change the pad kind later
    // on.
    pump();
    auto plugIn = [&](Uint16 vendor, Uint16 product) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // The pads differ only in these two ids, so they are what tells one kind from another.
        d.vendor_id = vendor;
        d.product_id = product;
        int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The instance id stays with the pad, while a device index can shift when another pad is
        // unplugged. That is why unplug looks the index up again.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        pump();
        return id;
    };
    auto unplug = [&](SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    };
    // This is a reference, so each check below reads the current kind.
    const PadKind& pad = tw->input().pad;
    EXPECT_EQ(pad, PadKind::None);
    SDL_JoystickID sony = plugIn(0x054c, 0x09cc);  // a DualShock 4
    EXPECT_EQ(pad, PadKind::PlayStation);
    SDL_JoystickID microsoft = plugIn(0x045e, 0x02ea);  // an Xbox One pad
    EXPECT_EQ(pad, PadKind::Xbox);
    // SDL finds a joystick by instance id only once it is open, so the plug-in event must have
    // been handled before this press.
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(sony), SDL_CONTROLLER_BUTTON_A, 1);
    // Setting the button only stores its state. The update turns it into an event for pump to
    // find.
    SDL_JoystickUpdate();
    pump();
    EXPECT_EQ(pad, PadKind::PlayStation) << "the pad pressed last";
    unplug(sony);
    EXPECT_EQ(pad, PadKind::Xbox) << "the one still plugged in";
    unplug(microsoft);
    EXPECT_EQ(pad, PadKind::None);
    SDL_JoystickID nintendo = plugIn(0x057e, 0x2009);  // a Switch Pro pad
    EXPECT_EQ(pad, PadKind::Nintendo);
    unplug(nintendo);
}

}  // namespace
