/*
 * Drives the CtrlButtons component against four shared flags, Up, dwn, shoot and bomb, plus the
 * restBttns request flag. The table test looks operations up by name and calls them with and
 * without a craft in play, while the later tests let the component's own frame update act on the
 * flags. The flags are static, so a test writes them directly and reads them back through now(). A
 * frame has to run after loading before flags are set, because the component's start clears them.
 */
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "stage/CtrlButtons.hpp"
#include "stage/StageScene.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using C = state::CtrlButtonsState;

// The craft's gravityScale is 5 rather than 0 so that ForceOff's zeroing of it shows up in
// gravityAfter.
constexpr const char* CONTROLS = R"({"objects": [
  { "id": "controls", "components": [ { "type": "CtrlButtons" } ] },
  { "id": "craft", "tag": "Player", "components": [ { "type": "Body", "kind": "kinematic", "gravityScale": 5 } ] }
]})";

struct Controls {
    bool up, dwn, shoot, bomb;
    bool operator==(const Controls&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Controls& c) {
    return os << "{up " << c.up << ", dwn " << c.dwn << ", shoot " << c.shoot << ", bomb " << c.bomb << "}";
}
// The braces fill Controls by position, so this order has to match the field order up, dwn, shoot,
// bomb.
Controls now() { return {C::Up, C::dwn, C::shoot, C::bomb}; }

struct OpCase {
    const char* op;
    bool active;
    Controls before, after;
    float gravityAfter;
};
void PrintTo(const OpCase& c, std::ostream* os) { *os << c.op << (c.active ? " in play" : " no craft"); }
class ControlOps : public ::testing::TestWithParam<OpCase> {};

TEST_P(ControlOps, ActOnTheSharedControls) {
    const OpCase& c = GetParam();
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(CONTROLS);
    // Uses up the start release first. Without this frame the values written from c.before would
    // be cleared before the operation saw them.
    tw.run(1);
    state::AppManagerState::StgIsActve = c.active;
    C::Up = c.before.up, C::dwn = c.before.dwn, C::shoot = c.before.shoot, C::bomb = c.before.bomb;
    auto& controls = byId(tw, "controls");
    const auto* op = controls.components()[0]->type()->operation(c.op);
    ASSERT_NE(op, nullptr) << c.op << " is not a named operation";
    op->call(*controls.components()[0]);
    EXPECT_EQ(now(), c.after);
    EXPECT_EQ(byId(tw, "craft").get<platform::Body>()->gravityScale, c.gravityAfter);
}

constexpr Controls NONE{false, false, false, false};
constexpr Controls UP{true, false, false, false};
constexpr Controls DWN{false, true, false, false};
constexpr Controls BOTH{true, true, false, false};

// The craft matters differently to each operation. ForceUp without a craft still releases dwn but
// does not set Up, so DWN becomes NONE; ForceDwn without a craft still sets dwn but does not
// release Up, so UP becomes BOTH. ForceOff releases both either way and zeroes gravity only in
// play.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlOps,
    ::testing::Values(OpCase{"ForceUp", true, DWN, UP, 5}, OpCase{"ForceUp", false, DWN, NONE, 5},
                      OpCase{"ForceDwn", true, UP, DWN, 5}, OpCase{"ForceDwn", false, UP, BOTH, 5},
                      OpCase{"ForceOff", true, BOTH, NONE, 0}, OpCase{"ForceOff", false, BOTH, NONE, 5},
                      OpCase{"Bomb", true, NONE, {false, false, false, true}, 5}, OpCase{"Bomb", false, NONE, NONE, 5},
                      OpCase{"Shot", true, NONE, {false, false, true, false}, 5}, OpCase{"Shot", false, NONE, NONE, 5}),
    [](const auto& info) { return std::string(info.param.op) + (info.param.active ? "Active" : "NoCraft"); });

TEST(Controls, StartReleasesEveryControl) {
    TestWorld tw{{fixture("stage")}};
    C::Up = C::dwn = C::shoot = C::bomb = C::restBttns = true;
    tw.loadJson(CONTROLS);
    tw.run(1);
    EXPECT_EQ(now(), NONE);
    EXPECT_FALSE(C::restBttns);
}

TEST(Controls, ResetFlagReleasesEverythingOnTheNextFrameOnly) {
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(CONTROLS);
    tw.run(1);
    C::Up = C::shoot = C::bomb = true;
    C::restBttns = true;
    tw.run(1);
    EXPECT_EQ(now(), NONE);
    EXPECT_FALSE(C::restBttns);
    // Set after the request flag has been used up, so these two must survive the coming frame.
    C::dwn = C::shoot = true;
    tw.run(1);
    EXPECT_EQ(now(), (Controls{false, true, true, false})) << "no flag, no release";
}

TEST(Controls, LastOfClimbAndDiveWins) {
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(CONTROLS);
    tw.run(1);
    state::AppManagerState::StgIsActve = true;
    auto* controls = byId(tw, "controls").get<stage::CtrlButtons>();
    controls->ForceUp();
    controls->ForceDwn();
    EXPECT_EQ(now(), DWN);
    controls->ForceUp();
    EXPECT_EQ(now(), UP);
}

}  // namespace
