// Window-system events into game input, and a recorded run replayed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/diag/Dump.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/input/WindowInput.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/services/OnlineGamesService.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Notices.hpp"
#include "platform/widgets/Slider.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Climbs while q is held, steps right on each click of its button, and
// counts the frames Escape was seen pressed.
class Flyer : public Component {
public:
    // The scene's "Flyer.Step" and "Flyer.Turn" calls reach these methods by name, so both have to
    // be registered here.
    static void describe(TypeBuilder<Flyer>& t) {
        using Self = Flyer;
        t.op(RS_OP(Step)).op(RS_OP(Turn));
    }
    void frame() override {
        // Each input gets its own part of the transform: climbing y, Exit presses z, clicks x and
        // the dial the rotation. One test can then check them all without one hiding another.
        Vec3 p = object().localPosition();
        if (input().held(Action::Climb)) p.y += 1.f;
        if (input().pressed(Action::Exit)) p.z += 1.f;
        object().setLocalPosition(p);
    }
    void Step() { object().setLocalPosition(object().localPosition() + Vec3{1.f, 0.f, 0.f}); }
    // The slider's value is used directly as degrees about z, so a dial at 45 of its 0 to 90 range
    // turns the flyer by 45.
    void Turn() { object().setRotation({0.f, 0.f, world().findByFileId("dial")->get<Slider>()->value()}); }
};

const char* SCENE = R"({ "objects": [
  { "id": "flyer", "components": [ { "type": "Flyer" } ] },
  { "id": "ui", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "step", "components": [
      { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "size": [100, 100] },
      { "type": "Button", "onClick": [ { "target": "#flyer", "call": "Flyer.Step" } ] } ] },
    { "id": "dial", "components": [
      { "type": "RectTransform", "anchor": [1, 1], "pivot": [1, 1], "size": [360, 40] },
      { "type": "Slider", "minValue": 0, "maxValue": 90, "interactable": true,
        "onValueChanged": [ { "target": "#flyer", "call": "Flyer.Turn" } ] } ] } ] }
] })";

struct Game {
    Game() {
        // The scene names the type "Flyer", so it must be in the registry before the JSON is
        // loaded.
        tw.registry.add<Flyer>("Flyer");
        tw.loadJson(SCENE);
    }
    Vec3 flyer() { return tw->findByFileId("flyer")->position(); }
    TestWorld tw;
};

SDL_Event keyEvent(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}
SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event mouseEvent(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event padButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}
// SDL's vertical stick axis is negative upwards and spans a signed 16-bit range, so -30000 is
// nearly full up and 30000 nearly full down.
SDL_Event stick(int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}
// SDL sends focus changes as a subtype of the window event, so both the type and window.event have
// to be set.
SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A 2560x1440 HiDPI output for a 1280x720 window: mouse coordinates are window points.
const WindowInput::Placement WHERE{StageView::fit(2560, 1440), 2.f, 2560, 1440};

