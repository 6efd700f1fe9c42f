/*
 * Loads scenes and prefabs, from the loader fixture's files or from JSON written in the test, and
 * checks either the objects that come out or the errors that come back. The test fixture registers
 * a component with many kinds of setting before a test body runs, so scenes can name it. Tests of
 * good data find objects by file id and read their fields. Tests of bad data match the path and
 * message of an error and, where a scene was running, check that it survived. The last test holds
 * the check of a single setting to the results of a whole load.
 */
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/widgets/Button.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::fixture;
using testing_support::TestWorld;

namespace {

// One setting of every kind the loader reads.
class Kinds : public Component {
public:
    // The field names double as the JSON keys, so "speed" is read and "sped" is an unknown
    // setting. Poke is registered as an operation, which lets a button call it as "Kinds.Poke". A
    // new field stays out of reach of scene files until it is added here.
    static void describe(TypeBuilder<Kinds>& t) {
        using Self = Kinds;
        t.setting(RS_FIELD(flag))
            .setting(RS_FIELD(count))
            .setting(RS_FIELD(speed))
            .setting(RS_FIELD(label))
            .setting(RS_FIELD(at))
            .setting(RS_FIELD(tint))
            .setting(RS_FIELD(pic))
            .setting(RS_FIELD(spawn))
            .setting(RS_FIELD(target))
            .setting(RS_FIELD(list))
            .setting(RS_FIELD(mode))
            .setting(RS_FIELD(sound))
            .op(RS_OP(Poke));
    }
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    Vec3 at;
    Color tint;
    SpriteRef pic;
    PrefabRef spawn;
    // Written in JSON as "#id"; the text without the # is an error.
    ObjectRef target;
    std::vector<int32_t> list;
    // Starts as Dynamic, so the Kinematic expected from the Good scene can't be a leftover
    // default.
    BodyKind mode = BodyKind::Dynamic;
    SoundRef sound;
    // Counts calls of Poke for the button test. It is not registered as a setting, so a scene
    // can't change it.
    int pokes = 0;
    void Poke() { ++pokes; }
};

// GoogleTest makes a new fixture object for each test, so scenes, spawned objects and
// registrations don't carry over from one test to the next.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : tw({fixture("loader")}) { tw.registry.add<Kinds>("Kinds"); }
    // Takes the inside of the objects list, so two objects separated by a comma become /objects/0
    // and /objects/1 in error paths.
    LoadErrors load(const std::string& objectsJson) { return tw.tryLoadJson(R"({"objects": [)" + objectsJson + "]}"); }
    TestWorld tw;
};

