// The game makes the next scene ready while a load screen shows. Each shipped
// swap, played as a player plays it, must come in made ahead and be the very
// scene a load straight from the file gives; a next scene whose file is broken
// must still fail with its own error, leaving the running scene and the best score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/diag/Dump.hpp"
#include "platform/scene/SceneSlices.hpp"
#include "state/PrefKeys.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Action;
using scenes_test::ShippedPlay;

// The objects as the dump shows them, in frame order; serials aside, which
// count every object a run ever made.
nlohmann::json objectsOf(platform::World& world, const platform::Log& log) {
    nlohmann::json objects = platform::dumpState(world, state::writeSharedState, log)["objects"];
    for (auto& o : objects) o.erase("serial");
    return objects;
}

struct SwapCase {
    const char* name;
    const char* from;
    const char* to;
    std::function<void(ShippedPlay&)> lead;  // what the player does before waiting for `to`
    double limit;                            // seconds the wait may take
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class ShippedSwapMadeAhead : public ::testing::TestWithParam<SwapCase> {};

TEST_P(ShippedSwapMadeAhead, ComesInAsTheSceneReadFromItsFile) {
    const SwapCase& c = GetParam();
    ShippedPlay play(c.from);
    c.lead(play);
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == c.to; }, c.limit)) << "never reached " << c.to;
    EXPECT_TRUE(play.world().scenesLoaded().back().prepared) << c.to << " was read at the swap, not made ahead";
    // Right after the swap, before the new scene's first frame: what came in
    // follows the objects that stay (the music), in the order a fresh read makes.
    nlohmann::json made = objectsOf(play.world(), play.tw.log);

    state::resetSharedState();
    testing_support::TestWorld fresh;
    ASSERT_TRUE(fresh->loadSceneNow(c.to).empty());
    EXPECT_FALSE(fresh->scenesLoaded().back().prepared);
    nlohmann::json read = objectsOf(fresh.world(), fresh.log);

    ASSERT_GE(made.size(), read.size());
    const std::size_t stayed = made.size() - read.size();
    for (std::size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(made[stayed + i], read[i]) << "object " << i << " of " << c.to;
}

void reachTheGoal(ShippedPlay& play) {
    play.untilFlying();
    platform::SceneObject* goal = play.tagged("GoalColl");
    ASSERT_TRUE(goal);
    play.placeCraft({goal->position().x - 2.5f, 0.f, 0.f});
}

const SwapCase SWAPS[] = {
    {"SplashToTitle", "Splash", "Tite_New", [](ShippedPlay&) {}, 15.0},
    {"TitleToStageByPlay", "Tite_New", "Stage01",
     [](ShippedPlay& play) {
         play.seconds(0.5);
         ASSERT_TRUE(play.click("LoadScreen.loadScene"));
     },
     2.0},
    {"TitleToDemoWhenIdle", "Tite_New", "Demo", [](ShippedPlay&) {}, 25.0},
    {"DemoToTitleByAKey", "Demo", "Tite_New",
     [](ShippedPlay& play) {
         play.seconds(3.0);
         play.tap(Action::Fire);
     },
     1.0},
    {"StageToTitleByTheExitQuestion", "Stage03", "Tite_New",
     [](ShippedPlay& play) {
         play.untilFlying();
         play.tap(Action::Exit);
         play.seconds(0.5);
         ASSERT_TRUE(play.click("GamePaused.ExitPressed"));
     },
     1.0},
    {"StageToStageAtTheGoal", "Stage01", "Stage02", reachTheGoal, 10.0},
    {"LastStageToTheEnding", "Stage06", "Ending", reachTheGoal, 10.0},
};

INSTANTIATE_TEST_SUITE_P(Swaps, ShippedSwapMadeAhead, ::testing::ValuesIn(SWAPS),
                         [](const auto& info) { return std::string(info.param.name); });