TEST(WindowInput, KeysPadsAndTheStickHoldAGameKeyUntilTheLastLetsGo) {
    Game g;
    WindowInput in(g.tw.world(), true);
    auto& keys = g.tw->input();
    // Each step builds on the state left by the one before, so their order matters. The key, the
    // d-pad and the stick overlap as holders of Climb, which drops only when the stick, the last
    // of them, returns to 0.
    struct Step {
        SDL_Event event;
        bool qHeld;
    } steps[] = {
        {keyEvent(SDLK_q, true), true},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), true},
        {keyEvent(SDLK_q, false), true},  // the pad still holds it
        {stick(-30000), true},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false), true},  // the stick still holds it
        {stick(-14000), true},                                    // between the thresholds: no change
        {stick(0), false},
        {stick(30000), false},  // down is "a"
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        in.handle(steps[i].event, WHERE);
        EXPECT_EQ(keys.held(Action::Climb), steps[i].qHeld) << "step " << i;
    }
    // The last step left the stick fully down, which holds Dive. Centring it lets go, so the d-pad
    // press in the table below starts from a released key.
    EXPECT_TRUE(keys.held(Action::Dive));
    in.handle(stick(0), WHERE);
    EXPECT_FALSE(keys.held(Action::Dive));
    struct Mapping {
        int button;
        Action key;
    } pad[] = {{SDL_CONTROLLER_BUTTON_A, Action::Fire},
               {SDL_CONTROLLER_BUTTON_B, Action::Bomb},
               {SDL_CONTROLLER_BUTTON_START, Action::Exit},
               {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::Dive}};
    for (auto& m : pad) {
        // Ends the edges of the previous round, so each check sees only the press made by its own
        // button.
        keys.beginFrame();
        in.handle(padButton(m.button, true), WHERE);
        EXPECT_TRUE(keys.pressed(m.key)) << actionName(m.key);
    }
    in.handle(keyEvent(SDLK_F1, true), WHERE);  // keys the game does not use change nothing
    // SDL marks the key-downs it sends while a key stays down with a nonzero repeat field.
    SDL_Event repeat = keyEvent(SDLK_b, true);
    repeat.key.repeat = 1;
    keys.beginFrame();
    in.handle(repeat, WHERE);
    EXPECT_FALSE(keys.pressed(Action::Bomb)) << "auto-repeat is not a new press";
}

TEST(WindowInput, ControllersPluggedInDuringPlayHoldKeysUntilEachIsUnplugged) {
    // Without this hint SDL drops joystick input while the program has windows but none of them
    // has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Game g;
    WindowInput in(g.tw.world(), true);
    // Hands everything in SDL's queue to the input under test. Device arrivals and removals come
    // this way too, so it has to run after each change to the virtual controllers.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) in.handle(e, WHERE);
    };
    // Takes out events queued before this test's own controllers arrive.
    pump();
    auto plugIn = [&] {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        // A device index can shift when another controller comes or goes, while the instance id
        // stays with its device. The id is therefore what the test keeps.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        pump();
        return id;
    };
    auto unplug = [&](SDL_JoystickID id) {
        // Looks up the current index again from the id, because detaching works by index.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    };
    SDL_JoystickID first = plugIn(), second = plugIn();
    // SDL finds a joystick by instance id only once it has been opened. The test opens none
    // itself, so a non-null result shows that handling the arrival event did it.
    SDL_Joystick* one = SDL_JoystickFromInstanceID(first);
    SDL_Joystick* two = SDL_JoystickFromInstanceID(second);
    ASSERT_NE(one, nullptr) << "a controller is opened when it arrives";
    ASSERT_NE(two, nullptr);
    auto& keys = g.tw->input();
    // The first controller holds Fire and Climb, the second only Fire. Unplugging the first must
    // therefore drop Climb and keep Fire.
    SDL_JoystickSetVirtualButton(one, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(one, SDL_CONTROLLER_AXIS_LEFTY, -32000);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_A, 1);
    // The virtual setters only store the new state; this update turns it into events for pump() to
    // deliver.
    SDL_JoystickUpdate();
    pump();
    EXPECT_TRUE(keys.held(Action::Fire));
    EXPECT_TRUE(keys.held(Action::Climb));
    unplug(first);
    EXPECT_FALSE(keys.held(Action::Climb)) << "nothing stays held from a controller that is gone";
    EXPECT_TRUE(keys.held(Action::Fire)) << "while the other controller still holds its button";
    unplug(second);
    EXPECT_FALSE(keys.held(Action::Fire));
}

