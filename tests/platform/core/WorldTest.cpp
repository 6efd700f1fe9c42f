/*
 * Steps a small test world frame by frame and checks when component hooks run, when removals and
 * schedules take effect, in what order lookups find objects, and how transforms, the clock and
 * scene loads behave. Probe components write their calls into one static journal, which the
 * fixture empties before each test, so exact order can be compared. Frames stepped with tw.run
 * last 0.01 s, and the frame counts are picked to land just before or just after a delay runs out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/tweens/Tweens.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Records which hooks ran, in order, into a shared journal.
struct Journal {
    // One list for all probes, so order between objects shows as well as order within one. Being
    // static, it outlives each test's world.
    static inline std::vector<std::string> lines;
};

// Overrides three hooks, which is what its mask must show. Ping is no hook: it runs only when a
// schedule calls it.
class Probe : public Component {
public:
    std::string label = "p";
    void start() override { Journal::lines.push_back(label + ":start"); }
    void frame() override { Journal::lines.push_back(label + ":frame"); }
    void lateFrame() override { Journal::lines.push_back(label + ":late"); }
    void Ping() { Journal::lines.push_back(label + ":ping"); }
};

class FrameOnly : public Component {
public:
    int frames = 0;
    void frame() override { ++frames; }
};

// Removes its own object in its frame hook, then keeps going.
class SelfRemover : public Component {
public:
    // Set after the removal call, so it shows that the rest of the hook still ran.
    bool ranToEnd = false;
    void frame() override {
        world().remove(object());
        ranToEnd = true;
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Journal::lines.clear(); }
    TestWorld tw;
};

TEST_F(WorldTest, OnlyOverriddenHooksAreListed) {
    // Checked while compiling: a wrong mask stops the build instead of failing a run.
    static_assert(hookMaskOf<FrameOnly>() == HOOK_FRAME);
    static_assert(hookMaskOf<Probe>() == (HOOK_START | HOOK_FRAME | HOOK_LATE_FRAME));
    static_assert(hookMaskOf<Component>() == 0);
}

TEST_F(WorldTest, StartRunsBeforeTheFirstHookAndOnFirstActivation) {
    auto& a = tw->create("a");
    a.add<Probe>().label = "a";
    auto& b = tw->create("b");
    // Switched off before the probe is added, so b has not been active when the first frame runs,
    // and not even its start is recorded.
    b.setActive(false);
    b.add<Probe>().label = "b";
    tw.run(1);
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"a:start", "a:frame", "a:late"}));
    Journal::lines.clear();
    b.setActive(true);
    tw.run(1);
    // Hooks go phase by phase across the objects, not object by object: the late start of b comes
    // before any frame hook, then both frame hooks in creation order, then both late ones.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"b:start", "a:frame", "b:frame", "a:late", "b:late"}));
    Journal::lines.clear();
    // Switching off and on again between frames must not start it a second time.
    b.setActive(false);
    b.setActive(true);
    tw.run(1);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "b:start"), 0);
}

TEST_F(WorldTest, HiddenParentStopsChildrenAndTagLookups) {
    auto& parent = tw->create("parent");
    auto& child = tw->create("child", &parent);
    child.setTag("Enemy1");
    auto& f = child.add<FrameOnly>();
    tw.run(2);
    EXPECT_EQ(f.frames, 2);
    // Only the parent is switched off. That alone stops the child's hooks, leaving its count at 2,
    // and hides it from the tag lookup.
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(tw->findWithTag("Enemy1"), nullptr);
    tw.run(2);
    EXPECT_EQ(f.frames, 2);
}

TEST_F(WorldTest, RemovalTakesEffectAtFrameEndAndEmptiesHandles) {
    auto& o = tw->create("doomed");
    auto& child = tw->create("child", &o);
    auto& r = o.add<SelfRemover>();
    ObjectRef ref = o.ref(), childRef = child.ref();
    // update and endFrame are called separately here, to look at the handles between the hooks and
    // the end of the frame.
    tw->update(0.01);
    EXPECT_TRUE(r.ranToEnd);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_TRUE(ref->removed());
    // The mark reaches the children at once, though only the parent was removed.
    EXPECT_TRUE(childRef->removed());
    tw->endFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // A new object reusing the slot does not revive old handles.
    tw->create("new");
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, RemovalAfterADelayRunsOnGameTime) {
    auto& o = tw->create("later");
    ObjectRef ref = o.ref();
    tw->remove(o, 0.5f);
    // 49 frames make 0.49 s, just short of the delay.
    tw.run(49);
    EXPECT_TRUE(ref);
    tw->time().setTimeScale(0);
    // At time scale zero these 100 frames add nothing to game time, so the removal stays 0.01 s
    // away.
    tw.run(100);
    EXPECT_TRUE(ref);
    tw->time().setTimeScale(1);
    // Two frames bring game time to 0.51 s, which leaves a frame's margin for rounding.
    tw.run(2);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, SchedulesRunOnGameTimeNeverInTheFrameThatMadeThem) {
    auto& o = tw->create("s");
    auto& p = o.add<Probe>();
    tw.run(1);
    Journal::lines.clear();
    // A delay of zero is allowed: after the next full frame the call has run, and run once.
    p.schedule(&Probe::Ping, 0.f);
    tw->endFrame();
    tw.run(1);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "p:ping"), 1);

    Journal::lines.clear();
    p.schedule(&Probe::Ping, 0.1f);
    tw->time().setTimeScale(0);
    tw.run(50);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "p:ping"), 0);
    tw->time().setTimeScale(1);
    // The 50 stopped frames do not count towards the 0.1 s. Nine running ones make 0.09 s, still
    // too early; two more make 0.11 s and the call comes.
    tw.run(9);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "p:ping"), 0);
    tw.run(2);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "p:ping"), 1);
}

TEST_F(WorldTest, ARemovedObjectsSchedulesNeverRun) {
    auto& o = tw->create("s");
    auto& p = o.add<Probe>();
    p.schedule(&Probe::Ping, 0.05f);
    // After 0.01 s the call is still pending when its object goes. The 20 frames that follow run
    // well past its 0.05 s.
    tw.run(1);
    tw->remove(o);
    tw.run(20);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "p:ping"), 0);
}

TEST_F(WorldTest, TagLookupsFindTheEarliestActiveObject) {
    auto& a = tw->create("a");
    auto& b = tw->create("b");
    auto& c = tw->create("c");
    c.setTag("Player");
    // Tagged after c but created before it, so finding b shows that creation order decides, not
    // tagging order.
    b.setTag("Player");
    // One letter short: a lookup must match the whole tag.
    a.setTag("Playe");
    EXPECT_EQ(tw->findWithTag("Player"), &b);
    b.setActive(false);
    EXPECT_EQ(tw->findWithTag("Player"), &c);
    // The oldest object takes the tag last and still comes first.
    a.setTag("Player");
    EXPECT_EQ(tw->findWithTag("Player"), &a);
    EXPECT_EQ(tw->findAllWithTag("Player"), (std::vector<SceneObject*>{&a, &c}));
    EXPECT_EQ(tw->findWithTag("player"), nullptr);
    tw->remove(a);
    tw.run(1);
    EXPECT_EQ(tw->findWithTag("Player"), &c);
}

TEST_F(WorldTest, NewObjectsJoinTheFrameOrderInCreationOrder) {
    auto& a = tw->create("a");
    // Spawned trees go at the end, parents before their children.
    auto& staged = tw->createStaged("staged", nullptr);
    auto& child = tw->createStaged("child", &staged);
    staged.setTag("Enemy1");
    auto& live = tw->create("live");
    live.setTag("Enemy1");
    auto& b = tw->create("b");
    // Staged before `live` was made: it takes its place by creation, not by commit.
    tw->commit({&staged});
    EXPECT_EQ(tw->objects(), (std::vector<SceneObject*>{&a, &staged, &child, &live, &b}));
    // Two objects carry this tag, and live entered the world first; the lookup still follows
    // creation order.
    EXPECT_EQ(tw->findWithTag("Enemy1"), &staged);
    auto& c = tw->create("c");
    EXPECT_EQ(tw->objects().back(), &c);
}

TEST_F(WorldTest, ChildrenFollowTheirParent) {
    auto& parent = tw->create("p");
    parent.setPosition({10, 0, 0});
    parent.setRotation({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    auto& child = tw->create("c", &parent);
    child.setLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then shifted by the
    // parent to (10, 2).
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 10.f, 1e-5);
    EXPECT_NEAR(p.y, 2.f, 1e-5);
    child.setPosition({0, 0, 0});
    // The same steps backwards: the origin is (-10, 0) from the parent, turned back it is (0, 10),
    // and halved by the scale (0, 5).
    EXPECT_NEAR(child.localPosition().y, 5.f, 1e-5);
}

TEST_F(WorldTest, RotationsSetAsAnglesReadBackAsAnglesAndQuaternion) {
    auto& o = tw->create("r");
    struct Case {
        Vec3 set;
        Quat q;
    } cases[] = {
        {{0, 0, 90}, {0, 0, 0.7071068f, 0.7071068f}},
        {{0, 180, 0}, {0, 1, 0, 0}},
        {{0, 0, 300}, {0, 0, 0.5f, -0.8660254f}},
    };
    for (auto& c : cases) {
        o.setRotation(c.set);
        Quat q = o.rotation();
        // A quaternion and its negative are the same rotation, so the signs are matched before the
        // parts are compared. The sum leaves out x because it is zero in each case.
        float sign = (q.w * c.q.w + q.z * c.q.z + q.y * c.q.y) < 0 ? -1.f : 1.f;
        EXPECT_NEAR(q.x * sign, c.q.x, 1e-5);
        EXPECT_NEAR(q.y * sign, c.q.y, 1e-5);
        EXPECT_NEAR(q.z * sign, c.q.z, 1e-5);
        EXPECT_NEAR(q.w * sign, c.q.w, 1e-5);
        // Only pure z turns are worked back from the quaternion: with other axes, different angle
        // triples can give the same rotation, as (0, 180, 0) and (180, 0, 180) do.
        if (c.set.x == 0 && c.set.y == 0) {
            EXPECT_NEAR(q.toEulerDegrees().z, c.set.z, 1e-3);
        }
        // An exact comparison: 300 must come back as 300, not as -60 or a rounded neighbour.
        EXPECT_EQ(o.eulerAngles(), c.set);
    }
}

TEST_F(WorldTest, SceneLoadDropsSceneObjectsAndKeepsPersistentOnes) {
    tw.loadJson(
        R"({"objects": [{"id": "music", "tag": "GameMusic", "persistent": true}, {"id": "wall", "tag": "Block"}]})",
        "First");
    ObjectRef music = tw->findWithTag("GameMusic")->ref();
    ObjectRef wall = tw->findWithTag("Block")->ref();
    auto& p = wall->add<Probe>();
    // Due at 0.05 s, within the ten frames run after the second load, so a schedule that outlived
    // its object would show in the journal.
    p.schedule(&Probe::Ping, 0.05f);
    tw.loadJson(R"({"objects": [{"id": "other"}]})", "Second");
    tw.run(10);
    EXPECT_TRUE(music);
    EXPECT_FALSE(wall);
    EXPECT_EQ(std::count(Journal::lines.begin(), Journal::lines.end(), "p:ping"), 0);
    EXPECT_EQ(tw->sceneName(), "Second");
    EXPECT_NE(tw->findByFileId("other"), nullptr);
}

TEST_F(WorldTest, FrameDeltaIsClampedAndScaled) {
    tw->runFrame(2.0);
    EXPECT_FLOAT_EQ(tw->time().delta(), 1.f / 3.f);
    tw->time().setTimeScale(0.5f);
    tw->runFrame(0.1);
    EXPECT_FLOAT_EQ(tw->time().delta(), 0.05f);
    EXPECT_FLOAT_EQ(tw->time().unscaledDelta(), 0.1f);
    // The clock adds up the clamped and scaled steps, 1/3 + 0.05, not the 2.1 s that were passed
    // in.
    EXPECT_NEAR(tw->time().clock(), 1.0 / 3.0 + 0.05, 1e-9);
}

}  // namespace

TEST_F(WorldTest, ASceneFromDataComesInAtTheFrameEndAndABrokenOneLeavesTheRunningScene) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [{"id": "old"}]})", "Old");
    // This only asks for the scene; the swap waits for the end of a frame.
    tw->loadSceneData(nlohmann::json::parse(R"({"objects": [{"id": "fresh"}]})"), "Fresh", "stages/Fresh.json");
    EXPECT_NE(tw->findByFileId("old"), nullptr) << "not in the middle of a frame";
    tw.run(1);
    EXPECT_EQ(tw->sceneName(), "Fresh");
    EXPECT_EQ(tw->findByFileId("old"), nullptr);
    EXPECT_NE(tw->findByFileId("fresh"), nullptr);

    tw->loadSceneData(nlohmann::json::parse(R"({"objects": [{"components": [{"type": "NoSuchType"}]}]})"), "Bad",
                      "stages/Bad.json");
    tw.run(1);
    EXPECT_EQ(tw->sceneName(), "Fresh");
    EXPECT_NE(tw->findByFileId("fresh"), nullptr);
    ASSERT_FALSE(tw.journal.errors().empty());
    // The message gives the file, then the JSON path to the value that was refused.
    EXPECT_NE(tw.journal.errors().back().message.find("stages/Bad.json: /objects/0/components/0/type"),
              std::string::npos)
        << tw.journal.errors().back().message;
}
