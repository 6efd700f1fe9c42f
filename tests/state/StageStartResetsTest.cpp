// What a stage start does to the shared fields, on the shipped stages: the
// stage manager's resets, those of the components that start with the stage,
// and the craft's own at its start. Every other field keeps what the stage
// before left in it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/diag/JsonText.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;

// The shared fields as the dump shows them, parsed.
json sharedStateJson() {
    std::string text;
    {
        platform::JsonText out(text);
        state::writeSharedState(out);
    }
    return json::parse(text);
}

struct Row {
    const char* field;
    json dirty;  // what an earlier stage left in it
    json first;  // once a run's first stage has started; null: kept
    json later;  // once any later stage has started; null: kept
};

const std::vector<Row> STAGE_START = {
    {"AppManager.ChopperDethPosi", {5.0, 6.0, 7.0}, nullptr, nullptr},
    {"AppManager.reSpnChopper", false, nullptr, nullptr},
    {"AppManager.camCnFllw", false, true, true},
    {"AppManager.StgClr", true, false, false},
    {"AppManager.StgIsActve", true, false, false},
    {"AppManager.SW_Mfre", true, false, false},
    {"AppManager.SW_Qfre", true, false, false},
    {"AppManager.SW_MB", true, false, false},
    {"AppManager.SW_Shd", true, false, false},
    {"AppManager.Shld_IsAct", true, false, false},
    {"AppManager.STA_lfeCnt", 2, 4, nullptr},
    {"AppManager.EnemyCntr", 9.0, nullptr, nullptr},
    {"AppManager.eny_RemainCntr", 3.0, nullptr, nullptr},
    {"AppManager.TotStgBns", 66.5, nullptr, nullptr},
    {"CtrlButtons.Up", true, false, false},
    {"CtrlButtons.dwn", true, false, false},
    {"CtrlButtons.shoot", true, false, false},
    {"CtrlButtons.bomb", true, false, false},
    {"CtrlButtons.restBttns", true, false, false},
    {"FreLimt.AddFreLimt", false, nullptr, nullptr},
    {"Leaderboard_Google.thisLeaderBoard", "earlier", "rotorstorm_high_scores", "rotorstorm_high_scores"},
    {"Leaderboard_Google.postScore", false, nullptr, nullptr},
    {"LifeRefillMgr.LfeRefillVal", 120, 0, nullptr},
    {"LifeRefillMgr.ChkLifeRefillVal", true, false, false},
    {"LifeRefillMgr.AddExLfe", true, false, false},
    {"NewChop_Ctrl.cnDrpBomb", true, nullptr, nullptr},
    {"ChopperCtrl.cnDrpBomb", true, nullptr, nullptr},
    {"UI_TextManager.presScre", 90, 0, nullptr},
    {"UI_TextManager.chckScreDisplay", true, false, false},
    // A run's first stage is no practice unless the stage list started the run.
    {"StagePractice.practice", true, false, nullptr},
    {"StagePractice.newRun", false, false, false},
};

// Set true, these would be acted on by their pollers before anything is read:
// they are cleared only there, never by a start (a new run is taken by the
// stage start itself, which then starts the run over).
const std::set<std::string> CLEARED_BY_POLLERS = {"AppManager.reSpnChopper", "Leaderboard_Google.postScore",
                                                  "FreLimt.AddFreLimt", "StagePractice.newRun"};

void setField(const std::string& name, const json& v) {
    bool found = false;
    state::forEachSharedField([&](const char* n, auto& field) {
        if (name != n) return;
        found = true;
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, platform::Vec3>)
            field = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        else
            field = v.get<T>();
    });
    ASSERT_TRUE(found) << name;
}

struct Stage {
    const char* scene;
    bool first;
    const char* craftFlag;  // the bomb flag of the craft the stage spawns
};

TEST(StageStart, ResetsWhatTheRulesResetAndKeepsTheRest) {
    std::set<std::string> dumped;
    const json all = sharedStateJson();
    for (const auto& [name, value] : all.items()) dumped.insert(name);
    std::set<std::string> listed;
    for (const Row& r : STAGE_START) listed.insert(r.field);
    ASSERT_EQ(listed, dumped) << "every shared field needs a row here";

    const Stage stages[] = {{"Stage01", true, "NewChop_Ctrl.cnDrpBomb"},
                            {"Stage02", false, "NewChop_Ctrl.cnDrpBomb"},
                            {"Stage05", false, "ChopperCtrl.cnDrpBomb"}};
    for (const Stage& stage : stages) {
        // Each kept flag both ways, so a start that sets it either way shows.
        for (bool flipped : {false, true}) {
            SCOPED_TRACE(std::string(stage.scene) + (flipped ? ", flags flipped" : ""));
            testing_support::TestWorld tw;
            std::vector<json> dirty;
            for (const Row& r : STAGE_START) {
                bool flip = flipped && r.dirty.is_boolean() && !CLEARED_BY_POLLERS.count(r.field);
                dirty.push_back(flip ? json(!r.dirty.get<bool>()) : r.dirty);
                setField(r.field, dirty.back());
            }
            auto errors = tw->loadSceneNow(stage.scene);
            ASSERT_TRUE(errors.empty()) << platform::describe(errors);

            // The first frame starts the stage; the craft it spawns starts in the second.
            tw.run(1);
            ASSERT_EQ(tw->findWithTag("Player"), nullptr);
            json now = sharedStateJson();
            for (std::size_t i = 0; i < STAGE_START.size(); ++i) {
                const Row& r = STAGE_START[i];
                const json& want = stage.first ? r.first : r.later;
                EXPECT_EQ(now[r.field], want.is_null() ? dirty[i] : want) << r.field << " after the stage's start";
            }

            tw.run(1);
            ASSERT_NE(tw->findWithTag("Player"), nullptr);
            json craft = sharedStateJson();
            for (const char* power :
                 {"AppManager.SW_Mfre", "AppManager.SW_Qfre", "AppManager.SW_MB", "AppManager.SW_Shd"})
                now[power] = false;
            now[stage.craftFlag] = true;
            for (const Row& r : STAGE_START)
                EXPECT_EQ(craft[r.field], now[r.field]) << r.field << " after the craft's start";
        }
    }
}

}  // namespace