TEST(WindowInput, LosingFocusLetsGoOfEverythingAndPausesOnce) {
    // Everything held is let go in both cases; the flag decides only whether losing the focus also
    // presses Exit.
    for (bool pause : {true, false}) {
        Game g;
        WindowInput in(g.tw.world(), pause);
        g.tw.run(1);
        in.handle(keyEvent(SDLK_q, true), WHERE);
        in.handle(mouseEvent(25, 700, true), WHERE);  // holds the step button (reference 50, 40)
        in.handle(focusLost(), WHERE);
        auto& keys = g.tw->input();
        EXPECT_FALSE(keys.held(Action::Climb));
        EXPECT_FALSE(g.tw->findByFileId("step")->get<Button>()->held());
        EXPECT_EQ(keys.pressed(Action::Exit), pause);
        g.tw->runFrame(0.01);
        keys.beginFrame();
        // Called after the game input's own beginFrame(), as in the recorded run below; by then
        // the Exit press made on focus loss has been let go.
        in.beginFrame(3);
        EXPECT_FALSE(keys.held(Action::Exit)) << "the pause press lasts one frame";
        in.handle(mouseEvent(25, 700, false), WHERE);
        EXPECT_EQ(g.flyer().x, 0.f) << "a button let go by focus loss is not clicked later";
    }
}

TEST(WindowInput, ARecordedRunReplaysToTheSameDump) {
    // Frames count from 1, and an event is handled before its frame runs. The q key is thus held
    // for frames 2 to 5, and the pad's up for 7 and 8, until the focus loss on 9 releases it.
    struct Event {
        uint64_t frame;
        SDL_Event event;
    } played[] = {
        {2, keyEvent(SDLK_q, true)},
        {4, mouseEvent(25, 700, true)},
        {5, mouseEvent(30, 690, false)},
        {6, keyEvent(SDLK_q, false)},
        {7, padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)},
        {9, focusLost()},
        {11, mouseEvent(25, 700, true)},
        {12, mouseEvent(600, 100, false)},
        {13, keyEvent(SDLK_ESCAPE, true)},
        {14, keyEvent(SDLK_ESCAPE, false)},
        // The dial spans window x 920..1280 at the top right: grab it a third of the way, drag to the middle.
        {15, mouseEvent(1040, 10, true)},
        {15, mouseMove(1060, 12)},
        {16, mouseMove(1100, 12)},
        {17, mouseEvent(1100, 12, false)},
    };
    Game live;
    InputRecorder recorder("test run");
    {
        WindowInput in(live.tw.world(), true);
        // The recorder is lent by pointer and declared outside the block, so it outlives the
        // WindowInput and its text can be read afterwards.
        in.recorder = &recorder;
        // Order within a frame: clear the old edges, start the window input's frame, handle the
        // events, run the game. The replay loop keeps the same order with apply() in place of the
        // window events. Eighteen frames leave one after the last event, on 17.
        for (uint64_t f = 1; f <= 18; ++f) {
            live.tw->input().beginFrame();
            in.beginFrame(f);
            for (auto& p : played)
                if (p.frame == f) in.handle(p.event, WHERE);
            live.tw->runFrame(0.01);
        }
    }
    // The press on frame 4 and the release on 5 both fall on the button. The press on 11 is
    // released on 12 at (600, 100), far outside it.
    EXPECT_EQ(live.flyer().x, 1.f) << "one click: the second press slid off the button";
    EXPECT_GT(live.flyer().y, 0.f);
    EXPECT_EQ(live.flyer().z, 2.f) << "the focus-loss pause and the Escape key";
    // The drag ends at window x 1100, which is (1100 - 920) / 360 = 0.5 along the dial, and half
    // of 90 is 45.
    EXPECT_NEAR(live.tw->findByFileId("flyer")->eulerAngles().z, 45.f, 1e-3) << "dragged to the middle of the dial";

    LoadErrors errors;
    // The recording has to be valid script text: whatever the recorder writes, the parser must
    // read back without an error.
    auto script = ScriptedInput::parse(recorder.text(), "run.txt", errors);
    ASSERT_TRUE(errors.empty()) << describe(errors) << recorder.text();
    // A fresh game with no WindowInput, so the script text is the only thing that can bring it to
    // the same state.
    Game replay;
    for (uint64_t f = 1; f <= 18; ++f) {
        replay.tw->input().beginFrame();
        script.apply(f, replay.tw.world());
        replay.tw->runFrame(0.01);
    }
    EXPECT_EQ(dumpState(replay.tw.world(), {}, replay.tw.log), dumpState(live.tw.world(), {}, live.tw.log))
        << recorder.text();
}

