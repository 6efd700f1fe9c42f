// What the shipped stage scenes must hold for a run to work from the title to
// the ending: the chain of stages, and in every stage the pieces the stage
// flow relies on (a missing one is a silent fault at run time, not a load error).
#include <gtest/gtest.h>
#include <set>

#include "ShippedData.hpp"

using nlohmann::json;
using scenes_test::component;
using scenes_test::components;
using scenes_test::forEachObject;
using scenes_test::shipped;

namespace {

// What one walk over a scene collects. The pointers in ids lead into the scene's own JSON, so that
// must outlive this struct. The maps are read with [], which adds a zero, a null or an empty list
// for an unknown key; the checks rely on that to fail cleanly.
struct Found {
    std::map<std::string, int> types;                 // component type -> count
    std::map<std::string, const json*> ids;           // "#id" -> object
    std::set<std::string> calls;                      // "Type.Op" bound to a widget event
    std::set<std::string> releaseCalls;               // bound to a button's release
    std::map<std::string, std::vector<double>> tagX;  // tag -> x of each object
    std::set<std::string> cameraChildTags;
};

// Walks the scene once and files each object under its id, tag, component types and bound calls.
// The chain holds the objects above the current one, and its last entry decides whether a tag
// counts as the camera's child.
Found survey(const json& scene) {
    Found f;
    forEachObject(scene, [&](const json& o, const std::vector<const json*>& chain) {
        // Stored with the leading # that component settings use in their references, so a
        // setting's value can be looked up as it stands: id "life0" becomes "#life0".
        if (o.contains("id")) f.ids["#" + o["id"].get<std::string>()] = &o;
        std::string tag = o.value("tag", "");
        if (!tag.empty() && o.contains("position")) f.tagX[tag].push_back(o["position"][0].get<double>());
        if (!chain.empty() && chain.back()->value("tag", "") == "MainCamera") f.cameraChildTags.insert(tag);
        for (const auto& c : components(o)) {
            f.types[c.value("type", "")]++;
            for (const char* event : {"onPress", "onRelease", "onClick", "onValueChanged"}) {
                if (!c.contains(event)) continue;
                for (const auto& b : c[event]) {
                    f.calls.insert(b.value("call", ""));
                    // Release calls are kept a second time, since calls alone can't tell which
                    // event a call was bound to.
                    if (std::string(event) == "onRelease") f.releaseCalls.insert(b.value("call", ""));
                }
            }
        }
    });
    return f;
}

// Gives the scene's AppManager settings, or an empty object when it has none, so callers can test
// with empty() or contains(). The reference leads into the scene passed in, which must stay alive.
const json& manager(const json& scene) {
    const json* found = nullptr;
    forEachObject(scene, [&](const json& o, const auto&) {
        if (auto* c = component(o, "AppManager")) found = c;
    });
    // Static, so the reference returned for a scene without a manager stays valid after the call.
    static const json none = json::object();
    return found ? *found : none;
}

bool inactive(const json& o) { return o.contains("active") && !o["active"].get<bool>(); }

bool hasType(const json& scene, const std::string& type) {
    bool found = false;
    forEachObject(scene, [&](const json& o, const auto&) { found = found || component(o, type) != nullptr; });
    return found;
}

}  // namespace

