// The stage editor as a player drives it: the real game binary, started with
// --edit on the shipped Stage01, worked by scripted keys; what it saves is
// read back, checked by --check and played.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "editor/EditorKeysScript.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/services/ChildProcess.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;
using editor_tests::Keys;
using nlohmann::json;
using testing_support::GameRun;
using testing_support::runGame;
using testing_support::tempDir;

// Parses without exceptions: a missing, empty or half-written file comes back as a discarded
// value, which is no object and dumps without any of a stage's names. That lets the tests further
// down poll a file the running game has yet to finish.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

json shippedStage01() {
    auto file = platform::Assets::discover(std::nullopt).find("scenes", "Stage01", ".json");
    return file ? readJson(*file) : json();
}

// Where the editor's cursor starts: the craft's spawn marker.
std::pair<float, float> spawnOf(const json& stage) {
    // An object need not have an id, so it is read with a default; a stage without a spawn marker
    // gives (0, 0).
    for (const json& o : stage["objects"])
        if (o.value("id", "") == "spawn") return {o["position"][0].get<float>(), o["position"][1].get<float>()};
    return {0.f, 0.f};
}

// Plays the whole script and stops five frames past its last step, so the dump shows what the
// final key did. A single press starts at frame 10 and moves the script on to 13, which makes 18
// frames, or 0.18 s at the fixed step; anything that takes longer needs wait() or extraFrames.
GameRun edit(const std::string& stage, const Keys& keys, const fs::path& data, int extraFrames = 0) {
    auto script = keys.write(tempDir("editor-keys") / "keys.txt");
    return runGame({"--edit", stage, "--fixed-dt", "0.01", "--frames", std::to_string(keys.frames() + extraFrames),
                    "--input", script.string()},
                   data);
}

// Finds the editor's state in the dump by its tag, null when the run ended in a scene without one.
// The pointer goes into run.dump, so the run has to outlive it.
const json* edit(const GameRun& run) {
    for (const json& o : run.dump["objects"])
        if (o["tag"] == "StageEdit") return &o["state"]["StageEdit"];
    return nullptr;
}

