// The solid-contact craft: its own award table, its trigger contacts, shots
// and its one bomb per life.
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/tweens/Tweens.hpp"
#include "player/ChopperCtrl.hpp"
#include "player/FreBull.hpp"
#include "player/PlayerTestSupport.hpp"
#include "state/SharedState.hpp"

namespace {

using namespace player_test;
using A = state::AppManagerState;
using C = state::CtrlButtonsState;

// Checks what the solid-contact craft does when it touches things, fires, drops a bomb and reaches
// the goal. The contact table calls collisionEnter or triggerEnter directly on a craft in a fresh
// world, without waiting for physics to bring the two together, and then reads the shared static
// state, the spawned objects and the tween count. The other tests drive frames and key presses,
// and the last one lets real colliders meet. Lives, shield and power-up flags are set after the
// craft is created and before the contact or frame that reads them.
enum class Via { Collision, Trigger };

// One contact and everything it may change. Fields left out of a row default to no effect, so a
// short row such as GoalColl by collision claims that the contact changes nothing the test looks
// at.
struct Row {
    Via via;
    const char* tag;
    int score;
    // Kept apart from the score because the two differ for some tags: Turet scores 1 but adds 10
    // here, and only while lives are at most 3.
    int meter;
    std::vector<std::string> spawns;  // deaths not listed
    int deathsUnshielded = 0;
    int deathsShielded = 0;
    bool otherRemoved = false;
    bool hazard = false;  // releases the controls and sets the score-redraw flag
    bool redraw = false;
    // The one switch that must be on after the contact; null means all four must stay off.
    bool* power = nullptr;
};

// The same tag can appear under both routes with different results. A solid Block kills only an
// unshielded craft, a trigger Block kills in either case, and Enemy2 or Bnspt_50 met as a trigger
// pays nothing.
const std::vector<Row> ROWS = {
    {Via::Collision, "Block", 0, 0, {}, 1, 0, false, true, true},
    {Via::Collision, "Enemy0", 1, 1, {"Explo_Enemy0@c"}, 1, 0, true, true, true},
    {Via::Collision, "Enemy1", 0, 1, {"Explo_Enemy1@c"}, 1, 0, true, true, true},
    {Via::Collision, "Enemy2", 3, 3, {"Explo_Enemy2@c"}, 1, 0, true, true, true},
    {Via::Collision, "Enemy3", 5, 5, {"Explo_Enemy3@c"}, 1, 0, true, true, true},
    {Via::Collision, "Enemy4", 2, 2, {"Explo_Enemy4@c"}, 1, 0, true, true, true},
    {Via::Collision, "EnemyFre", 0, 0, {}, 1, 0, true, true, true},
    {Via::Collision, "Turet", 1, 10, {"Explo_Enemy0@c"}, 1, 0, true, true, true},
    {Via::Collision, "Bnspt_5", 5, 5, {"Explo_Bons@o"}, 0, 0, true, false, true},
    {Via::Collision, "Bnspt_10", 10, 10, {"Explo_Bons@o"}, 0, 0, true, false, true},
    {Via::Collision, "Bnspt_20", 20, 20, {"Explo_Bons@o"}, 0, 0, true, false, true},
    {Via::Collision, "Bnspt_30", 30, 30, {"Explo_Bons@o"}, 0, 0, true, false, true},
    {Via::Collision, "Bnspt_50", 50, 50, {"Explo_Bons@o"}, 0, 0, true, false, true},
    {Via::Collision, "SW_MFre", 0, 0, {"Explo_Enemy5@o"}, 0, 0, true, false, false, &A::SW_Mfre},
    {Via::Collision, "SW_QFre", 0, 0, {"Explo_Enemy2@o"}, 0, 0, true, false, false, &A::SW_Qfre},
    {Via::Collision, "SW_Shld", 0, 0, {"Explo_Bons@o"}, 0, 0, true, false, false, &A::SW_Shd},
    {Via::Collision, "SW_MB", 0, 0, {"Explo_Enemy1@o"}, 0, 0, true, false, false, &A::SW_MB},
    {Via::Collision, "GoalColl", 0, 0, {}},
    {Via::Collision, "StopCamFollow", 0, 0, {}},
    {Via::Trigger, "Block", 0, 0, {}, 1, 1},
    {Via::Trigger, "Enemy2", 0, 0, {}},
    {Via::Trigger, "Bnspt_50", 0, 0, {}},
    {Via::Trigger, "SW_MFre", 0, 0, {}},
    {Via::Trigger, "StopCamFollow", 0, 0, {}},
};

// The two places must differ, since a spawned object's position is what tells whether it belongs
// to the craft or to the other object.
const platform::Vec3 CRAFT_AT{0.f, 0.f, 0.f};
const platform::Vec3 OTHER_AT{5.f, 1.f, 0.f};

TEST(ChopperCtrl, EveryContactPaysItsRow) {
    for (const Row& row : ROWS) {
        for (int lives : {3, 4}) {
            for (bool shielded : {false, true}) {
                SCOPED_TRACE(std::string(row.via == Via::Trigger ? "trigger " : "collision ") + row.tag + " lives " +
                             std::to_string(lives) + (shielded ? " shielded" : ""));
                PlayerWorld tw;
                SceneObject& craft = tw.startWith("chopper", CRAFT_AT);
                A::STA_lfeCnt = lives;
                A::Shld_IsAct = shielded;
                A::StgIsActve = A::camCnFllw = true;
                // All four buttons start held so that a death letting go of them can be seen.
                C::Up = C::dwn = C::shoot = C::bomb = true;
                SceneObject& other = tw.thing(row.tag, OTHER_AT);
                // Marked after the other object is made, so that only what the contact itself
                // spawns is listed.
                uint64_t m = tw.mark();

                auto& ctrl = *craft.get<player::ChopperCtrl>();
                std::size_t tweensBefore = tw->tweens().count();
                row.via == Via::Trigger ? ctrl.triggerEnter(other) : ctrl.collisionEnter(other);

                // Turet with 3 lives gives score 1 and meter 10; with 4 lives the score is still
                // 1, but the meter stays 0 and its check flag stays off.
                bool meterPaid = lives <= 3 && row.meter > 0;
                EXPECT_EQ(state::UI_TextManagerState::presScre, row.score);
                EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, meterPaid ? row.meter : 0);
                EXPECT_EQ(state::LifeRefillMgrState::ChkLifeRefillVal, meterPaid);
                EXPECT_EQ(state::UI_TextManagerState::chckScreDisplay, row.redraw);
                EXPECT_EQ(C::restBttns, row.hazard);
                std::vector<std::string> want = row.spawns;
                int deaths = shielded ? row.deathsShielded : row.deathsUnshielded;
                // Death explosions go after the row's own spawns because the lists are compared in
                // order. An unshielded Enemy2 expects Explo_Enemy2@c, then Explo_ChopperDeth@c.
                for (int i = 0; i < deaths; ++i) want.push_back("Explo_ChopperDeth@c");
                std::vector<std::string> got;
                // Exact position comparison works because no frame runs between the contact and
                // this loop. A spawn at neither place gets "@?", which matches no row.
                for (SceneObject* o : tw.spawnedSince(m))
                    got.push_back(o->name() + (o->position() == CRAFT_AT   ? "@c"
                                               : o->position() == OTHER_AT ? "@o"
                                                                           : "@?"));
                EXPECT_EQ(got, want);  // no popup texts, ever
                EXPECT_EQ(other.removed(), row.otherRemoved);
                EXPECT_EQ(craft.removed(), deaths > 0);
                EXPECT_EQ(tw->tweens().count() - tweensBefore, std::size_t(deaths));  // a camera shake each
                EXPECT_EQ(A::reSpnChopper, deaths > 0);
                EXPECT_EQ(A::StgIsActve, deaths == 0);
                // After a death every button must be up. A shielded hazard raises restBttns too,
                // yet a button is still held when the call returns, so that flag alone does not
                // let go of them.
                EXPECT_EQ(C::Up || C::dwn || C::shoot || C::bomb, deaths == 0);
                for (bool* power : {&A::SW_Mfre, &A::SW_Qfre, &A::SW_Shd, &A::SW_MB})
                    EXPECT_EQ(*power, power == row.power);
                // The tag stops the camera only through the trigger route; the collision row with
                // the same tag leaves it following.
                EXPECT_EQ(A::camCnFllw, !(row.via == Via::Trigger && std::string(row.tag) == "StopCamFollow"));
            }
        }
    }
}