TEST(StageChain, RunsFromTheTitleThroughSixStagesToTheEndingAndBack) {
    auto scenes = shipped("scenes");
    ASSERT_TRUE(scenes.count("Splash") && scenes.count("Tite_New") && scenes.count("Ending"));

    // Gathers one setting from each component of the type. A component that lacks the setting adds
    // an empty string, so comparing with a set of one name also fails when the setting was left
    // out.
    auto loads = [](const json& scene, const std::string& type, const std::string& key) {
        std::set<std::string> out;
        forEachObject(scene, [&](const json& o, const auto&) {
            if (auto* c = component(o, type)) out.insert(c->value(key, ""));
        });
        return out;
    };
    EXPECT_EQ(loads(scenes["Splash"], "ScreenMang", "sceneString"), std::set<std::string>{"Tite_New"});
    // Tested by membership and not equality, because the title may load other scenes as well.
    EXPECT_TRUE(loads(scenes["Tite_New"], "LoadScreen", "sceneName").count("Stage01"));
    EXPECT_EQ(loads(scenes["Ending"], "ScreenMang", "sceneString"), std::set<std::string>{"Tite_New"});

    std::vector<std::string> chain;
    std::string next = "Stage01";
    while (next != "Ending") {
        // Must come before scenes[next], which would quietly insert an empty scene for a name that
        // isn't there.
        ASSERT_TRUE(scenes.count(next)) << "the chain names the missing scene " << next;
        // Stages that lead back to one another would never reach Ending; the walk gives up once 20
        // are collected.
        ASSERT_LT(chain.size(), 20u) << "the chain loops";
        chain.push_back(next);
        const json& m = manager(scenes[next]);
        ASSERT_TRUE(m.contains("nxtStgNme")) << next << " has no stage manager";
        // The stage was pushed just above, so the size is 1 for Stage01 alone: there the flag must
        // be true, and on later stages false or absent.
        EXPECT_EQ(m.value("isFstStg", false), chain.size() == 1) << next << ": only the first stage starts a run";
        next = m["nxtStgNme"].get<std::string>();
    }
    EXPECT_GE(chain.size(), 6u);
}

TEST(StageScenes, EveryStageHoldsWhatTheStageFlowNeeds) {
    auto scenes = shipped("scenes");
    int stages = 0;
    for (const auto& [name, scene] : scenes) {
        const json& m = manager(scene);
        if (m.empty() || hasType(scene, "Pilot")) continue;  // the demo is checked below
        ++stages;
        SCOPED_TRACE(name);
        Found f = survey(scene);

        EXPECT_EQ(f.types["AppManager"], 1);
        for (const char* t : {"UI_TextManager", "LifeRefillMgr", "FreLimt", "CtrlButtons", "GamePaused", "StgBns",
                              "Leaderboard_Google", "StageMusic"})
            EXPECT_EQ(f.types[t], 1) << t;
        EXPECT_GE(f.types["ParaScroll"], 3);
        EXPECT_GE(f.types["ReSpnPoint"], 2);

        // Each setting must be present and also point to an object that exists in this scene.
        for (const char* ref : {"spnPos", "Tx_Cler", "Lfe_0", "Lfe_1", "Lfe_2", "GAMEOVERTEXT_presentScore",
                                "GAMEOVERTEXT_bestScore", "GmeOvrObj"})
            EXPECT_TRUE(m.contains(ref) && f.ids.count(m[ref].get<std::string>())) << ref;
        // The bonus starts when the clear text is first shown, so that text must start hidden.
        if (f.ids.count(m.value("Tx_Cler", ""))) {
            const json& clear = *f.ids[m["Tx_Cler"].get<std::string>()];
            EXPECT_TRUE(inactive(clear));
            int bonus = 0;
            // Walked from the clear text and not from the whole scene, so a bonus placed elsewhere
            // isn't counted. Each comparison adds 0 or 1.
            forEachObject(clear, [&](const json& o, const auto&) { bonus += component(o, "StgBns") != nullptr; });
            EXPECT_EQ(bonus, 1) << "the accuracy bonus must sit under the clear text";
        }
        // The meter fills at 300, read back from its slider.
        forEachObject(scene, [&](const json& o, const auto&) {
            if (auto* meter = component(o, "LifeRefillMgr")) {
                // An unknown reference yields a null pointer here, which the next check catches
                // before it is dereferenced.
                const json* slider = f.ids[meter->value("thisSlder", "")];
                ASSERT_NE(slider, nullptr);
                const json* s = component(*slider, "Slider");
                ASSERT_NE(s, nullptr);
                // A slider without maxValue counts as 1, which fails: a value clamped there could
                // never be read back as 300.
                EXPECT_GE(s->value("maxValue", 1.0), 300.0);
            }
        });

        for (const char* call : {"CtrlButtons.ForceUp", "CtrlButtons.ForceDwn", "CtrlButtons.Shot", "CtrlButtons.Bomb",
                                 "GamePaused.ButtonPressed", "GamePaused.ExitPressed", "GamePaused.NotExitPressed",
                                 "LoadScreen.loadScene"})
            EXPECT_TRUE(f.calls.count(call)) << call;
        EXPECT_TRUE(f.releaseCalls.count("CtrlButtons.ForceOff")) << "climb and dive must release on pointer up";

        // These three sizes are asserted first because the comparisons below index element 0,
        // which an empty list doesn't have.
        ASSERT_EQ(f.tagX["GoalColl"].size(), 1u);
        ASSERT_EQ(f.tagX["GoalPosit"].size(), 1u);
        ASSERT_EQ(f.tagX["StopCamFollow"].size(), 1u);
        // Along x the camera stop comes first, then the goal's collider, then the goal position.
        EXPECT_LT(f.tagX["StopCamFollow"][0], f.tagX["GoalColl"][0]);
        EXPECT_LT(f.tagX["GoalColl"][0], f.tagX["GoalPosit"][0]);
        EXPECT_TRUE(f.cameraChildTags.count("EnemySwitchOn")) << "activation zones travel with the view";
        EXPECT_TRUE(f.cameraChildTags.count("EnemySweep")) << "sweep zones travel with the view";
        EXPECT_EQ(f.tagX["Player"].size(), 0u) << "the stage manager spawns the craft";
    }
    EXPECT_GE(stages, 6);
}