// Staging is spread over frames; a load asked for before it is through (a
// quick click on the title) finishes it, and gets the very scene a read from
// the file gives, every object of it once.
TEST(ShippedSwapHalfMadeAhead, ComesInWhole) {
    for (int frames : {1, platform::SceneSlices::PARSE_SLICES, platform::SceneSlices::PARSE_SLICES + 3}) {
        SCOPED_TRACE(frames);
        state::resetSharedState();
        testing_support::TestWorld tw;
        ASSERT_TRUE(tw->loadSceneNow("Stage01").empty());
        tw.run(3, ShippedPlay::DT);
        tw->prepareScene("Stage06");
        tw.run(frames, ShippedPlay::DT);
        ASSERT_TRUE(tw->scenes().readyScenes().empty()) << "Stage06 was staged whole in " << frames << " frames";
        tw->loadScene("Stage06");
        tw.run(1, ShippedPlay::DT);
        ASSERT_EQ(tw->sceneName(), "Stage06");
        EXPECT_TRUE(tw->scenesLoaded().back().prepared);
        nlohmann::json made = objectsOf(tw.world(), tw.log);

        state::resetSharedState();
        testing_support::TestWorld fresh;
        ASSERT_TRUE(fresh->loadSceneNow("Stage06").empty());
        nlohmann::json read = objectsOf(fresh.world(), fresh.log);
        ASSERT_GE(made.size(), read.size());
        const std::size_t stayed = made.size() - read.size();
        for (std::size_t i = 0; i < read.size(); ++i)
            ASSERT_EQ(made[stayed + i], read[i]) << "object " << i << " of Stage06";
    }
}

// A Stage02 that cannot load, beside the shipped Stage01 that goes to it.
struct BrokenCase {
    const char* name;
    const char* scene;   // scenes/Stage02.json
    const char* prefab;  // prefabs/broken_part.json, or nullptr
    const char* says;    // the file at fault, where in it and what is wrong
    // Files of the same mod the prefab may name, or nullptr: prefabs/inner_part.json,
    // sprites/bad_picture.svg, sounds/bad_noise.wav. Made ahead, these are read
    // on the parse thread.
    const char* inner = nullptr;
    const char* picture = nullptr;
    const char* noise = nullptr;
};

