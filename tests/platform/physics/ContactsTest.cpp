// Contact begins: trigger and collision entries, switching colliders, removal.
#include <algorithm>

#include "PhysicsFixture.hpp"
#include "platform/tweens/Tweens.hpp"

using namespace physics_test;
using Names = std::vector<std::string>;

namespace {

// A zone 1 wide at x = 3 and a craft 1 wide at the origin, flying right at 2.
constexpr const char* ZONE =
    R"({"id": "zone", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})";
constexpr const char* CRAFT =
    R"({"id": "craft", "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}]})";

class ContactsTest : public PhysicsTest {
protected:
    void flyThroughZone() {
        scene(std::string(ZONE) + "," + CRAFT);
        craftLog = &attach<Recorder>("craft");
        zoneLog = &attach<Recorder>("zone");
        flight = &attach<SteadyFlight>("craft");
    }
    Recorder* craftLog = nullptr;
    Recorder* zoneLog = nullptr;
    SteadyFlight* flight = nullptr;
};

TEST_F(ContactsTest, TriggerEntryReachesBothOncePerOverlapStart) {
    flyThroughZone();
    steps(75);  // in at x = 2, still inside at 1.5 s
    EXPECT_EQ(craftLog->triggers, Names{"zone"});
    EXPECT_EQ(zoneLog->triggers, Names{"craft"});
    steps(75);  // out at x = 4
    flight->velocity = {-2.f, 0.f};
    steps(70);  // back in at x = 3.2
    EXPECT_EQ(craftLog->triggers, (Names{"zone", "zone"}));
    EXPECT_EQ(zoneLog->triggers, (Names{"craft", "craft"}));
    EXPECT_TRUE(craftLog->collisions.empty());
}

TEST_F(ContactsTest, SolidsRaiseCollisionEntry) {
    scene(std::string(R"({"id": "wall", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]},)") + CRAFT);
    auto& craft = attach<Recorder>("craft");
    auto& wall = attach<Recorder>("wall");
    attach<SteadyFlight>("craft");
    steps(100);  // pressed against the wall the whole second half
    EXPECT_EQ(craft.collisions, Names{"wall"});
    EXPECT_EQ(wall.collisions, Names{"craft"});
    EXPECT_TRUE(craft.triggers.empty());
    EXPECT_LT(obj("craft").position().x, 2.05f);
}

TEST_F(ContactsTest, SwitchingTriggersOffAndOn) {
    // The craft rests inside a zone that starts switched off.
    scene(R"({"id": "zone", "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]},)" +
          std::string(CRAFT));
    auto& craft = attach<Recorder>("craft");
    auto& zoneCollider = *obj("zone").get<platform::Collider>();
    steps(10);
    EXPECT_TRUE(craft.triggers.empty()) << "a switched-off collider raises nothing";
    zoneCollider.setEnabled(true);
    steps(10);
    EXPECT_EQ(craft.triggers, Names{"zone"}) << "switched on while overlapping: one entry";
    zoneCollider.setEnabled(false);
    steps(1);
    zoneCollider.setEnabled(true);
    steps(10);
    EXPECT_EQ(craft.triggers, (Names{"zone", "zone"}));
}

TEST_F(ContactsTest, HiddenObjectsMeetNothingAndMeetAgainWhenShown) {
    // A shield (trigger child of the craft) and a zone, both hidden at first.
    scene(
        R"({"id": "zone", "active": false, "position": [0, 3, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
             {"id": "craft", "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}],
              "children": [{"id": "shield", "active": false, "components": [{"type": "CircleCollider", "radius": 2, "isTrigger": true}]}]},
             {"id": "enemy", "position": [0, -1.5, 0], "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider", "isTrigger": true}]})");
    auto& enemy = attach<Recorder>("enemy");
    steps(5);
    EXPECT_TRUE(enemy.triggers.empty());
    obj("shield").setActive(true);
    steps(2);
    // The shield moves with the craft's body; its contacts name its own object.
    EXPECT_EQ(enemy.triggers, Names{"shield"});
    obj("craft").setActive(false);
    steps(2);
    obj("craft").setActive(true);
    steps(2);
    EXPECT_EQ(enemy.triggers, (Names{"shield", "shield"})) << "hiding the craft hides its shield";
    // Shown while the craft flies into it.
    obj("zone").setActive(true);
    auto& zone = attach<Recorder>("zone");
    obj("craft").setPosition({0.f, 3.f, 0.f});
    steps(2);
    std::sort(zone.triggers.begin(), zone.triggers.end());
    EXPECT_EQ(zone.triggers, (Names{"craft", "shield"}));
}