// The goal ends steering but leaves the gravity scale as it was, so a key released afterwards must
// not alter the -12.5 set by the climb.
TEST(ChopperCtrl, GoalWhileClimbingKeepsTheClimbScale) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("chopper_respawn");
    tw.thing("GoalPosit", {30.f, 2.f, 0.f});
    tw.runFor(0.2);
    tw.frame({down(Action::Climb)});
    craft.get<player::ChopperCtrl>()->triggerEnter(tw.thing("GoalColl", {5.f, 0.f, 0.f}));
    tw.frame({up(Action::Climb)});  // flight and input have stopped
    EXPECT_FLOAT_EQ(craft.get<platform::Body>()->gravityScale, -12.5f);
    tw.runFor(2.0);
    EXPECT_TRUE(A::StgClr);
}

// Each case compares names in spawn order. With both power-ups on, the three-way spread comes
// first and bult_qf is added to it, while bult_qf alone takes the place of bult_r.
TEST(ChopperCtrl, ShotsByPowerUpStateNeverRaiseTheGauge) {
    struct Case {
        bool mfre, qfre;
        std::vector<std::string> spawned;
    };
    const std::vector<Case> cases = {
        {false, false, {"bult_r"}},
        {true, false, {"bult_r", "bult_up", "bult_down"}},
        {false, true, {"bult_qf"}},
        {true, true, {"bult_r", "bult_up", "bult_down", "bult_qf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mfre ") + (c.mfre ? "on" : "off") + ", qfre " + (c.qfre ? "on" : "off"));
        PlayerWorld tw;
        tw.startWith("chopper_respawn");
        tw.runFor(0.2);
        A::SW_Mfre = c.mfre;
        A::SW_Qfre = c.qfre;
        C::shoot = true;
        uint64_t m = tw.mark();
        tw.frame();
        EXPECT_EQ(tw.namesSince(m), c.spawned);
        // The shot uses up the request, so one press does not fire again on the next frame.
        EXPECT_FALSE(C::shoot);
        EXPECT_FALSE(state::FreLimtState::AddFreLimt);
    }
}