TEST(WindowInput, TheAdBannerLeavesTheButtonsAndKeysToTheGame) {
    Game g;
    WindowInput in(g.tw.world(), true);
    HouseAds ads(true);
    Notices notices;
    // The overlays are passed as pointers to objects that stay owned by the test.
    in.overlays = {&ads, &notices};
    ads.initialise("1234567");
    ads.show();
    notices.show("Screenshot: shot.png");
    // The checks below rely on the ad covering only a strip of the screen, so the test stops here
    // if it is placed otherwise.
    ASSERT_EQ(ads.overlay()->place, OverlayContent::Place::Banner);

    // The step button at the bottom left is outside the banner: it still clicks.
    in.handle(mouseEvent(25, 700, true), WHERE);
    in.handle(mouseEvent(25, 700, false), WHERE);
    g.tw.run(1);
    EXPECT_EQ(g.flyer().x, 1.f);
    g.tw->input().beginFrame();
    in.handle(keyEvent(SDLK_ESCAPE, true), WHERE);
    EXPECT_TRUE(g.tw->input().pressed(Action::Exit)) << "Escape is the game's";
    in.handle(keyEvent(SDLK_ESCAPE, false), WHERE);
    EXPECT_TRUE(ads.overlay());
    in.handle(keyEvent(WindowInput::BANNER_KEY, true), WHERE);
    EXPECT_FALSE(ads.overlay()) << "its own key closes it";

    // The banner's key has just closed the ad, so it is shown again to try closing it by mouse.
    ads.show();
    in.handle(mouseEvent(640, 700, true), WHERE);  // on the banner, at the bottom middle
    EXPECT_FALSE(ads.overlay());
    EXPECT_TRUE(notices.overlay()) << "a notice takes no input and stays its time";
}

// The leaderboard's tabs take the arrows and the pad's d-pad while it is shown,
// so the menu under it does not move; Back still closes it.
TEST(WindowInput, TheLeaderboardTakesItsTabKeysFromKeysAndPad) {
    Game g;
    WindowInput in(g.tw.world(), true);
    // Port 9 on loopback: nobody answers, the panel shows the board offline.
    OnlineGamesService games("http://127.0.0.1:9", testing_support::tempDir("board-keys"), "ann");
    in.overlays = {&games};
    games.showLeaderboard();
    // The first eight characters tell whether the first tab is chosen: "[ONLINE]" when it is,
    // "ONLINE" and two spaces when not. It reads through overlay(), so call it only while the
    // panel is shown.
    auto tab = [&] { return games.overlay()->lines.at(0).substr(0, 8); };
    ASSERT_EQ(tab(), "[ONLINE]");
    struct Step {
        SDL_Event event;
        const char* tab;
    } steps[] = {
        {keyEvent(SDLK_RIGHT, true), "ONLINE  "},
        {keyEvent(SDLK_RIGHT, false), "ONLINE  "},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), "[ONLINE]"},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), "[ONLINE]"},
        {keyEvent(SDLK_LEFT, true), "ONLINE  "},
    };
    // Only presses move the tab; releases leave it alone. The last step presses left on the first
    // tab and still moves off it, so the tabs wrap round.
    for (auto& s : steps) {
        g.tw->input().beginFrame();
        in.handle(s.event, WHERE);
        EXPECT_EQ(tab(), s.tab);
        EXPECT_FALSE(g.tw->input().pressed(MenuKey::Left) || g.tw->input().pressed(MenuKey::Right))
            << "the menu under the panel does not move";
    }
    in.handle(keyEvent(SDLK_ESCAPE, true), WHERE);
    EXPECT_FALSE(games.overlay());
    g.tw->input().beginFrame();
    // The loop ended with the left arrow down. It is released first so that the next key-down
    // counts as a new press for the game.
    in.handle(keyEvent(SDLK_LEFT, false), WHERE);
    in.handle(keyEvent(SDLK_LEFT, true), WHERE);
    EXPECT_TRUE(g.tw->input().pressed(MenuKey::Left)) << "closed, the keys are the game's again";
}

}  // namespace
