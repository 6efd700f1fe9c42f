// The shipped doors open to the first shot that reaches them, whatever the
// phase of the physics step it arrives in, and burst when the craft rams them
// (the craft dies on it, as on any wall).
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedPlay.hpp"
#include "enemies/DoorObjManager.hpp"
#include "player/FreBull.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

struct Door {
    platform::ObjectRef barrier, top, bottom;
    platform::Vec3 at, topAt, bottomAt;
};

std::vector<Door> doors(ShippedPlay& play) {
    std::vector<Door> out;
    for (platform::SceneObject* o : play.carrying<enemies::DoorObjManager>()) {
        auto* d = o->get<enemies::DoorObjManager>();
        out.push_back(
            {o->ref(), d->tpDoor, d->bmDoor, o->position(), d->tpDoor.get()->position(), d->bmDoor.get()->position()});
    }
    std::sort(out.begin(), out.end(), [](const Door& a, const Door& b) { return a.at.x < b.at.x; });
    return out;
}

int shotsInFlight(ShippedPlay& play) {
    int n = 0;
    for (platform::SceneObject* o : play.carrying<player::FreBull>()) n += o->get<player::FreBull>()->isNmlFre;
    return n;
}

struct DoorCase {
    const char* stage;
    int phase;  // of the 7 places a shot can stand in a step (it flies 0.28 units a step)
};

class ShippedDoors : public ::testing::TestWithParam<DoorCase> {};

TEST_P(ShippedDoors, EachDoorOpensToTheFirstShot) {
    const DoorCase& c = GetParam();
    ShippedPlay play(c.stage);
    state::AppManagerState::STA_lfeCnt = 4;
    std::vector<Door> all = doors(play);
    ASSERT_GE(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Door& d = all[i];
        SCOPED_TRACE("door " + std::to_string(i));
        play.untilFlying();
        play.placeCraft({d.at.x - 3.f - 0.04f * static_cast<float>(c.phase), d.at.y, 0.f});
        play.frames(1);
        play.tap(Action::Fire);
        play.seconds(0.4);
        EXPECT_FALSE(d.barrier.get()) << "the shot did not open the door";
        EXPECT_EQ(shotsInFlight(play), 0) << "the shot that opened it flew on";
        play.seconds(0.6);
        ASSERT_TRUE(d.top.get() && d.bottom.get());
        EXPECT_NEAR(d.top.get()->position().y, d.topAt.y + 2.f, 1e-3f);
        EXPECT_NEAR(d.bottom.get()->position().y, d.bottomAt.y - 2.f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, ShippedDoors, ::testing::ValuesIn([] {
                             std::vector<DoorCase> out;
                             for (const char* stage : {"Stage04", "Stage06"})
                                 for (int phase = 0; phase < 7; ++phase) out.push_back({stage, phase});
                             return out;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.stage) + "Phase" + std::to_string(info.param.phase);
                         });

// The three shots of a multi-fire volley reach the barrier in one step: the
// door bursts once, its leaves slide 2 units, not 4.
TEST(ShippedDoors, AVolleyBurstsItOnce) {
    ShippedPlay play("Stage06");
    Door d = doors(play).front();
    play.untilFlying();
    play.placeCraft({d.at.x - 2.f, d.at.y, 0.f});
    play.frames(1);
    state::AppManagerState::SW_Mfre = true;
    play.tap(Action::Fire);
    play.seconds(1.2);
    EXPECT_FALSE(d.barrier.get());
    EXPECT_NEAR(d.top.get()->position().y, d.topAt.y + 2.f, 1e-3f);
    EXPECT_NEAR(d.bottom.get()->position().y, d.bottomAt.y - 2.f, 1e-3f);
}

TEST(ShippedDoors, RammingBurstsTheDoorAndCostsTheCraft) {
    ShippedPlay play("Stage04");
    state::AppManagerState::STA_lfeCnt = 4;
    Door d = doors(play).front();
    play.untilFlying();
    platform::ObjectRef craft = play.craft()->ref();
    play.placeCraft({d.at.x - 1.6f, d.at.y, 0.f});  // its nose a step short of the barrier
    play.seconds(0.3);
    EXPECT_FALSE(d.barrier.get()) << "the ram did not burst the door";
    EXPECT_FALSE(craft.get()) << "the craft flew through a wall";
    EXPECT_EQ(state::AppManagerState::STA_lfeCnt, 3);
}

}  // namespace