TEST_F(ContactsTest, OverlappingStaticCollidersRaiseNothing) {
    scene(R"({"id": "a", "components": [{"type": "BoxCollider", "isTrigger": true}]},
             {"id": "b", "components": [{"type": "BoxCollider"}]},
             {"id": "c", "components": [{"type": "BoxCollider"}]})");
    auto& a = attach<Recorder>("a");
    auto& b = attach<Recorder>("b");
    steps(10);
    EXPECT_TRUE(a.triggers.empty());
    EXPECT_TRUE(b.triggers.empty());
    EXPECT_TRUE(b.collisions.empty());
}

TEST_F(ContactsTest, AZoneScaledByCodeReshapesItsCollider) {
    scene(R"({"id": "zone", "components": [{"type": "BoxCollider", "isTrigger": true}]},
             {"id": "craft", "position": [2, 0, 0], "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}]})");
    auto& craft = attach<Recorder>("craft");
    tw->tweens().scaleTo(obj("zone"), {.x = 4.f, .time = 0.5f});
    steps(30);  // 4 wide: reaches x = 2 from the craft's edge at 1.5
    EXPECT_EQ(craft.triggers, Names{"zone"});
    obj("zone").setLocalScale({0.f, 1.f, 1.f});  // no area: meets nothing, and no crash
    steps(2);
    obj("zone").setLocalScale({4.f, 1.f, 1.f});
    steps(2);
    EXPECT_EQ(craft.triggers, (Names{"zone", "zone"}));
}

struct TweenedPass {
    const char* name;
    const char* moverBody;  // "" for none
    bool moverTrigger;
    const char* zoneBody;
    bool zoneTrigger;
    int entries;
};

void PrintTo(const TweenedPass& p, std::ostream* os) { *os << p.name; }

class TweenedPassTest : public PhysicsTest, public ::testing::WithParamInterface<TweenedPass> {};

TEST_P(TweenedPassTest, MovedByATweenThroughAZone) {
    const TweenedPass& c = GetParam();
    auto object = [](const std::string& id, float x, const std::string& bodyKind, bool trigger) {
        std::string comps =
            bodyKind.empty() ? "" : R"({"type": "Body", "gravityScale": 0, "kind": ")" + bodyKind + R"("},)";
        return R"({"id": ")" + id + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [)" + comps +
               R"({"type": "BoxCollider", "isTrigger": )" + (trigger ? "true" : "false") + "}]}";
    };
    scene(object("mover", 0.f, c.moverBody, c.moverTrigger) + "," + object("zone", 3.f, c.zoneBody, c.zoneTrigger));
    auto& mover = attach<Recorder>("mover");
    auto& zone = attach<Recorder>("zone");
    tw->tweens().moveBy(obj("mover"), {.x = 6.f, .time = 1.f, .ease = platform::Ease::Linear});
    steps(60);
    EXPECT_EQ(static_cast<int>(mover.triggers.size()), c.entries);
    EXPECT_EQ(static_cast<int>(zone.triggers.size()), c.entries);
    EXPECT_TRUE(mover.collisions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenedPassTest,
    ::testing::Values(TweenedPass{"KinematicIntoStaticTrigger", "kinematic", false, "", true, 1},
                      TweenedPass{"KinematicTriggerOverStaticSolid", "kinematic", true, "", false, 1},
                      TweenedPass{"KinematicIntoKinematicTrigger", "kinematic", false, "kinematic", true, 1},
                      TweenedPass{"DynamicIntoStaticTrigger", "dynamic", false, "", true, 1},
                      // Box2D finds no contact between a kinematic body and a static solid.
                      TweenedPass{"KinematicPastStaticSolid", "kinematic", false, "", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Removes its own object in its first physics step, and counts into the test
// the hooks it still gets in that frame.
class LeavesAtOnce : public platform::Component {
public:
    int* frames = nullptr;
    int* lateFrames = nullptr;
    void physicsStep() override {
        if (!object().removed()) world().remove(object());
    }
    void frame() override { *frames += object().removed(); }
    void lateFrame() override { *lateFrames += object().removed(); }
};

// Removes whatever enters it.
class Crusher : public platform::Component {
public:
    void triggerEnter(SceneObject& other) override { world().remove(other); }
};

// Counts into the test, since the object it sits on goes at the end of the frame.
class Tally : public platform::Component {
public:
    int* entries = nullptr;
    int* withRemoved = nullptr;
    void triggerEnter(SceneObject& other) override {
        ++*entries;
        if (object().removed() || other.removed()) ++*withRemoved;
    }
};

// A removal takes effect at the end of the frame: until then the object is in
// the world, so the step it asked in still brings its contacts, and its frame
// and late-frame hooks still run.
TEST_F(ContactsTest, ObjectRemovedBeforeTheStepStaysToTheEndOfTheFrame) {
    scene(std::string(ZONE) + R"(, {"id": "craft", "position": [3, 0, 0],
          "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}]})");
    auto& zone = attach<Recorder>("zone");
    int craftEntries = 0, craftWithRemoved = 0;
    auto& craft = attach<Tally>("craft");
    craft.entries = &craftEntries;
    craft.withRemoved = &craftWithRemoved;
    int frames = 0, lateFrames = 0;
    auto& leaves = attach<LeavesAtOnce>("craft");
    leaves.frames = &frames;
    leaves.lateFrames = &lateFrames;
    tw.run(1, platform::FrameClock::FIXED_STEP_SECONDS);
    EXPECT_EQ(zone.triggers.size(), 1u);
    EXPECT_EQ(craftEntries, 1);
    EXPECT_EQ(craftWithRemoved, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(lateFrames, 1);
    EXPECT_EQ(tw->findByFileId("craft"), nullptr);
}

TEST_F(ContactsTest, ObjectRemovedByAnEarlierContactGetsTheRestOfTheStep) {
    // The craft enters three crushers in one step: the first one removes it,
    // the other two still meet it.
    scene(R"({"id": "c1", "position": [3, 0.2, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
             {"id": "c2", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
             {"id": "c3", "position": [3, -0.2, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
             {"id": "craft", "position": [3, 0, 0], "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}]})");
    std::vector<Recorder*> logs;
    for (const char* id : {"c1", "c2", "c3"}) {
        logs.push_back(&attach<Recorder>(id));
        attach<Crusher>(id);
    }
    int craftEntries = 0, craftWithRemoved = 0;
    auto& craft = attach<Tally>("craft");
    craft.entries = &craftEntries;
    craft.withRemoved = &craftWithRemoved;
    steps(1);
    int withRemoved = 0;
    for (Recorder* r : logs) {
        EXPECT_EQ(r->triggers.size(), 1u);
        withRemoved += r->withRemoved;
    }
    // Which side hears of a contact first is Box2D's order; only the first
    // crusher can meet the craft before its removal.
    EXPECT_GE(withRemoved, 2);
    EXPECT_EQ(craftEntries, 3);
    EXPECT_GE(craftWithRemoved, 2);
    EXPECT_EQ(tw->findByFileId("craft"), nullptr);
}

}  // namespace