// An object placed from a prefab need not list components of its own, hence the check before the
// loop; the result points into desc.
const json* componentOf(const json& desc, const std::string& type) {
    if (!desc.contains("components")) return nullptr;
    for (const json& c : desc["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace

TEST(StageEditor, ACopyOfStage01EditedByKeysIsSavedChecksLoadsBackAndPlays) {
    const json shipped = shippedStage01();
    auto [sx, sy] = spawnOf(shipped);
    auto data = tempDir("editor-data");
    Keys keys;
    // An arrow press moves the cursor half a unit while snap is on: 8 right make sx + 4, and the 4
    // up below make sy + 2. Placing leaves the new object selected, which set() depends on.
    keys.press("right", 8).choose("flyer").press("return").set("sped", "9");
    keys.press("up", 4).choose("bonus_10").press("return");
    // The bonus and the speed taken back, then made again.
    keys.press("u", 2).press("r", 2).press("f2");
    GameRun run = edit("Stage01", keys, data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(edit(run), nullptr);
    EXPECT_EQ((*edit(run))["notice"], "SAVED stages/Stage01-copy.json");

    const fs::path file = data / "stages" / "Stage01-copy.json";
    ASSERT_TRUE(fs::exists(file));
    json saved = readJson(file);
    const json& objects = saved["objects"];
    ASSERT_EQ(objects.size(), shipped["objects"].size() + 2);
    // New objects are appended, so the last two are the flyer and the bonus in the order they were
    // placed. Each is saved as its prefab and position plus just the settings changed, and the
    // typed 9 must come back as a number, not as text.
    EXPECT_EQ(objects[objects.size() - 2],
              (json{{"prefab", "flyer"}, {"position", {sx + 4, sy, 0}}, {"set", {{"EnemyCtrlLeft", {{"sped", 9}}}}}}));
    EXPECT_EQ(objects.back(), (json{{"prefab", "bonus_10"}, {"position", {sx + 4, sy + 2, 0}}}));
    // Everything else as shipped, but for what makes the copy the player's own.
    for (std::size_t i = 0; i < shipped["objects"].size(); ++i) {
        // The copy keeps the shipped objects in their order, so one index means the same object in
        // both files.
        const json &mine = objects[i], &theirs = shipped["objects"][i];
        // The copy has a board under its own name and keeps no best there. The object differs from
        // the shipped one by design, so it skips the comparison below.
        if (const json* board = componentOf(mine, "Leaderboard_Google")) {
            EXPECT_EQ((*board)["leaderBoard"], "custom_Stage01-copy");
            EXPECT_EQ((*board)["keepsBest"], false);
            continue;
        }
        // The copy stands alone: it is marked as a first stage and leads to the title scene.
        if (const json* manager = componentOf(mine, "AppManager")) {
            EXPECT_EQ((*manager)["nxtStgNme"], "Tite_New");
            EXPECT_EQ((*manager)["isFstStg"], true);
            continue;
        }
        EXPECT_EQ(mine, theirs) << "object " << i;
    }

    GameRun check = runGame({"--check"}, data);
    EXPECT_EQ(check.exitCode, 0) << check.output;

    GameRun play = runGame({"--scene", "Stage01-copy", "--frames", "30", "--fixed-dt", "0.01"}, data);
    ASSERT_EQ(play.exitCode, 0) << play.output;
    int placed = 0;
    for (const json& o : play.dump["objects"]) {
        // The edited speed is what tells the placed flyer from others with the same component, so
        // exactly one object may carry 9.
        if (!o["state"].contains("EnemyCtrlLeft") || o["state"]["EnemyCtrlLeft"]["sped"] != 9) continue;
        // 30 frames of 0.01 s are 0.3 s of play; the half unit allows for movement in that time.
        EXPECT_NEAR(o["position"][0].get<float>(), sx + 4, 0.5);
        EXPECT_NEAR(o["position"][1].get<float>(), sy, 0.5);
        ++placed;
    }
    EXPECT_EQ(placed, 1);
}

// Gives the same bad value twice, once typed in the editor and once written into a stage file for
// --check, and compares the two messages, so the loader's wording is not spelled out here.
TEST(StageEditor, ASettingTheLoaderRefusesIsRefusedWithTheLoadersMessage) {
    auto data = tempDir("editor-refuse");
    // These keys serve two runs. The second extends a copy of them, because press() changes the
    // object it is called on.
    Keys keys;
    keys.choose("flyer").press("return").set("sped", "fast");
    GameRun run = edit("Stage01", keys, data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string notice = (*edit(run))["notice"];
    // The refusal made no step: one undo takes the placing back.
    GameRun undone = edit("Stage01", Keys(keys).press("u").press("f2"), data);
    ASSERT_EQ(undone.exitCode, 0) << undone.output;
    // Had the refused value counted as a step, the one undo would have been spent on it and the
    // save would hold one object more than shipped.
    EXPECT_EQ(readJson(data / "stages" / "Stage01-copy.json")["objects"].size(), shippedStage01()["objects"].size());

    json saved = shippedStage01();
    // Appended, this flyer gets the same index as the one the editor placed, and the file below
    // takes the copy's name, so both messages start with the same path.
    saved["objects"].push_back({{"prefab", "flyer"}, {"position", {0, 0, 0}}});

    // The loader's word on the same value in a stage file.
    saved["objects"].back()["set"] = {{"EnemyCtrlLeft", {{"sped", "fast"}}}};
    auto other = tempDir("editor-refuse-check");
    fs::create_directories(other / "stages");
    std::ofstream(other / "stages" / "Stage01-copy.json") << saved.dump(1);
    GameRun check = runGame({"--check"}, other);
    EXPECT_EQ(check.exitCode, 1);
    const std::string where = "stages/Stage01-copy.json: /objects/" + std::to_string(saved["objects"].size() - 1) +
                              "/set/EnemyCtrlLeft/sped: ";
    auto at = check.output.find(where);
    ASSERT_NE(at, std::string::npos) << check.output;
    // Takes the message up to the end of its line. Without a newline find gives npos, and substr
    // then cuts the length down to what is left.
    std::string loaderSays = check.output.substr(at, check.output.find('\n', at) - at);
    EXPECT_EQ(notice, "REFUSED: " + loaderSays);
}

TEST(StageEditor, OpenTakesAnyCaseAndGivesYoursACopyOrANewStage) {
    auto data = tempDir("editor-open");
    // Saves a stage of the player's own first, so that the second case below has one to open.
    ASSERT_EQ(edit("Mine", Keys().press("f2"), data).exitCode, 0);
    struct Case {
        const char* typed;
        const char* opened;
    };
    // A shipped stage opens as a copy, an own stage as itself under its saved spelling, and an
    // unknown name as a new stage, where the typed space becomes an underscore.
    for (const Case& c : {Case{"stage02", "Stage02-copy"}, Case{"mine", "Mine"}, Case{"fresh one", "fresh_one"}}) {
        SCOPED_TRACE(c.typed);
        GameRun run = edit("Stage01", Keys().press("o").type(c.typed).press("return").wait(10), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["scene"], "Editor");
        EXPECT_EQ((*edit(run))["stage"], c.opened);
        // Exactly one editor state shows that opening replaced the Stage01 edit instead of adding
        // a second beside it.
        EXPECT_EQ(testing_support::countTagged(run.dump, "StageEdit"), 1);
    }
}

TEST(StageEditor, PropertiesFlipAFlagStepATemplateAndPickAnObjectOnTheMap) {
    auto [sx, sy] = spawnOf(shippedStage01());
    auto data = tempDir("editor-properties");
    Keys keys;
    keys.press("right", 8).choose("flyer").press("return").press("right", 4).choose("bonus_10").press("return");
    // The bonus, placed last at sx + 6, is the one selected. Going 4 presses back to sx + 4 and
    // pressing space picks the flyer, so that p opens the flyer's properties.
    keys.press("left", 4).press("space").press("p");
    // Goes to a setting by typing its name. Keys sends one unshifted key a character, so names are
    // given in lower case and the underscore of prf_bult goes out as a space; the search has to
    // match them all the same.
    auto row = [&](const std::string& name) { keys.press("/").type(name).press("return"); };
    row("isfre");
    keys.press("right");
    row("prf_bult");
    keys.press("right");
    // Enter on a setting that names an object: the cursor picks it on the map.
    row("frespnpos");
    // The cursor still stands on the flyer, so 4 presses right bring it to the bonus at sx + 6 for
    // space to pick.
    keys.press("return").press("right", 4).press("space").press("escape").press("f2");
    GameRun run = edit("Stage01", keys, data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    json saved = readJson(data / "stages" / "Stage01-copy.json");
    const json& objects = saved["objects"];
    const json &flyer = objects[objects.size() - 2], &bonus = objects.back();
    EXPECT_EQ(flyer["position"], (json{sx + 4, sy, 0}));
    // The bonus gets an id because the flyer now refers to it; in the first test the same prefab
    // is saved without one. The id is the prefab's name with a 1 after it, and the reference is
    // that id behind a #.
    EXPECT_EQ(bonus["id"], "bonus_101");
    const json& set = flyer["set"]["EnemyCtrlLeft"];
    EXPECT_EQ(set["isFre"], true);
    EXPECT_EQ(set["freSpnPos"], "#bonus_101");
    // The template after the shipped one, by name, among the prefabs there are.
    auto prefabs = platform::Assets::discover(std::nullopt).list("prefabs", ".json");
    auto shippedShot = std::find(prefabs.begin(), prefabs.end(), "eshot_l");
    ASSERT_NE(shippedShot, prefabs.end());
    // One press right steps to the next name in the list, so the test needs some prefab listed
    // after eshot_l.
    EXPECT_EQ(set["Prf_Bult"], *std::next(shippedShot));
    GameRun check = runGame({"--check"}, data);
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

// Each case edits the outline of a placed spire with a few keys, then reads the notice and the
// saved points. An accepted edit is saved as the object's own points; a refused one leaves what
// was there before it.
TEST(StageEditor, AnOutlinesPointsMoveAddAndGoOnlyWhileItStaysACollider) {
    const json shipped = shippedStage01();
    auto [sx, sy] = spawnOf(shipped);
    const json spire = json::parse("[[-0.6, -1.5], [0.6, -1.5], [0.1, 1.4], [-0.1, 1.4]]");
    struct Case {
        const char* name;
        std::function<void(Keys&)> keys;  // the spire placed 4 units right of the start, the cursor on it
        json points;                      // null: as the prefab has them
        std::string notice;
    };
    // The spire is appended after the shipped objects, so its index equals their count. The text
    // stops before the loader's reason, so it serves both refusals.
    const std::string refused = "REFUSED: stages/Stage01-copy.json: /objects/" +
                                std::to_string(shipped["objects"].size()) + "/set/PolygonCollider/points: polygon: ";
    // Points are relative to the spire, where the cursor starts at (0, 0). In the first case it
    // goes to (1, 2): (0.1, 1.4) is 1.08 away and (-0.1, 1.4) is 1.25, so the former moves. In the
    // second, at (1, 0), the nearest is (0.6, -1.5), 1.55 away, and the new point follows it. In
    // the third both top points are equally far and the earlier one goes. In the fourth, (0, 1)
    // would dent the outline. In the last, the first X leaves three points and the second is
    // refused.
    std::vector<Case> cases = {
        {"Enter moves the nearest to the cursor", [](Keys& k) { k.press("up", 4).press("right", 2).press("return"); },
         json::parse("[[-0.6, -1.5], [0.6, -1.5], [1.0, 2.0], [-0.1, 1.4]]"), "POINT MOVED"},
        {"I adds one after the nearest", [](Keys& k) { k.press("right", 2).press("i"); },
         json::parse("[[-0.6, -1.5], [0.6, -1.5], [1.0, 0.0], [0.1, 1.4], [-0.1, 1.4]]"), "POINT ADDED"},
        {"X deletes the nearest", [](Keys& k) { k.press("x"); },
         json::parse("[[-0.6, -1.5], [0.6, -1.5], [-0.1, 1.4]]"), "POINT DELETED"},
        {"a point inside the outline is refused", [](Keys& k) { k.press("up", 2).press("i"); }, nullptr, refused},
        {"two points are no outline", [](Keys& k) { k.press("x", 2); },
         json::parse("[[-0.6, -1.5], [0.6, -1.5], [-0.1, 1.4]]"), refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = tempDir("editor-points");
        Keys keys;
        keys.press("right", 8).choose("rock_spire").press("return").press("e");
        c.keys(keys);
        GameRun run = edit("Stage01", Keys(keys).press("f2"), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The notice is read from a second run without F2, since saving puts up a notice of its
        // own.
        GameRun told = edit("Stage01", keys, tempDir("editor-points-notice"));
        // rfind from position 0 tests for a beginning, so whatever the loader adds after a refusal
        // is left open.
        EXPECT_EQ((*edit(told))["notice"].get<std::string>().rfind(c.notice, 0), 0u) << (*edit(told))["notice"];
        json saved = readJson(data / "stages" / "Stage01-copy.json");
        const json& placed = saved["objects"].back();
        ASSERT_EQ(placed["prefab"], "rock_spire");
        EXPECT_EQ(placed["position"], (json{sx + 4, sy, 0}));
        // A refusal must not leave even a copy of the prefab's own points behind, or the object
        // would stop following its prefab.
        if (c.points.is_null()) {
            EXPECT_FALSE(placed.contains("set")) << placed;
        } else {
            EXPECT_EQ(placed["set"]["PolygonCollider"]["points"], c.points);
        }
    }
}

TEST(StageEditor, PickingBoxesLayersAndCarryingChangeWhatIsSaved) {
    const json shipped = shippedStage01();
    auto [sx, sy] = spawnOf(shipped);
    // Terrain and scenery locked: the sky behind the flyers is theirs.
    auto lockBackground = [](Keys& k) { k.press("k").press("l").press("k").press("l"); };
    struct Case {
        const char* name;
        // After two flyers, A 4 units right of the start and B 6, B selected
        // and the cursor on it, the layer on terrain.
        std::function<void(Keys&)> keys;
        // The flyers expected in the save, in the order they were placed; empty when both are
        // deleted. Two presses are one unit, so a carry of 2 right and 2 up takes B from sx + 6 to
        // (sx + 7, sy + 1), while with snap off 3 presses add just 0.3.
        std::vector<std::pair<float, float>> flyers;
    };
    std::vector<Case> cases = {
        {"space picks the one under the cursor",
         [](Keys& k) { k.press("left", 4).press("space").press("x"); },
         {{sx + 6, sy}}},
        {"a box takes both",
         [&](Keys& k) {
             lockBackground(k);
             // The box runs from (sx + 3, sy + 1) to (sx + 7, sy - 1), around A at sx + 4 and B at
             // sx + 6. With the background unlocked it could take shipped objects too, and X would
             // delete them.
             k.press("up", 2).press("left", 6).press("b").press("right", 8).press("down", 4).press("b").press("x");
         },
         {}},
        {"a hidden layer cannot be picked",
         [&](Keys& k) {
             lockBackground(k);
             // lockBackground stepped past terrain and scenery, so h hides the flyers' own layer.
             // Space then finds nothing at A, and since X deletes nothing either, B cannot have
             // stayed selected.
             k.press("h").press("left", 4).press("space").press("x");
         },
         {{sx + 4, sy}, {sx + 6, sy}}},
        {"a locked layer cannot be picked",
         [&](Keys& k) {
             lockBackground(k);
             // The layer in hand is again the flyers', this time locked instead of hidden, with
             // the same outcome.
             k.press("k").press("left", 4).press("space").press("x");
         },
         {{sx + 4, sy}, {sx + 6, sy}}},
        {"duplicate puts a copy beside", [](Keys& k) { k.press("d"); }, {{sx + 4, sy}, {sx + 6, sy}, {sx + 7, sy}}},
        {"carry moves with the cursor and drops",
         [](Keys& k) { k.press("m").press("right", 2).press("up", 2).press("m"); },
         {{sx + 4, sy}, {sx + 7, sy + 1}}},
        {"Escape drops nothing it carried",
         [](Keys& k) { k.press("m").press("right", 2).press("escape"); },
         {{sx + 4, sy}, {sx + 6, sy}}},
        {"snap off, the cursor steps a tenth",
         [](Keys& k) { k.press("n").press("right", 3).press("return"); },
         {{sx + 4, sy}, {sx + 6, sy}, {sx + 6.3f, sy}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys;
        // The palette choice stays after placing, so the second Enter puts down another flyer
        // without choosing again.
        keys.press("right", 8).choose("flyer").press("return").press("right", 4).press("return");
        c.keys(keys);
        keys.press("f2");
        auto data = tempDir("editor-selection");
        GameRun run = edit("Stage01", keys, data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        json saved = readJson(data / "stages" / "Stage01-copy.json");
        // The loop below starts at the shipped count; a smaller save would mean that a case
        // deleted part of the stage itself.
        ASSERT_GE(saved["objects"].size(), shipped["objects"].size());
        std::vector<std::pair<float, float>> flyers;
        for (std::size_t i = shipped["objects"].size(); i < saved["objects"].size(); ++i) {
            const json& o = saved["objects"][i];
            EXPECT_EQ(o["prefab"], "flyer");
            flyers.push_back({o["position"][0].get<float>(), o["position"][1].get<float>()});
        }
        // Stops the test on a mismatch, because the loop below reads both lists by the same index.
        ASSERT_EQ(flyers.size(), c.flyers.size());
        for (std::size_t i = 0; i < flyers.size(); ++i) {
            EXPECT_NEAR(flyers[i].first, c.flyers[i].first, 1e-4) << "flyer " << i;
            EXPECT_NEAR(flyers[i].second, c.flyers[i].second, 1e-4) << "flyer " << i;
        }
        for (std::size_t i = 0; i < shipped["objects"].size(); ++i) {
            const json& theirs = shipped["objects"][i];
            // These two are rewritten when a shipped stage becomes a copy, as the first test
            // checks in detail; the rest must be untouched by the picking, locking and hiding.
            if (!componentOf(theirs, "AppManager") && !componentOf(theirs, "Leaderboard_Google")) {
                EXPECT_EQ(saved["objects"][i], theirs) << "shipped object " << i;
            }
        }
    }
}

// Places 250 bonuses, saving once after the 101st, then takes them all back. The undo has to reach
// past the save and hold at least 250 steps.
TEST(StageEditor, TwoHundredAndFiftyChangesUndoAcrossASaveBackToTheStart) {
    const json shipped = shippedStage01();
    auto data = tempDir("editor-undo");
    Keys keys;
    keys.choose("bonus_5");
    for (int i = 0; i < 250; ++i) {
        // Moving the cursor is not a step of its own: the 250 undos below are enough for 250
        // placings, although 500 keys were pressed here.
        keys.press(i % 2 ? "up" : "right").press("return");
        if (i == 100) keys.press("f2");
    }
    keys.press("u", 250).press("f2");
    GameRun run = edit("Stage01", keys, data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readJson(data / "stages" / "Stage01-copy.json")["objects"].size(), shipped["objects"].size());
    // One more undo has nothing left to take back; a redo puts the first one back.
    auto more = tempDir("editor-undo-more");
    // The extra undo has to do nothing. The redo then brings back just the first placing, which
    // gives one object more than shipped.
    ASSERT_EQ(edit("Stage01", Keys(keys).press("u").press("r").press("f2"), more).exitCode, 0);
    json redone = readJson(more / "stages" / "Stage01-copy.json");
    ASSERT_EQ(redone["objects"].size(), shipped["objects"].size() + 1);
    EXPECT_EQ(redone["objects"].back()["prefab"], "bonus_5");
}

TEST(StageEditor, PlaytestFromTheCursorStartsThereAndEscapeComesBackWithNothingLeft) {
    auto [sx, sy] = spawnOf(shippedStage01());
    Keys before;
    // Takes the cursor 20 units right and 1.5 up, far enough from the spawn that the two starts
    // below cannot be mistaken for each other at a tolerance of 1.
    before.press("right", 40).press("up", 3);
    const float cx = sx + 20, cy = sy + 1.5f;

    // F6 from the cursor, F5 from the stage's own start.
    for (auto [key, x, y] : {std::tuple{"f6", cx, cy}, {"f5", sx, sy}}) {
        SCOPED_TRACE(key);
        GameRun flying = edit("Stage01", Keys(before).press(key).wait(60), tempDir("editor-test-flight"));
        ASSERT_EQ(flying.exitCode, 0) << flying.output;
        // The playtest flies the copy with the edits in hand; no F2 is needed first.
        EXPECT_EQ(flying.dump["scene"], "Stage01-copy");
        ASSERT_EQ(testing_support::countTagged(flying.dump, "Player"), 1);
        for (const json& o : flying.dump["objects"]) {
            if (o["tag"] != "Player") continue;
            // One unit of room covers what the craft moves before the dump, some 60 frames of 0.01
            // s.
            EXPECT_NEAR(o["position"][0].get<float>(), x, 1.0);
            EXPECT_NEAR(o["position"][1].get<float>(), y, 1.0);
        }
    }

    // Back in the editor: the same objects as before the test, the cursor where it was.
    GameRun stayed = edit("Stage01", Keys(before).wait(80), tempDir("editor-no-test"));
    GameRun back = edit("Stage01", Keys(before).press("f6").wait(60).press("escape").wait(20), tempDir("editor-back"));
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(back.dump["scene"], "Editor");
    EXPECT_EQ(testing_support::countByName(back.dump), testing_support::countByName(stayed.dump));
    EXPECT_EQ((*edit(back))["cursor"], (json{cx, cy, 0}));
    EXPECT_EQ((*edit(back))["testing"], false);
}

namespace {

// Runs the editor with no end of its own until `done` holds or `seconds` of
// real time pass, then kills it; false when it never held.
bool editUntil(const std::string& stage, const Keys& keys, const fs::path& data, const std::function<bool()>& done,
               double fixedDt = 0.01, int seconds = 120) {
    // No frame count is passed, so the game runs on until this function returns. That suits work
    // whose end is known only by a file appearing, such as a proof or an autosave.
    auto script = keys.write(tempDir("editor-keys") / "keys.txt");
    platform::ChildProcess game;
    std::string why;
    if (!game.start(testing_support::gameBinary(),
                    {"--edit", stage, "--headless", "--data-dir", data.string(), "--fixed-dt", std::to_string(fixedDt),
                     "--input", script.string()},
                    tempDir("editor-log") / "out.txt", why))
        return false;
    // Twenty looks a second, 50 ms apart: 120 seconds are 2,400 turns. The time spent in done()
    // comes on top.
    for (int i = 0; i < seconds * 20; ++i) {
        if (done()) return true;  // the game is killed as it leaves scope
        // The game may have written its file between the look above and its own end, so a last
        // look decides.
        if (game.poll()) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Empty while the verdict file is missing, half-written or without a proof, so it can be asked
// again and again until there is an answer.
std::string proofOf(const fs::path& data, const std::string& stage) {
    json proof = readJson(data / "stages" / (stage + ".proof.json"));
    return proof.is_object() ? proof.value("proof", "") : "";
}

}  // namespace

TEST(StageEditor, ThePilotClearsTheSavedCopyAndNotOneWithAWallAcross) {
    // Four-unit pillars from the palette, one above the other from the sea to the sky.
    Keys wall;
    // 60 presses put the wall 30 units past the start, leaving the pilot room to fly before it.
    wall.press("right", 60).choose("pillar").press("return");
    for (int i = 0; i < 2; ++i) wall.press("up", 8).press("return");
    // The pillars so far stand at sy, sy + 4 and sy + 8. From the top one, 24 presses down are 12
    // units, which puts the last at sy - 4 and closes the column without a gap.
    wall.press("down", 24).press("return");
    struct Case {
        const char* name;
        Keys keys;
        std::string expected;
    };
    for (const Case& c : {Case{"as shipped", Keys(), "CLEARED BY THE PILOT in 1:"},
                          Case{"walled", wall, "UNPROVEN: the pilot died at x 2"}}) {
        SCOPED_TRACE(c.name);
        auto data = tempDir("editor-proof");
        // The verdict comes some time after the save, so the editor is kept running until the
        // proof can be read instead of for a set number of frames.
        bool proved = editUntil("Stage01", Keys(c.keys).press("f2"), data,
                                [&] { return !proofOf(data, "Stage01-copy").empty(); });
        ASSERT_TRUE(proved) << "no verdict";
        // Compares the beginning only, which leaves the last digits of the time and the place
        // open.
        EXPECT_EQ(proofOf(data, "Stage01-copy").rfind(c.expected, 0), 0u) << proofOf(data, "Stage01-copy");
    }
}

TEST(StageEditor, AKilledEditorLosesAtMostAMinuteOfWork) {
    auto data = tempDir("editor-kill");
    // The autosave sits beside the stage under its own name, so it never takes the place of the
    // saved file.
    const fs::path recovery = data / "stages" / "Stage01-copy.recovery.json";
    // A minute of editing at 0.05 s a frame is 1,200 frames; the flyer goes in at once.
    bool kept = editUntil(
        "Stage01", Keys().choose("flyer").press("return"), data,
        [&] { return readJson(recovery).dump().find("flyer") != std::string::npos; }, 0.05);
    ASSERT_TRUE(kept) << "no autosave with the flyer";
    // Opened again, the work is there and saves.
    GameRun again = edit("Stage01-copy", Keys().press("f2"), data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    json saved = readJson(data / "stages" / "Stage01-copy.json");
    EXPECT_EQ(saved["objects"].size(), shippedStage01()["objects"].size() + 1);
    EXPECT_EQ(saved["objects"].back()["prefab"], "flyer");
    EXPECT_FALSE(fs::exists(recovery)) << "a save makes the autosave needless";

    // Leaving for the title keeps what was not saved.
    GameRun left = edit("Stage01-copy", Keys().choose("turret").press("return").press("escape", 2).wait(10), data);
    ASSERT_EQ(left.exitCode, 0) << left.output;
    EXPECT_EQ(left.dump["scene"], "Tite_New");
    json autosaved = readJson(recovery);
    ASSERT_TRUE(autosaved.is_object()) << "no autosave on leaving";
    EXPECT_EQ(autosaved["objects"].back()["prefab"], "turret");
}

TEST(StageEditor, ABrokenCustomStageOpensWithItsErrorsListedAndLosesNothing) {
    json gone = shippedStage01();
    // Appended last, the object has a known index for the expected message. Its position has two
    // numbers, and the cursor that goes to it is expected with a z of 0.
    gone["objects"].push_back({{"prefab", "removed_prefab"}, {"position", {6, 1}}});
    const std::string goneError = "stages/Gone.json: /objects/" + std::to_string(gone["objects"].size() - 1) +
                                  "/prefab: no prefab \"removed_prefab\"";
    struct Case {
        const char* stage;
        std::string text;
        std::string notice;  // after F8, which goes to the first error
        json cursor;         // null: wherever the new stage starts
    };
    // The first text breaks off in the middle and cannot be parsed, so a new stage opens in its
    // place. The second parses but names a prefab that does not exist, so the stage opens with
    // that object marked.
    for (const Case& c :
         {Case{"Cut", "{\"objects\": [", "stages/Cut.json does not read; this is a new stage, MyStage1", nullptr},
          Case{"Gone", gone.dump(1), goneError, json{6, 1, 0}}}) {
        SCOPED_TRACE(c.stage);
        auto data = tempDir("editor-broken");
        fs::create_directories(data / "stages");
        const fs::path file = data / "stages" / (std::string(c.stage) + ".json");
        std::ofstream(file) << c.text;
        // F8 is pressed just in the case that expects the cursor to go to the error.
        GameRun run = edit(c.stage, Keys().press(c.cursor.is_null() ? "g" : "f8").press("g"), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const json& s = *edit(run);
        ASSERT_FALSE(s["problems"].empty());
        EXPECT_EQ(s["problems"][0].get<std::string>().rfind("stages/" + std::string(c.stage) + ".json: ", 0), 0u)
            << s["problems"][0];
        EXPECT_EQ(s["notice"].get<std::string>().rfind(c.notice, 0), 0u) << s["notice"];
        if (!c.cursor.is_null()) {
            EXPECT_EQ(s["cursor"], c.cursor);
            const json* editor = testing_support::dumpedById(run.dump, "editor");
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->at("state")["Editor"]["placeholders"], 1) << "the lost prefab is marked on the map";
        }
        std::ifstream in(file);
        // Nothing was saved in either case, so the file must match what was written, character for
        // character.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "the file on disk stays";
    }
}

TEST(StageEditor, TheTitleOpensTheEditorAndPlaysThePlayersOwnStagesOnTheirOwnBoards) {
    auto data = tempDir("editor-title");
    // Two new stages saved by the editor, listed by name.
    for (const char* name : {"Alpha", "Bravo"}) ASSERT_EQ(edit(name, Keys().press("f2"), data).exitCode, 0);

    struct Case {
        // A click script: a frame number, then the id of the widget to click. Ten frames between
        // two clicks let the first take effect.
        std::string clicks;
        std::string scene;
    };
    // The list starts at Alpha, and one customNext moves it to Bravo; play and edit both act on
    // the stage it shows.
    for (const Case& c :
         {Case{"30 click #customNext\n40 click #customPlay\n", "Bravo"}, Case{"30 click #customPlay\n", "Alpha"},
          Case{"30 click #editorButton\n", "Editor"}, Case{"30 click #customNext\n40 click #customEdit\n", "Editor"}}) {
        SCOPED_TRACE(c.clicks);
        auto script = tempDir("title-clicks") / "clicks.txt";
        std::ofstream(script) << c.clicks;
        GameRun run =
            runGame({"--scene", "Tite_New", "--fixed-dt", "0.01", "--frames", "160", "--input", script.string()}, data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["scene"], c.scene);
        if (c.scene == "Editor") {
            // The editor button opens a new stage under the first default name, while customEdit
            // opens the one chosen in the list.
            EXPECT_EQ((*edit(run))["stage"], c.clicks.find("customEdit") != std::string::npos ? "Bravo" : "MyStage1");
            continue;
        }
        const json* board = testing_support::dumpedById(run.dump, "board");
        ASSERT_NE(board, nullptr);
        // Each own stage has a board named after it, so playing Bravo cannot touch the scores of
        // Alpha.
        EXPECT_EQ(board->at("state")["Leaderboard_Google"]["leaderBoard"], "custom_" + c.scene);
    }
}
