// Player projectiles: the award table and a shot's heading.
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "player/FreBull.hpp"
#include "player/PlayerTestSupport.hpp"
#include "state/SharedState.hpp"

namespace {

using namespace player_test;
using A = state::AppManagerState;

// Checks what a player projectile does to the thing it hits and how it flies. The first test hands
// each tag to triggerEnter in a fresh world and compares score, meter, spawns, removals and
// power-up switches with a table row. The second starts each prefab, reads its heading at once and
// its velocity after ten frames. Results go through shared static state, so the first test seeds
// that state after creating the shot and before the hit.
struct Row {
    const char* tag;
    int points;                       // score, and meter while lives are at most 3
    std::vector<std::string> spawns;  // "@p" at the projectile, "@o" at the other
    // Set exactly for the rows that pay points; a power-up or a plain hit leaves the label alone.
    bool redraw;
    // They differ for Block, where the shot is used up and the wall stays. The closing rows leave
    // both objects in place.
    bool otherRemoved, selfRemoved;
    bool* power = nullptr;
};

// The last four tags have no visible effect on either object, but they still go through the test
// because a hit on them re-arms the bomb as well.
const std::vector<Row> ROWS = {
    {"EnemyFre", 0, {"Explo_EnemyFreHit@o"}, false, true, true},
    {"Block", 0, {"Explo_EnemyFreHit@p"}, false, false, true},
    {"Turet", 10, {"Txt_10@o", "Explo_EnmyS@o"}, true, true, true},
    {"Enemy0", 1, {"Txt_1@o", "Explo_EnmyS@o"}, true, true, true},
    {"Enemy1", 3, {"Txt_3@o", "Explo_EnmyS@o"}, true, true, true},
    {"Enemy2", 3, {"Txt_5@o", "Explo_EnmyB@o"}, true, true, true},
    {"Bnspt_5", 5, {"Txt_5@o", "Explo_EnmyB@o"}, true, true, true},
    {"Bnspt_10", 10, {"Txt_10@o", "Explo_EnmyB@o"}, true, true, true},
    {"Bnspt_20", 20, {"Txt_20@o", "Explo_EnmyB@o"}, true, true, true},
    {"Bnspt_30", 30, {"Txt_30@o", "Explo_EnmyB@o"}, true, true, true},
    {"Bnspt_50", 50, {"Txt_50@o", "Explo_EnmyB@o"}, true, true, true},
    {"SW_MFre", 0, {"Txt_MF@o", "Explo_EnmyB@o"}, false, true, true, &A::SW_Mfre},
    {"SW_QFre", 0, {"Txt_QF@o", "Explo_EnmyB@o"}, false, true, true, &A::SW_Qfre},
    {"SW_Shld", 0, {"Txt_SH@o", "Explo_EnmyB@o"}, false, true, true, &A::SW_Shd},
    {"SW_MB", 0, {"Txt_UF@o", "Explo_EnmyB@o"}, false, true, true, &A::SW_MB},
    {"Enemy3", 0, {}, false, false, false},
    {"Enemy4", 0, {}, false, false, false},
    {"EnemySwitchOn", 0, {}, false, false, false},
    {"Player", 0, {}, false, false, false},
};

const platform::Vec3 SHOT_AT{2.f, 0.f, 0.f};
const platform::Vec3 OTHER_AT{6.f, 2.f, 0.f};

TEST(FreBull, EveryTagPaysItsRowAndReArmsTheBomb) {
    for (const Row& row : ROWS) {
        for (int lives : {3, 4}) {
            SCOPED_TRACE(std::string(row.tag) + " lives " + std::to_string(lives));
            PlayerWorld tw;
            // This prefab has no velocity, as the motion test shows, so it is still exactly at
            // SHOT_AT when spawn positions are compared.
            SceneObject& shot = tw.startWith("shot_plain", SHOT_AT);
            A::STA_lfeCnt = lives;
            // Both bomb flags start off, so the checks at the end can tell which of them the hit
            // turned on.
            state::NewChop_CtrlState::cnDrpBomb = false;
            state::ChopperCtrlState::cnDrpBomb = false;
            // Non-zero starting values show that awards are added and not assigned: Turet with 3
            // lives gives 7 + 10 = 17 and 20 + 10 = 30, and with 4 lives the meter stays at 20.
            state::UI_TextManagerState::presScre = 7;
            state::LifeRefillMgrState::LfeRefillVal = 20;
            SceneObject& other = tw.thing(row.tag, OTHER_AT);
            uint64_t m = tw.mark();

            shot.get<player::FreBull>()->triggerEnter(other);

            bool meterPaid = lives <= 3 && row.points > 0;
            EXPECT_EQ(state::UI_TextManagerState::presScre, 7 + row.points);
            EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, 20 + (meterPaid ? row.points : 0));
            EXPECT_EQ(state::LifeRefillMgrState::ChkLifeRefillVal, meterPaid);
            EXPECT_EQ(state::UI_TextManagerState::chckScreDisplay, row.redraw);
            std::vector<std::string> got;
            for (SceneObject* o : tw.spawnedSince(m))
                got.push_back(o->name() + (o->position() == SHOT_AT ? "@p" : o->position() == OTHER_AT ? "@o" : "@?"));
            // Order counts here: the popup comes before the explosion.
            EXPECT_EQ(got, row.spawns);
            EXPECT_EQ(other.removed(), row.otherRemoved);
            EXPECT_EQ(shot.removed(), row.selfRemoved);
            for (bool* power : {&A::SW_Mfre, &A::SW_Qfre, &A::SW_Shd, &A::SW_MB}) EXPECT_EQ(*power, power == row.power);
            EXPECT_TRUE(state::NewChop_CtrlState::cnDrpBomb);
            EXPECT_FALSE(state::ChopperCtrlState::cnDrpBomb);  // the solid-contact craft is never re-armed
        }
    }
}

TEST(FreBull, HeadingAndMotionByFlag) {
    // A shot's push lasts one 0.02 s step on a mass of 1 and then it coasts; a
    // bomb's velocity is renewed every frame. Stacked flags: the last heading
    // stays and the pushes add up.
    struct Case {
        const char* prefab;
        float zDegrees;
        platform::Vec2 velocity;
    };
    // Speed is force times step over mass. For the plain shot, 2 x 250 x 0.02 / 1 = 10; for the
    // stacked one, 6 x 100 x 0.02 = 12. Bombs list their set velocity directly.
    const std::vector<Case> cases = {
        {"shot", 270.f, {10.f, 0.f}},          // (2, 0) x 250
        {"bult_down", 240.f, {10.f, -2.5f}},   // (2, -0.5) x 250
        {"shot_mf", 300.f, {10.f, 2.5f}},      // (2, 0.5) x 250
        {"shot_stacked", 300.f, {12.f, 0.f}},  // (6, 0) x 100
        {"shot_plain", 0.f, {0.f, 0.f}},      {"bomb", 0.f, {2.f, -2.f}},
        {"multibomb_r", 0.f, {1.5f, -2.f}},   {"multibomb", 0.f, {2.5f, -2.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        PlayerWorld tw;
        SceneObject& shot = tw.startWith(c.prefab);
        // Read before any further frame is run, so the heading must already be in place once the
        // projectile has started.
        EXPECT_FLOAT_EQ(shot.eulerAngles().z, c.zDegrees);
        // Ten frames are enough for the single push step to be over, so a push that went on longer
        // would show up as a higher speed.
        tw.run(10);
        platform::Vec2 v = shot.get<platform::Body>()->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
    }
}

}  // namespace
