// The trigger craft's contact table: one row per tag, run with 3 and 4 lives,
// shielded and not.
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "platform/tweens/Tweens.hpp"
#include "player/NewChop_Ctrl.hpp"
#include "player/PlayerTestSupport.hpp"
#include "state/SharedState.hpp"

namespace {

using namespace player_test;
using A = state::AppManagerState;
using C = state::CtrlButtonsState;

// Checks what the trigger craft does on each contact, and how it behaves after ramming an enemy,
// reaching the goal or starting inside a bonus. The table test calls triggerEnter directly and
// compares shared static state, spawned objects, removals and tweens with the row, for every mix
// of lives and shield. The later tests run frames, because they depend on steering, on the timed
// glide to the goal and on the collider being switched on late. Shared state is seeded after the
// craft is created and before the contact.
struct Row {
    const char* tag;
    int score;
    int meter;                        // paid only while lives are at most 3
    std::vector<std::string> spawns;  // "@c" at the craft, "@o" at the other; deaths not listed
    bool popupNeedsMeter = false;     // the row's popup shows only when the meter is paid
    // A count and not a flag, since one contact can run the death more than once: Block gives two
    // explosions and two camera shakes unshielded, one of each shielded.
    int deathsUnshielded = 0;
    int deathsShielded = 0;
    bool otherRemoved = false;
    bool hazard = false;    // releases the controls
    bool redraw = false;    // sets the score-redraw flag
    // Null means that all four switches must stay off.
    bool* power = nullptr;  // power-up switch set
};

// Spawns are listed in the order they appear, and a name repeated in a row means that it is
// spawned that many times.
const std::vector<Row> ROWS = {
    {"Block", 0, 0, {"Explo_EnmyHt@c"}, false, 2, 1, false, true, true},
    {"Enemy0", 1, 1, {"Explo_EnmyHt@c", "Explo_EnmyHt@c", "Txt_1@o"}, true, 1, 0, true, true, true},
    {"Enemy1", 0, 3, {"Explo_EnmyHt@c", "Txt_3@o"}, false, 1, 0, true, true, true},
    {"Enemy2", 5, 5, {"Explo_EnmyHt@c", "Txt_5@o"}, false, 1, 0, true, true, true},
    {"Enemy3", 0, 0, {"Explo_EnmyHt@c"}, false, 1, 0, true, true, true},
    {"Enemy4", 0, 0, {"Explo_EnmyHt@c"}, false, 1, 0, true, true, true},
    {"EnemyFre", 0, 0, {"Explo_EnmyHt@c"}, false, 1, 0, true, true, true},
    {"Turet", 1, 10, {"Explo_EnmyHt@c", "Explo_EnmyHt@c", "Explo_EnmyHt@o", "Txt_10@o"}, false, 1, 0, true, true, true},
    {"Bnspt_5", 5, 5, {"Explo_BnsHt@o", "Txt_5@o"}, false, 0, 0, true, false, true},
    {"Bnspt_10", 10, 10, {"Explo_BnsHt@o", "Txt_10@o"}, false, 0, 0, true, false, true},
    {"Bnspt_20", 20, 20, {"Explo_BnsHt@o", "Txt_20@o"}, false, 0, 0, true, false, true},
    {"Bnspt_30", 30, 30, {"Explo_BnsHt@o", "Txt_30@o"}, false, 0, 0, true, false, true},
    {"Bnspt_50", 50, 50, {"Explo_BnsHt@o", "Txt_50@o"}, false, 0, 0, true, false, true},
    {"SW_MFre", 0, 0, {"Explo_BnsHt@o", "Txt_MF@o"}, false, 0, 0, true, false, false, &A::SW_Mfre},
    {"SW_QFre", 0, 0, {"Explo_BnsHt@o", "Txt_QF@o"}, false, 0, 0, true, false, false, &A::SW_Qfre},
    {"SW_Shld", 0, 0, {"Explo_BnsHt@o", "Txt_SH@o"}, false, 0, 0, true, false, false, &A::SW_Shd},
    {"SW_MB", 0, 0, {"Explo_BnsHt@o", "Txt_UF@o"}, false, 0, 0, true, false, false, &A::SW_MB},
    {"GoalColl", 0, 0, {}},
    {"StopCamFollow", 0, 0, {}},
    {"EnemySwitchOn", 0, 0, {}},
    {"enemy2", 0, 0, {}},  // tags match whole and exact
};

const platform::Vec3 CRAFT_AT{0.f, 0.f, 0.f};
const platform::Vec3 OTHER_AT{5.f, 1.f, 0.f};

// Labels a spawned object by where it stands. The comparison is exact, so it holds only while no
// frame has moved anything; "@elsewhere" matches no row and makes a stray spawn fail the test.
std::string place(const SceneObject& o) {
    platform::Vec3 p = o.position();
    if (p == CRAFT_AT) return o.name() + "@c";
    if (p == OTHER_AT) return o.name() + "@o";
    return o.name() + "@elsewhere";
}

TEST(NewChopContacts, EveryTagPaysItsRow) {
    for (const Row& row : ROWS) {
        for (int lives : {3, 4}) {
            for (bool shielded : {false, true}) {
                SCOPED_TRACE(std::string(row.tag) + " lives " + std::to_string(lives) + (shielded ? " shielded" : ""));
                PlayerWorld tw;
                SceneObject& craft = tw.startWith("craft", CRAFT_AT);
                A::STA_lfeCnt = lives;
                A::Shld_IsAct = shielded;
                A::StgIsActve = true;
                A::camCnFllw = true;
                // Starting away from zero shows that awards add up: Enemy2 with 3 lives gives 100
                // + 5 and 50 + 5, and with 4 lives the meter stays at 50.
                state::UI_TextManagerState::presScre = 100;
                state::LifeRefillMgrState::LfeRefillVal = 50;
                // All held beforehand, so that a death letting go of them can be seen.
                C::Up = C::dwn = C::shoot = C::bomb = true;
                SceneObject& other = tw.thing(row.tag, OTHER_AT);
                // Taken after the other object exists, which keeps that object out of the spawn
                // list.
                uint64_t m = tw.mark();

                std::size_t tweensBefore = tw->tweens().count();
                craft.get<player::NewChop_Ctrl>()->triggerEnter(other);

                bool meterPaid = lives <= 3 && row.meter > 0;
                EXPECT_EQ(state::UI_TextManagerState::presScre, 100 + row.score);
                EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, 50 + (meterPaid ? row.meter : 0));
                EXPECT_EQ(state::LifeRefillMgrState::ChkLifeRefillVal, meterPaid);
                EXPECT_EQ(state::UI_TextManagerState::chckScreDisplay, row.redraw);
                EXPECT_EQ(C::restBttns, row.hazard);

                std::vector<std::string> want;
                // Drops the popup when it depends on a meter that was not paid. Enemy0 with 4
                // lives keeps its two Explo_EnmyHt but loses Txt_1, while Enemy1 shows Txt_3 with
                // any number of lives.
                for (const std::string& s : row.spawns)
                    if (!(row.popupNeedsMeter && !meterPaid && s.rfind("Txt_", 0) == 0)) want.push_back(s);
                int deaths = shielded ? row.deathsShielded : row.deathsUnshielded;
                // Deaths come last in the expected order, after the hit effects and the popup.
                for (int i = 0; i < deaths; ++i) want.push_back("Explo_ChopperDeth@c");
                std::vector<std::string> got;
                for (SceneObject* o : tw.spawnedSince(m)) got.push_back(place(*o));
                EXPECT_EQ(got, want);

                EXPECT_EQ(other.removed(), row.otherRemoved);
                EXPECT_EQ(craft.removed(), deaths > 0);
                EXPECT_EQ(tw->tweens().count() - tweensBefore, std::size_t(deaths));  // a camera shake each
                EXPECT_EQ(A::reSpnChopper, deaths > 0);
                EXPECT_EQ(A::StgIsActve, deaths == 0);
                // This check and the next work as a pair: together they demand all four buttons
                // held or all four released, so a death that let go of only some would fail.
                EXPECT_EQ(C::Up && C::dwn && C::shoot && C::bomb, deaths == 0);
                EXPECT_EQ(!C::Up && !C::dwn && !C::shoot && !C::bomb, deaths > 0);
                for (bool* power : {&A::SW_Mfre, &A::SW_Qfre, &A::SW_Shd, &A::SW_MB})
                    EXPECT_EQ(*power, power == row.power);
                EXPECT_EQ(A::camCnFllw, std::string(row.tag) != "StopCamFollow");
                // The contact does not use up the shield, even where the craft dies in spite of
                // it.
                EXPECT_EQ(A::Shld_IsAct, shielded);
            }
        }
    }
}