TEST(ChopperCtrl, OneBombPerLifeWhateverTheProjectilesHit) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("chopper_respawn");
    EXPECT_TRUE(state::ChopperCtrlState::cnDrpBomb);
    tw.runFor(0.2);
    tw.frame({down(Action::Bomb)});
    ASSERT_EQ(tw.count("bomb_r"), 1);
    EXPECT_NEAR(tw.world().findWithTag("PlyrFre")->position().x, craft.findChild("muzzle")->position().x, 0.05f);
    // The key has to come up first, or the later press would not be a new one.
    tw.frame({up(Action::Bomb)});

    // The bomb hits something: that re-arms only the trigger craft's bomb.
    tw.world().findWithTag("PlyrFre")->get<player::FreBull>()->triggerEnter(tw.thing("EnemySwitchOn", {9.f, 9.f, 0.f}));
    // Everything that could ask for a second bomb is on at once: the multi-bomb switch, the button
    // flag and a fresh key press. The used-up drop must outweigh them all.
    A::SW_MB = true;
    C::bomb = true;
    uint64_t m = tw.mark();
    tw.frame({down(Action::Bomb)});
    EXPECT_TRUE(tw.namesSince(m).empty());
    // A refused drop leaves the button request standing, unlike a shot that was fired.
    EXPECT_TRUE(C::bomb);

    // A new craft may drop one again, the multi-bomb while it is on.
    tw.frame({up(Action::Bomb)});
    // Cleared so that the drop below comes from the key press and not from the request left over
    // above.
    C::bomb = false;
    tw.startWith("chopper_respawn");
    EXPECT_TRUE(state::ChopperCtrlState::cnDrpBomb);
    tw.runFor(0.2);
    A::SW_MB = true;
    tw.frame({down(Action::Bomb)});
    EXPECT_EQ(tw.count("multibomb_r"), 1);
}