// The attract demo starts from the title, is flown by the pilot and goes back;
// it must pay no points, or an unattended demo would set the best score and
// post it to the leaderboard.
TEST(DemoScene, StartsFromTheTitleReturnsAndPaysNothing) {
    auto scenes = shipped("scenes");
    auto prefabs = shipped("prefabs");
    ASSERT_TRUE(scenes.count("Demo"));
    const json& demo = scenes["Demo"];

    std::string demoScene;
    forEachObject(scenes["Tite_New"], [&](const json& o, const auto&) {
        if (auto* c = component(o, "AttractMode")) demoScene = c->value("demoScene", "");
    });
    EXPECT_EQ(demoScene, "Demo");

    // Pilot and ScreenMang both feed returns, so whichever of them ends the demo, the one scene
    // allowed is the title.
    std::set<std::string> returns, tags;
    forEachObject(demo, [&](const json& o, const auto&) {
        if (auto* c = component(o, "Pilot")) returns.insert(c->value("returnScene", ""));
        if (auto* c = component(o, "ScreenMang")) returns.insert(c->value("sceneString", ""));
        std::string tag = o.value("tag", "");
        // An object placed from a prefab may have its tag only in the prefab's file. The object's
        // own tag goes first, and the prefab's is read when that is empty.
        if (tag.empty() && o.contains("prefab") && prefabs.count(o["prefab"].get<std::string>()))
            tag = prefabs[o["prefab"].get<std::string>()].value("tag", "");
        tags.insert(tag);
    });
    EXPECT_EQ(returns, std::set<std::string>{"Tite_New"});
    EXPECT_TRUE(manager(demo).value("isFstStg", false)) << "the demo starts from a score of 0";
    for (const char* paying :
         {"Enemy0", "Enemy1", "Enemy2", "Turet", "Bnspt_5", "Bnspt_10", "Bnspt_20", "Bnspt_30", "Bnspt_50", "GoalColl"})
        EXPECT_FALSE(tags.count(paying)) << paying;
    for (const char* type : {"StgBns", "BnsPtSelec", "BnsPtsMagr"}) EXPECT_FALSE(hasType(demo, type)) << type;
}