TEST(NewChopContacts, ShieldedCraftFliesOnAfterRammingAndKeepsItsClimb) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft");
    tw.runFor(3.6);
    tw.frame({down(Action::Climb)});
    // Set by hand just before the contact, so the ram is survived whatever the craft's own shield
    // timing is.
    A::Shld_IsAct = true;
    craft.get<player::NewChop_Ctrl>()->triggerEnter(tw.thing("Enemy2", OTHER_AT));
    tw.frame();
    ASSERT_FALSE(craft.removed());
    // The climb key was never released, so the climb must go on even though the hazard has raised
    // restBttns.
    EXPECT_FLOAT_EQ(craft.get<platform::Body>()->gravityScale, -12.5f);
    EXPECT_TRUE(C::restBttns);
}

TEST(NewChopContacts, GoalStopsFlightGlidesOntoTheMarkerAndClearsTwoSecondsLater) {
    // Without a marker there is nothing to glide to, but flight must still stop and the stage must
    // still clear on time.
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "with a goal marker" : "without a goal marker");
        PlayerWorld tw;
        SceneObject& craft = tw.startWith("craft");
        if (marker) tw.thing("GoalPosit", {30.f, 6.f, 0.f});
        tw.runFor(3.6);
        tw.frame({down(Action::Climb)});
        auto& body = *craft.get<platform::Body>();
        // Proves that the climb was under way, so that the zero after the goal is a real change.
        ASSERT_FLOAT_EQ(body.gravityScale, -12.5f);

        craft.get<player::NewChop_Ctrl>()->triggerEnter(tw.thing("GoalColl", {5.f, 0.f, 0.f}));
        // Zero as soon as the call returns, before any frame has run.
        EXPECT_FLOAT_EQ(body.gravityScale, 0.f);
        // The glide starts from wherever the craft is at the contact, so the halfway point has to
        // be worked out from here.
        platform::Vec3 from = craft.position();
        tw.frame({up(Action::Climb), down(Action::Dive)});  // input no longer steers
        EXPECT_FLOAT_EQ(body.gravityScale, 0.f);
        tw.runFor(0.99);  // half way through the 2 s glide
        if (marker) {
            // Halfway in time is also halfway in distance: from x = 10 the craft would be expected
            // near (10 + 30) / 2 = 20.
            EXPECT_NEAR(craft.position().x, (from.x + 30.f) / 2, 0.1f);
            EXPECT_NEAR(craft.position().y, (from.y + 6.f) / 2, 0.1f);
        }
        // Adds up to 0.99 + 0.98 = 1.97 s plus one frame since the goal, just short of the 2 s at
        // which the stage clears.
        tw.runFor(0.98);
        EXPECT_FALSE(A::StgClr);
        // Three more frames carry the clock past 2 s.
        tw.run(3);
        EXPECT_TRUE(A::StgClr);
        if (marker) {
            EXPECT_NEAR(craft.position().x, 30.f, 0.1f);
            EXPECT_NEAR(craft.position().y, 6.f, 0.1f);
        }
    }
}

// The bonus lies in the craft's path while its collider is still off. Switching the collider on
// inside an overlap must count as entering it, or the bonus would be missed.
TEST(NewChopContacts, NothingIsMetInTheFirstTwoSecondsThenAnOverlapCounts) {
    PlayerWorld tw;
    tw.loadJson(R"({"objects": [
        {"id": "cam", "tag": "MainCamera", "position": [0, 0, -27], "components": [{"type": "Camera"}]},
        {"id": "craft", "prefab": "craft", "position": [0, 0, 0]},
        {"id": "bonus", "tag": "Bnspt_30", "position": [0, 0.8, 0],
         "components": [{"type": "BoxCollider", "size": [0.5, 0.5]}]}]})");
    tw.runFor(1.98);  // rising through the bonus with the collider off
    EXPECT_TRUE(tw->findByFileId("bonus"));
    EXPECT_EQ(state::UI_TextManagerState::presScre, 0);
    // Brings the clock to 1.98 + 0.05 = 2.03 s, just past the switch-on.
    tw.runFor(0.05);  // switched on at 2.01 s inside the overlap
    EXPECT_FALSE(tw->findByFileId("bonus"));
    EXPECT_EQ(state::UI_TextManagerState::presScre, 30);
}

}  // namespace
