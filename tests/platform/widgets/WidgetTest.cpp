// Buttons and sliders driven by scripted input and by pointers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/ScriptedInput.hpp"
#include "platform/input/WidgetPointers.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Slider.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Counts the calls widgets make.
class Pilot : public Component {
public:
    // Makes the methods callable by name, as the scene's "Pilot.Climb" and the like need.
    static void describe(TypeBuilder<Pilot>& t) {
        using Self = Pilot;
        t.op(RS_OP(Climb)).op(RS_OP(Level)).op(RS_OP(Fire)).op(RS_OP(Tuned));
    }
    void Climb() { calls += "climb "; }
    void Level() { calls += "level "; }
    void Fire() { calls += "fire "; }
    void Tuned() { calls += "tuned "; }
    // Each call adds its word and a space, so one comparison checks the order, the number and the
    // absence of calls.
    std::string calls;
};

// Two buttons side by side at the bottom left, a slider at the top.
const char* SCENE = R"({ "objects": [
  { "id": "pilot", "components": [ { "type": "Pilot" } ] },
  { "id": "ui", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "up", "components": [
      { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "offset": [0, 0], "size": [100, 100] },
      { "type": "Button", "onPress": [ { "target": "#pilot", "call": "Pilot.Climb" } ],
                          "onRelease": [ { "target": "#pilot", "call": "Pilot.Level" } ] } ] },
    { "id": "fire", "components": [
      { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "offset": [200, 0], "size": [100, 100] },
      { "type": "Button", "onClick": [ { "target": "#pilot", "call": "Pilot.Fire" } ] } ] },
    { "id": "volume", "components": [
      { "type": "RectTransform", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 40] },
      { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true, "interactable": true,
        "onValueChanged": [ { "target": "#pilot", "call": "Pilot.Tuned" } ] } ] }
  ] }
] })";

class WidgetTest : public ::testing::Test {
protected:
    // Pilot must be registered before the scene is loaded, because the scene names it as a
    // component type.
    WidgetTest() {
        tw.registry.add<Pilot>("Pilot");
        tw.loadJson(SCENE);
        tw.run(1);
    }
    std::string& calls() { return tw->findByFileId("pilot")->get<Pilot>()->calls; }
    Slider& slider() { return *tw->findByFileId("volume")->get<Slider>(); }
    // Plays frames 1 to 5 of a script straight into the world, counting from 1 again on each call.
    // Lines for later frames would never be applied. A parse error fails the test, but ASSERT
    // leaves only this helper, not its caller.
    void script(const std::string& text) {
        LoadErrors errors;
        auto s = ScriptedInput::parse(text, "in.txt", errors);
        ASSERT_TRUE(errors.empty()) << describe(errors);
        for (uint64_t f = 1; f <= 5; ++f) s.apply(f, tw.world());
    }
    TestWorld tw;
    WidgetPointers pointers;
};

// A click is a press and release in one and fires onClick, while press and release alone serve the
// other two lists. A cancel lets go without a click, and does nothing on a button that isn't held.
TEST_F(WidgetTest, ScriptedPressReleaseAndClickCallTheBoundOperations) {
    script("1 press #up\n2 release #up\n3 click #fire\n4 cancel #fire\n");
    EXPECT_EQ(calls(), "climb level fire ");
    calls().clear();
    script("1 press #fire\n2 cancel #fire\n");
    EXPECT_EQ(calls(), "") << "letting go outside the button is no click";
}

TEST_F(WidgetTest, AHiddenWidgetCallsNothing) {
    tw->findByFileId("ui")->setActive(false);
    script("1 press #up\n2 release #up\n3 click #fire\n");
    pointers.down(tw.world(), 1, {50, 50});
    pointers.up(tw.world(), 1, {50, 50});
    EXPECT_EQ(calls(), "");
    // Hidden while held: the release still lets go, but calls nothing.
    tw->findByFileId("ui")->setActive(true);
    // Pressed while visible, so "climb" is called; the button is hidden before the release, so
    // "level" must not follow, yet the button may not stay held.
    pointers.down(tw.world(), 1, {50, 50});
    tw->findByFileId("up")->setActive(false);
    pointers.up(tw.world(), 1, {50, 50});
    EXPECT_EQ(calls(), "climb ");
    EXPECT_FALSE(tw->findByFileId("up")->get<Button>()->held());
}