const BrokenCase BROKEN[] = {
    {"CutOff", R"({"objects": [{"name": "a", )", nullptr, "scenes/Stage02.json: line 1, column 28: invalid JSON"},
    {"UnknownComponent", R"({"objects": [{"name": "a", "components": [{"type": "NoSuchType"}]}]})", nullptr,
     "scenes/Stage02.json: /objects/0/components/0/type: unknown component type \"NoSuchType\""},
    // The prefab fails while the scene is made ahead; the swap must still say why.
    {"BrokenPrefab", R"({"objects": [{"prefab": "broken_part"}]})",
     R"({"name": "part", "components": [{"type": "SpriteView", "noSuchSetting": 1}]})",
     "prefabs/broken_part.json: /components/0/noSuchSetting: unknown setting of SpriteView"},
    {"PrefabCutOff", R"({"objects": [{"prefab": "broken_part"}]})", R"({"name": "part", )",
     "prefabs/broken_part.json: line 1, column 18: invalid JSON"},
    {"PrefabInsideAPrefab", R"({"objects": [{"prefab": "broken_part"}]})",
     R"({"name": "part", "children": [{"prefab": "inner_part", "position": [1, 0]}]})",
     "prefabs/inner_part.json: /components/0/type: unknown component type \"NoSuchType\"",
     R"({"components": [{"type": "NoSuchType"}]})"},
    {"PrefabsSprite", R"({"objects": [{"prefab": "broken_part"}]})",
     R"({"name": "part", "components": [{"type": "SpriteView", "sprite": "bad_picture"}]})",
     "prefabs/broken_part.json: /components/0/sprite: sprite \"bad_picture\"", nullptr,
     "<svg width=\"4\" height=\"4\">"},
    {"PrefabsSound", R"({"objects": [{"prefab": "broken_part"}]})",
     R"({"name": "part", "components": [{"type": "AudioSource", "clip": "bad_noise"}]})",
     "prefabs/broken_part.json: /components/0/clip: sound \"bad_noise\"", nullptr, nullptr, "RIFF not a sound"},
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class ShippedBrokenNextScene : public ::testing::TestWithParam<BrokenCase> {};

// The message a swap to Stage02 journals, made ahead or not.
std::string swapError(const fs::path& dir, bool ahead) {
    state::resetSharedState();
    testing_support::TestWorld tw({dir});
    EXPECT_TRUE(tw->loadSceneNow("Stage01").empty());
    tw.prefs.set(state::TOP_SCORE, 4321);
    tw.run(3, ShippedPlay::DT);
    if (ahead) {
        tw->prepareScene("Stage02");
        tw.run(100, ShippedPlay::DT);
        EXPECT_EQ(tw->scenes().readyScenes().size(), 1u);
    }
    const std::size_t before = tw.journal.errors().size();
    tw->loadScene("Stage02");
    tw.run(3, ShippedPlay::DT);
    EXPECT_EQ(tw->sceneName(), "Stage01") << "the running stage must stay";
    EXPECT_EQ(tw.prefs.get(state::TOP_SCORE), 4321);
    if (tw.journal.errors().size() != before + 1)
        return "no single error, but " + std::to_string(tw.journal.errors().size() - before);
    return tw.journal.errors().back().message;
}

TEST_P(ShippedBrokenNextScene, FailsWithItsOwnErrorWhenMadeAhead) {
    const BrokenCase& c = GetParam();
    fs::path dir = testing_support::tempDir("broken-next");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Stage02.json") << c.scene;
    auto write = [&](const char* text, const char* folder, const char* file) {
        if (!text) return;
        fs::create_directories(dir / folder);
        std::ofstream(dir / folder / file) << text;
    };
    write(c.prefab, "prefabs", "broken_part.json");
    write(c.inner, "prefabs", "inner_part.json");
    write(c.picture, "sprites", "bad_picture.svg");
    write(c.noise, "sounds", "bad_noise.wav");
    std::string ahead = swapError(dir, true);
    EXPECT_NE(ahead.find("Couldn't load scene \"Stage02\""), std::string::npos) << ahead;
    EXPECT_NE(ahead.find(c.says), std::string::npos) << ahead;
    EXPECT_EQ(ahead, swapError(dir, false));
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedBrokenNextScene, ::testing::ValuesIn(BROKEN),
                         [](const auto& info) { return std::string(info.param.name); });

// Made ahead, every file a scene's strings might name is read on the parse
// thread, and only those its settings ask for are loaded: a name or a tag
// that happens to be a broken prefab's, sprite's or sound's costs the scene
// nothing, as it costs nothing read at the swap.
TEST(ShippedSwapReadAhead, FilesOnlyNamedByTextAreNeverLoaded) {
    fs::path dir = testing_support::tempDir("named-only");
    for (const char* folder : {"scenes", "prefabs", "sprites", "sounds"}) fs::create_directories(dir / folder);
    std::ofstream(dir / "prefabs" / "broken_part.json") << R"({"name": )";
    std::ofstream(dir / "sprites" / "bad_picture.svg") << "<svg";
    std::ofstream(dir / "sounds" / "bad_noise.wav") << "RIFF";
    std::ofstream(dir / "scenes" / "Stage02.json")
        << R"({"objects": [{"name": "broken_part", "tag": "bad_picture", "children": [{"name": "bad_noise"}]}]})";
    for (bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "made ahead" : "read at the swap");
        state::resetSharedState();
        testing_support::TestWorld tw({dir});
        ASSERT_TRUE(tw->loadSceneNow("Stage01").empty());
        tw.run(3, ShippedPlay::DT);
        if (ahead) {
            tw->prepareScene("Stage02");
            tw.run(100, ShippedPlay::DT);
            ASSERT_EQ(tw->scenes().readyScenes().size(), 1u);
            EXPECT_TRUE(tw->scenes().readyScenes()[0].errors.empty())
                << platform::describe(tw->scenes().readyScenes()[0].errors);
        }
        const std::size_t before = tw.journal.errors().size();
        tw->loadScene("Stage02");
        tw.run(3, ShippedPlay::DT);
        EXPECT_EQ(tw->sceneName(), "Stage02");
        EXPECT_EQ(tw->scenesLoaded().back().prepared, ahead);
        EXPECT_EQ(tw.journal.errors().size(), before);
        ASSERT_NE(tw->findWithTag("bad_picture"), nullptr);
        EXPECT_EQ(tw->findWithTag("bad_picture")->name(), "broken_part");
    }
}

}  // namespace
