// Clearing a stage never costs a life. The goal glide keeps the craft's climb
// or dive, and a death after the clear still counts, so every shipped stage
// must leave the drifting craft nothing to meet until the next stage loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ShippedPlay.hpp"
#include "platform/physics/Collider.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

struct EndCase {
    const char* stage;
    const char* next;
    std::optional<Action> held;  // none: hands off the keys
};

std::string caseName(const EndCase& c) {
    return std::string(c.stage) + (!c.held ? "HandsOff" : *c.held == Action::Climb ? "Climbing" : "Diving");
}

// The deadly boxes of the stage (their rotation is always 0).
struct Wall {
    float x0, x1, y0, y1;
    bool holds(platform::Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};

std::vector<Wall> walls(ShippedPlay& play) {
    std::vector<Wall> out;
    for (platform::SceneObject* o : play.world().findAllWithTag("Block"))
        if (auto* box = o->get<platform::BoxCollider>()) {
            platform::Vec3 s = o->lossyScale(), c = o->position() + box->offset.scaled(s);
            float hw = box->size.x * s.x / 2, hh = box->size.y * s.y / 2;
            out.push_back({c.x - hw, c.x + hw, c.y - hh, c.y + hh});
        }
    return out;
}

class ShippedStageEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ShippedStageEnd, TheCraftSurvivesFromTheGoalToTheNextStage) {
    const EndCase& c = GetParam();
    ShippedPlay play(c.stage);
    play.untilFlying();
    state::AppManagerState::STA_lfeCnt = 4;
    // Flown to just short of the goal, level, then the key held from there on.
    platform::SceneObject* goal = play.tagged("GoalColl");
    ASSERT_TRUE(goal);
    play.placeCraft({goal->position().x - 2.5f, 0.f, 0.f});
    if (c.held) play.down(*c.held);
    platform::ObjectRef craft = play.craft()->ref();

    // A fast craft must not pass through a wall either: inside one, it has
    // to be gone within a step or two.
    const std::vector<Wall> deadly = walls(play);
    float lowest = 0.f, highest = 0.f;
    int aliveInsideAWall = 0;
    std::optional<platform::Vec3> entered;
    bool changed = play.until(
        [&] {
            if (play.world().sceneName() != c.stage) return true;
            if (platform::SceneObject* o = craft.get()) {
                platform::Vec3 p = o->position();
                lowest = std::min(lowest, p.y);
                highest = std::max(highest, p.y);
                if (!entered && std::any_of(deadly.begin(), deadly.end(), [p](const Wall& w) { return w.holds(p); }))
                    entered = p;
                if (entered && ++aliveInsideAWall == 10)
                    ADD_FAILURE() << "passed through the wall at (" << entered->x << ", " << entered->y << ")";
            }
            return !craft.get();
        },
        10.0);
    ASSERT_TRUE(changed) << "the stage neither ended nor lost its craft";
    EXPECT_EQ(play.world().sceneName(), c.next) << "the craft was lost between " << lowest << " and " << highest;
    EXPECT_EQ(state::AppManagerState::STA_lfeCnt, 4);
}

std::vector<EndCase> cases() {
    const std::pair<const char*, const char*> stages[] = {{"Stage01", "Stage02"}, {"Stage02", "Stage03"},
                                                          {"Stage03", "Stage04"}, {"Stage04", "Stage05"},
                                                          {"Stage05", "Stage06"}, {"Stage06", "Ending"}};
    std::vector<EndCase> out;
    for (auto [stage, next] : stages)
        for (std::optional<Action> k :
             {std::optional<Action>{}, std::optional<Action>{Action::Climb}, std::optional<Action>{Action::Dive}})
            out.push_back({stage, next, k});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStageEnd, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