// Each pointer id remembers the button it went down on. Up covers x 0 to 100 and fire 200 to 300,
// so x 50 and 250 hit them and 150 falls between.
TEST_F(WidgetTest, TwoFingersHoldTwoButtonsAndAClickNeedsTheSameButton) {
    pointers.down(tw.world(), 7, {50, 50});   // climb
    pointers.down(tw.world(), 8, {250, 50});  // fire
    pointers.down(tw.world(), 9, {60, 60});   // a third finger on a held button does nothing
    EXPECT_EQ(calls(), "climb ");
    pointers.up(tw.world(), 8, {250, 50});
    EXPECT_EQ(calls(), "climb fire ");
    EXPECT_TRUE(tw->findByFileId("up")->get<Button>()->held());
    pointers.move(tw.world(), 7, {600, 300});
    pointers.up(tw.world(), 7, {600, 300});  // slid off: released, no click
    EXPECT_EQ(calls(), "climb fire level ");
    // Fire gets no click because the finger came up elsewhere, and climb gets no "level" because
    // it was never pressed.
    pointers.down(tw.world(), 1, {250, 50});
    pointers.up(tw.world(), 1, {50, 50});  // went down on fire, up on climb
    EXPECT_EQ(calls(), "climb fire level ");
    pointers.down(tw.world(), 1, {150, 50});  // between the buttons
    pointers.up(tw.world(), 1, {150, 50});
    EXPECT_EQ(calls(), "climb fire level ");
}

TEST_F(WidgetTest, DraggingASliderSetsItsValueInRange) {
    // The bar spans x 440..840 at the top of the canvas.
    pointers.down(tw.world(), 1, {640, 700});
    // 640 is 200 into the 400 wide bar, so half of the range 0 to 10.
    EXPECT_EQ(slider().value(), 5.f);
    // Once held, the slider follows the pointer beyond its ends, and the value stops at the limit.
    pointers.move(tw.world(), 1, {2000, 700});
    EXPECT_EQ(slider().value(), 10.f);
    pointers.move(tw.world(), 1, {-50, 700});
    EXPECT_EQ(slider().value(), 0.f);
    // Further out, but the value is 0 already, so this move adds no fourth "tuned".
    pointers.move(tw.world(), 1, {-60, 700});
    pointers.up(tw.world(), 1, {-60, 700});
    pointers.move(tw.world(), 1, {640, 700});  // let go: no more dragging
    EXPECT_EQ(slider().value(), 0.f);
    EXPECT_EQ(calls(), "tuned tuned tuned ") << "one call per change, none when it stays";
}

// Rounding comes with the limits: 2.5 goes to the even 2, and -5.6 would round to -6 but is kept
// at -5. NaN gives the minimum, 0 here. The last two rows have a minimum above the maximum and a
// range of no width.
TEST_F(WidgetTest, SliderValuesAreKeptInRangeAndWhole) {
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    } cases[] = {
        {0, 10, false, 3.25f, 3.25f}, {0, 10, false, -1, 0},    {0, 10, false, 11, 10},   {0, 10, true, 3.6f, 4},
        {0, 10, true, 2.5f, 2},       {0, 10, true, 10.4f, 10}, {-5, 5, true, -5.6f, -5}, {0, 10, false, NAN, 0},
        {10, 0, false, 12, 10},       {0, 0, false, 3, 0},
    };
    for (auto& c : cases) {
        Slider& s = slider();
        // The limits and the whole-number flag must be in place before setValue(), which applies
        // them. The same slider serves all rows and keeps its old value until then.
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.want) << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
        // Together these two also catch a NaN, which dividing by the empty 0 to 0 range could
        // give, since NaN fails both comparisons.
        EXPECT_GE(s.fraction(), 0.f);
        EXPECT_LE(s.fraction(), 1.f);
    }
}

}  // namespace