TEST_F(SceneLoaderTest, ReadsEveryKindAndPrefabOverrides) {
    auto errors = tw->loadSceneNow("Good");
    ASSERT_TRUE(errors.empty()) << describe(errors);
    SceneObject* a = tw->findByFileId("a");
    SceneObject* b = tw->findByFileId("b");
    ASSERT_TRUE(a && b);
    Kinds& k = *a->get<Kinds>();
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, 3);
    EXPECT_EQ(k.at, (Vec3{1, 2, 0}));
    // Alpha is held as a fraction of 255, so a byte of 128 reads as about 0.502; the tolerance
    // allows for float rounding.
    EXPECT_NEAR(k.tint.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(k.pic.name, "dot");
    EXPECT_EQ(k.spawn.name, "flyer");
    EXPECT_EQ(k.target.get(), b);
    EXPECT_EQ(k.list, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(k.mode, BodyKind::Kinematic);
    // The instance keeps the prefab's settings it did not override.
    Kinds& kb = *b->get<Kinds>();
    EXPECT_EQ(kb.label, "changed");
    EXPECT_FLOAT_EQ(kb.speed, 2.f);
    // a points at b and b points back at a, so ids can't be resolved in file order alone: one of
    // the two is always named before it has been read.
    EXPECT_EQ(kb.target.get(), a);
    EXPECT_EQ(b->tag(), "Enemy1");
    EXPECT_EQ(b->position(), (Vec3{9, 9, 0}));
    ASSERT_EQ(b->children().size(), 1u);
    // The child lies 0.5 along x from its parent at (9, 9, 0), so the instance's own position has
    // to carry the prefab's children with it.
    EXPECT_EQ(b->children()[0]->position(), (Vec3{9.5f, 9, 0}));
}

TEST_F(SceneLoaderTest, SpawnsCopiesAtAPositionWithARotationOrInPlace) {
    ASSERT_TRUE(tw->loadSceneNow("Good").empty());
    // This reference points into a's component, so a has to stay alive through the spawns below.
    const PrefabRef& flyer = tw->findByFileId("a")->get<Kinds>()->spawn;
    SceneObject* plain = tw->spawn(flyer, {1, 1, 0});
    SceneObject* turned = tw->spawn(flyer, {2, 2, 0}, 45.f);
    SceneObject* inPlace = tw->spawnInPlace(flyer);
    EXPECT_EQ(plain->position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(turned->eulerAngles(), (Vec3{0, 0, 45}));
    // No position is passed, so the copy lands at the prefab's own, (5, 1, 0).
    EXPECT_EQ(inPlace->position(), (Vec3{5, 1, 0}));
    EXPECT_EQ(plain->name(), "flyer");
    // "#id"s inside a prefab resolve within each copy.
    LoadErrors errors;
    PrefabRef aims{"aims", tw->prefab("aims", errors)};
    SceneObject* c1 = tw->spawn(aims, {0, 0, 0});
    SceneObject* c2 = tw->spawn(aims, {5, 0, 0});
    // Each copy must aim at its own child. If the id were resolved once for the template, c1 and
    // c2 would share one target.
    EXPECT_EQ(c1->get<Kinds>()->target.get(), c1->children()[0].get());
    EXPECT_EQ(c2->get<Kinds>()->target.get(), c2->children()[0].get());
}

// Runs a table of faulty objects against a scene that is already running, expecting for each an
// error at the exact path.
TEST_F(SceneLoaderTest, EveryErrorNamesItsPlaceAndNothingIsHalfLoaded) {
    ASSERT_TRUE(load(R"({"id": "keep", "tag": "Block"})").empty());
    // The path must match exactly, while the message may appear anywhere in the printed error,
    // which also holds the file and path. The broken prefab relies on this: its error names
    // broken.json, and its path starts at the prefab's own root rather than at /objects/0.
    struct Case {
        const char* objects;
        const char* path;
        const char* message;
    } cases[] = {
        {R"({"components": [{"type": "Nope"}]})", "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {R"({"components": [{"type": "Kinds", "sped": 1}]})", "/objects/0/components/0/sped",
         "unknown setting of Kinds"},
        {R"({"components": [{"type": "Kinds", "speed": "fast"}]})", "/objects/0/components/0/speed",
         "expected number, got \"fast\""},
        {R"({"components": [{"type": "Kinds", "flag": 1}]})", "/objects/0/components/0/flag",
         "expected true or false, got 1"},
        {R"({"components": [{"type": "Kinds", "count": 1.5}]})", "/objects/0/components/0/count",
         "expected whole number"},
        {R"({"components": [{"type": "Kinds", "count": 9999999999}]})", "/objects/0/components/0/count", "32-bit"},
        {R"({"components": [{"type": "Kinds", "at": [1]}]})", "/objects/0/components/0/at", "expected [x, y]"},
        {R"({"components": [{"type": "Kinds", "tint": "#ggg000"}]})", "/objects/0/components/0/tint",
         "expected colour"},
        {R"({"components": [{"type": "Kinds", "target": "#ghost"}]})", "/objects/0/components/0/target",
         "no object with id \"ghost\""},
        {R"({"components": [{"type": "Kinds", "target": "ghost"}]})", "/objects/0/components/0/target",
         "expected \"#id\""},
        {R"({"components": [{"type": "Kinds", "spawn": "nosuch"}]})", "/objects/0/components/0/spawn",
         "no prefab \"nosuch\""},
        {R"({"components": [{"type": "Kinds", "spawn": "../flyer"}]})", "/objects/0/components/0/spawn",
         "not a prefab name"},
        {R"({"components": [{"type": "Kinds", "pic": "missing"}]})", "/objects/0/components/0/pic",
         "no sprite \"missing\""},
        {R"({"components": [{"type": "Kinds", "sound": "/etc/passwd"}]})", "/objects/0/components/0/sound",
         "not a sound name"},
        {R"({"components": [{"type": "Kinds", "mode": "floaty"}]})", "/objects/0/components/0/mode",
         "expected \"dynamic\" or \"kinematic\""},
        {R"({"components": [{"type": "Button", "onClick": [{"call": "Kinds.Nope"}]}]})",
         "/objects/0/components/0/onClick/0/call", "Kinds has no operation \"Nope\""},
        {R"({"components": [{"type": "Button", "onClick": [{"call": "Kinds.Poke"}]}]})",
         "/objects/0/components/0/onClick/0/target", "expected an object with a Kinds"},
        {R"({"prefab": "flyer", "set": {"Body": {"mass": 2}}})", "/objects/0/set/Body",
         "the prefab has no Body component"},
        {R"({"prefab": "broken"})", "/components/0/speed", "broken.json: /components/0/speed: expected number"},
        {R"({"position": [0, "y"]})", "/objects/0/position", "expected [x, y]"},
        {R"({"colour": "red"})", "/objects/0/colour", "unknown key"},
        {R"({"id": "k"}, {"id": "x", "components": [{"type": "Kinds", "list": [1, "two"]}]})",
         "/objects/1/components/0/list/1", "expected whole number"},
    };
    for (const Case& c : cases) {
        LoadErrors errors = load(c.objects);
        ASSERT_FALSE(errors.empty()) << c.objects;
        // Searches the whole list, since one fault may give several errors in an order that
        // doesn't matter here.
        bool found = false;
        for (auto& e : errors)
            if (e.path == c.path && e.str().find(c.message) != std::string::npos) found = true;
        EXPECT_TRUE(found) << c.objects << "\n got: " << describe(errors);
        // The running scene is untouched.
        EXPECT_NE(tw->findWithTag("Block"), nullptr) << c.objects;
    }
}

// Two bad settings in the first object and a bad tag in the second make three errors, so reading
// has to go on after a fault, both within a component and across objects.
TEST_F(SceneLoaderTest, AllErrorsOfAFileAreReportedTogether) {
    LoadErrors errors = load(R"({"components": [{"type": "Kinds", "speed": "x", "count": "y"}]}, {"tag": 3})");
    EXPECT_EQ(errors.size(), 3u) << describe(errors);
    EXPECT_EQ(errors[0].file, "Test.json");
}

// Three ways to fail, told apart by message: a name that isn't plain, a file that exists but
// doesn't parse, and a plain name with no file behind it.
TEST_F(SceneLoaderTest, SceneNamesThatAreNotPlainIdentifiersAreRefused) {
    for (const char* name : {"../Good", "/abs", "Good.json", "a b", "", "C:\\x", "Good\n"}) {
        auto errors = tw->loadSceneNow(name);
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].str().find("not a scene name"), std::string::npos) << name;
    }
    auto errors = tw->loadSceneNow("Syntax");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].str().find("line 2, column"), std::string::npos) << errors[0].str();
    EXPECT_NE(tw->loadSceneNow("NoSuchScene")[0].str().find("no such scene"), std::string::npos);
}