// Samples at 1.9 s and 2.1 s bracket the moment the box is switched on.
TEST(ChopperCtrl, BoxColliderOffForTheFirstTwoSeconds) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("chopper");
    auto* box = craft.get<platform::BoxCollider>();
    tw.runFor(1.9);
    EXPECT_FALSE(box->enabled());
    tw.runFor(0.2);
    EXPECT_TRUE(box->enabled());
}

}  // namespace

namespace {

TEST(ChopperCtrl, FliesIntoSolidThingsAndDiesOnATriggerWall) {
    // Real contacts: the box meets solid objects on collision entry; the
    // shielded craft rams an enemy and flies on; a trigger wall kills it anyway.
    PlayerWorld tw;
    // The objects stand in the order the craft meets them along x: bonus at 6, enemy at 8, wall at
    // 10. Only the wall is a trigger, which sends it through triggerEnter, where a shield does not
    // help.
    tw.loadJson(R"({"objects": [
        {"id": "cam", "tag": "MainCamera", "position": [0, 0, -27], "components": [{"type": "Camera"}]},
        {"id": "craft", "prefab": "chopper_respawn", "position": [0, 0, 0]},
        {"id": "bonus", "tag": "Bnspt_20", "position": [6, 0, 0],
         "components": [{"type": "BoxCollider", "size": [0.4, 0.4]}]},
        {"id": "enemy", "tag": "Enemy3", "position": [8, 0, 0],
         "components": [{"type": "BoxCollider", "size": [0.4, 0.4]}]},
        {"id": "wall", "tag": "Block", "position": [10, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.4, 4]}]}]})");
    tw.runFor(2.5);  // collider on from 2 s, flying since 0.1 s
    // Still present at 2.5 s, which shows that the craft meets it after its collider is on and not
    // by starting inside it.
    ASSERT_TRUE(tw->findByFileId("bonus"));
    tw.runFor(0.5);
    EXPECT_FALSE(tw->findByFileId("bonus"));
    EXPECT_EQ(state::UI_TextManagerState::presScre, 20);
    EXPECT_EQ(tw.count("Explo_Bons"), 1);

    A::SW_Shd = true;  // a shield pick-up: up once the 3 s respawn shield ends
    tw.runFor(1.0);
    EXPECT_TRUE(A::Shld_IsAct);
    EXPECT_FALSE(tw->findByFileId("enemy"));
    // 20 from the bonus plus 5 for Enemy3, since a shielded ram still pays.
    EXPECT_EQ(state::UI_TextManagerState::presScre, 25);
    EXPECT_TRUE(C::restBttns);
    ASSERT_TRUE(tw->findByFileId("craft"));
    EXPECT_FALSE(A::reSpnChopper);
    tw.runFor(1.0);
    EXPECT_FALSE(tw->findByFileId("craft"));
    EXPECT_TRUE(A::reSpnChopper);
    // One explosion in the whole flight, so the enemy rammed earlier did not count as a death.
    EXPECT_EQ(tw.count("Explo_ChopperDeth"), 1);
}

}  // namespace