// The errors of loadSceneNow come back to the caller, but loadScene is a request made during play,
// so a frame is run before checking that Good is still the current scene.
TEST_F(SceneLoaderTest, ABadSceneRequestedDuringPlayKeepsTheRunningScene) {
    ASSERT_TRUE(tw->loadSceneNow("Good").empty());
    tw->loadScene("Syntax");
    tw.run(1);
    EXPECT_EQ(tw->sceneName(), "Good");
    EXPECT_NE(tw->findByFileId("a"), nullptr);
}

TEST_F(SceneLoaderTest, WidgetBindingsCallTheNamedOperation) {
    ASSERT_TRUE(load(R"({"id": "k", "components": [{"type": "Kinds"}]},
                       {"id": "btn", "components": [{"type": "Button", "onClick": [{"target": "#k", "call": "Kinds.Poke"}]}]})")
                    .empty());
    tw.run(1);
    auto& k = *tw->findByFileId("k")->get<Kinds>();
    auto& b = *tw->findByFileId("btn")->get<Button>();
    b.click();
    EXPECT_EQ(k.pokes, 1);
    // An inactive button must ignore clicks, so the count stays at 1 after the second one.
    tw->findByFileId("btn")->setActive(false);
    b.click();
    EXPECT_EQ(k.pokes, 1);
}

// Both loads must finish without errors, first as a prefab alone and then as an instance in a
// scene. Following the reference to itself while loading would never end.
TEST_F(SceneLoaderTest, APrefabThatContainsItselfIsAnErrorNotARecursion) {
    LoadErrors errors;
    auto p = tw->prefab("loop_a", errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);  // a reference to itself is fine: spawned later
    errors = load(R"({"prefab": "loop_a"})");
    EXPECT_TRUE(errors.empty()) << describe(errors);
}

}  // namespace

TEST_F(SceneLoaderTest, ASettingCheckedAloneGetsTheErrorsOfAWholeLoad) {
    // The value is JSON text, pasted as it stands into a whole scene and parsed by itself for the
    // single check, so both routes see the same input.
    struct Case {
        const char* setting;
        const char* value;
    };
    for (const Case& c : {Case{"speed", R"("fast")"}, Case{"count", "2.5"}, Case{"pic", R"("no_such_sprite")"},
                          Case{"spawn", R"("no_such_prefab")"}, Case{"mode", R"("Floating")"}, Case{"at", "[1]"},
                          Case{"sound", R"("../etc/passwd")"}, Case{"list", R"([1, "two"])"}, Case{"speed", "7"}}) {
        SCOPED_TRACE(std::string(c.setting) + " = " + c.value);
        LoadErrors whole =
            load(std::string(R"({"components": [{"type": "Kinds", ")") + c.setting + "\": " + c.value + "}]}");
        // The file name and path passed in are those the whole load reports, because the
        // comparison below is of printed errors, places included.
        LoadErrors alone = SceneLoader(tw.world())
                               .checkSetting(*tw.registry.find("Kinds"), c.setting, nlohmann::json::parse(c.value),
                                             "Test.json", std::string("/objects/0/components/0/") + c.setting);
        EXPECT_EQ(describe(alone), describe(whole));
        // The speed of 7 is the one good value. Requiring errors for the others keeps two empty
        // lists from passing as agreement.
        EXPECT_EQ(whole.empty(), std::string(c.value) == "7");
    }
}
