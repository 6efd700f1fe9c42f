// The shipped game's dump and trace, read back the way a test or a modder
// reads them: services asked, sounds played, a whole run rebuilt from a trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/diag/Dump.hpp"
#include "platform/diag/Trace.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"
#include "support/TraceReader.hpp"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::runGame;
using testing_support::tempDir;
using testing_support::TestWorld;
using testing_support::TraceReader;

namespace {

// Applies trace lines in order, as DUMP.md says; returns the dump of the last.
json rebuild(std::istream& in, std::vector<uint64_t>& frames) {
    // One reader takes the whole stream, since each line is applied on top of the state the
    // earlier ones left. A new reader per line would lose whatever a later line leaves out.
    testing_support::TraceReader reader;
    std::string line;
    while (std::getline(in, line)) {
        reader.apply(line);
        frames.push_back(reader.frame());
    }
    return reader.dump();
}

// The pointer leads into the given dump, so that dump must outlive it. It is null when no object
// carries the tag, which is why callers assert on it before reading.
const json* craft(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["tag"] == "Player") return &o;
    return nullptr;
}

std::string script(const std::filesystem::path& dir) {
    // Fire once the craft flies, then climb with "q" held for the last frames.
    auto file = dir / "input.txt";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path goes to the game. Each line is a frame, a direction and a key. "q" has no "up" line, so
    // it is still down when a 700-frame run ends.
    std::ofstream(file) << "600 down space\n602 up space\n695 down q\n";
    return file.string();
}

// What a line leaves out must not change what the lines say: after each
// change, the lines so far give the dump of that frame, even for changes the
// component's own bytes do not show.
TEST(Trace, EachLineGivesTheDumpOfItsFrameWhateverChanged) {
    // One trace and one reader live through all the steps, so the reader's state is the sum of the
    // lines so far. A change that a line fails to mention shows up as a difference from the full
    // dump, and it stays there for the later steps too.
    TestWorld tw;
    // Each object serves some step below: the enemy's reference to "#gun" is there for the gun's
    // removal, the label under "ui" for changes that come through a parent, and the three plain
    // tiles for changes made alike.
    tw.loadJson(R"({"objects": [
        {"id": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "size": 4}]},
        {"id": "box", "position": [0, 5, 0], "components": [{"type": "Body"}, {"type": "BoxCollider"},
                                                           {"type": "SpriteView", "color": "#ff000080"}]},
        {"id": "wedge", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}]},
        {"id": "enemy", "components": [{"type": "Body", "kind": "kinematic"},
                                       {"type": "EnemyCtrlLeft", "freSpnPos": "#gun"}],
         "children": [{"id": "gun"}]},
        {"id": "ui", "components": [{"type": "Canvas"}], "children": [
            {"id": "label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "text": "hi"}]}]},
        {"id": "tile1", "components": [{"type": "SpriteView"}]},
        {"id": "tile2", "components": [{"type": "SpriteView"}]},
        {"id": "tile3", "components": [{"type": "SpriteView"}]}
    ]})");
    // Objects are looked up by id at each call, so no step depends on a pointer from an earlier
    // one, apart from boxView, which is kept on purpose.
    auto find = [&tw](const char* id) { return tw->findByFileId(id); };
    auto label = [&] { return find("label")->get<platform::TextLabel>(); };
    auto tint = [&](const char* id, float g) { find(id)->get<platform::SpriteView>()->color.g = g; };
    // Code may keep a component's address and change it frames later, with
    // no hook of its own running.
    platform::SpriteView* boxView = find("box")->get<platform::SpriteView>();
    // The order counts, because steps build on each other: the label's text must be long before
    // its first letter is changed in place, the call must be scheduled before the step that lets
    // it come due, and the tiles must start equal before one of them parts from the others.
    const std::pair<const char*, std::function<void()>> STEPS[] = {
        {"frames run", [&] { tw.run(3); }},
        {"a component changed through its address kept from before", [&] { boxView->color.b = 0.25f; }},
        {"a text too long to lie in the label", [&] { label()->text = "a text far too long to lie inside"; }},
        {"that text changed where it lies", [&] { label()->text[0] = 'A'; }},
        {"the object a reference points at goes", [&] { tw->remove(*find("gun")); }},
        {"a parent moves its child",
         [&] {
             // Only the parent is written here. Whatever changes in the label's part of the dump
             // comes through the parent.
             find("ui")->setLocalPosition({3, 1, 0});
         }},
        {"a parent goes inactive", [&] { find("ui")->setActive(false); }},
        {"a polygon point moves where it lies",
         [&] { find("wedge")->get<platform::PolygonCollider>()->points[1].x = 2; }},
        {"a fade starts and runs", [&] { tw->tweens().fadeTo(*find("box"), 0.2f, {.time = 1}); }},
        {"a renamed tag", [&] { find("box")->setTag("Enemy"); }},
        {"a call is scheduled",
         [&] {
             // The lambda runs in a later step, after this one has returned, so it holds the
             // label's pointer by value. A reference to the local would dangle by then.
             platform::TextLabel* l = label();
             l->scheduleCall([l] { l->color.g = 0.5f; }, 0.05f);
         }},
        {"the call changes its component when due", [&] { tw.run(10); }},
        {"three objects change alike",
         [&] {
             // The three tiles get the same new value in the same frame, which lets one line name
             // them together.
             for (const char* id : {"tile1", "tile2", "tile3"}) tint(id, 0.25f);
         }},
        {"two alike, one not",
         [&] {
             // Tile1 now differs while tile2 and tile3 still match, so the line must group the two
             // and keep the third apart.
             tint("tile1", 0.5f);
             tint("tile2", 0.75f);
             tint("tile3", 0.75f);
         }},
    };
    platform::Trace trace;
    TraceReader reader;
    std::string line;
    // This first line, taken before any step, gives the reader its starting state. The lines after
    // it may leave out what did not change.
    trace.line(tw.world(), {}, tw.log, line);
    reader.apply(line);
    int alike = 0;
    for (const auto& [what, change] : STEPS) {
        change();
        tw.run(1);
        // The string is used again for each step. Clearing it keeps the reader and the search for
        // "alike" to this step's line.
        line.clear();
        trace.line(tw.world(), {}, tw.log, line);
        reader.apply(line);
        // No frame runs between the line and this full dump, so both describe the same moment and
        // must be equal as a whole.
        EXPECT_EQ(reader.dump(), platform::dumpState(tw.world(), {}, tw.log)) << what << "\n" << line;
        // This adds 0 or 1 per step, so it counts lines that group objects, not the objects
        // grouped.
        alike += line.find("\"alike\"") != std::string::npos;
    }
    // The two are the step that sets three tiles to 0.25 and the one that sets tile2 and tile3 to
    // 0.75. In the other steps no line may group objects.
    EXPECT_EQ(alike, 2) << "the tiles' lines name objects alike";
    line.clear();
    // No frame has run since the last step's line, so there is nothing new to report, and the line
    // must leave out "objects" altogether.
    trace.line(tw.world(), {}, tw.log, line);
    EXPECT_FALSE(json::parse(line).contains("objects")) << "nothing changed, yet: " << line;
}

TEST(ShippedDump, AStageShowsTheFlightTheShotSoundTheAdsCallAndItsFrameRate) {
    auto dir = tempDir("dump");
    // 700 frames of 0.01 s are seven seconds of game time. The script presses "q" at frame 695, so
    // the final dump catches the craft in the climb.
    GameRun run =
        runGame({"--scene", "Stage01", "--frames", "700", "--fixed-dt", "0.01", "--seed", "3", "--input", script(dir)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& d = run.dump;
    EXPECT_EQ(d["frameRateTarget"], 800);
    ASSERT_FALSE(d["services"].empty());
    // The inner braces around the argument make an array of one string, because args are dumped as
    // an array even for a single value.
    EXPECT_EQ(d["services"][0],
              json({{"frame", 1}, {"service", "ads"}, {"call", "initialise"}, {"args", {"3917204"}}}));
    bool shotSound = false;
    // Fire goes down at frame 600 and up at 602. The window of 600 to 603 ties the sound to that
    // shot and leaves a frame after the release.
    for (auto& s : d["sounds"]) shotSound |= s["frame"] >= 600 && s["frame"] <= 603;
    EXPECT_TRUE(shotSound) << d["sounds"];
    const json* c = craft(d);
    ASSERT_TRUE(c);
    const json& body = (*c)["state"]["Body"];
    EXPECT_EQ(body["gravityScale"], -12.5) << "climbing while q is held";
    // The negative gravity scale pushes the craft upwards, so by the last frame its vertical speed
    // must have turned positive.
    EXPECT_GT(body["velocity"][1].get<double>(), 0.0);
    EXPECT_NEAR(body["velocity"][0].get<double>(), 2.0, 1e-6);
    EXPECT_TRUE(d["errors"].empty()) << d["errors"];
}

TEST(ShippedDump, TheSplashSignsInAndTheDumpSaysWithWhatResult) {
    GameRun run = runGame({"--scene", "Splash", "--frames", "30", "--fixed-dt", "0.01"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> calls;
    // Calls to other services are passed over. Joining the name and the arguments in one string
    // lets a single comparison check the calls, their order and the result of the sign-in.
    for (auto& s : run.dump["services"])
        if (s["service"] == "games") calls.push_back(s["call"].get<std::string>() + s["args"].dump());
    EXPECT_EQ(calls, (std::vector<std::string>{"configure[]", "initialise[]", "activate[]", "signIn[]",
                                               "signInResult[true]"}));
    EXPECT_EQ(run.dump["frameRateTarget"], 600);
}

TEST(Trace, LinesRebuildEveryTracedFrameUpToTheFinalDump) {
    auto dir = tempDir("trace");
    auto trace = dir / "trace.jsonl";
    GameRun run = runGame({"--scene", "Stage01", "--frames", "700", "--fixed-dt", "0.01", "--seed", "3", "--input",
                           script(dir), "--trace", trace.string(), "--trace-every", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    std::vector<uint64_t> frames;
    json rebuilt = rebuild(in, frames);
    // A line every 7 frames over 700 frames makes 100 lines, at 7, 14 and so on up to 700. As 700
    // is a multiple of 7, the last line and the final dump describe the same frame. With a step of
    // 6 the last line would be for 696 and the two could not be compared.
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_EQ(frames.front(), 7u);
    EXPECT_EQ(frames.back(), 700u);
    json dump = run.dump;
    // The checksums are in the final dump but not in what the lines rebuild, so they are taken out
    // before the two are compared whole.
    dump.erase("checksums");
    EXPECT_EQ(rebuilt, dump) << "the trace and the dump disagree about frame 700";
}

TEST(Trace, AShakenObjectShowsItsOffsetWhileItShakesAndTheLinesSayWhenItStops) {
    // The title's logo shakes for 0.4 s from 3 s after it comes in; not a camera.
    auto dir = tempDir("shake");
    auto trace = dir / "trace.jsonl";
    GameRun run = runGame(
        {"--scene", "Tite_New", "--frames", "400", "--fixed-dt", "0.01", "--seed", "2", "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    TraceReader reader;
    std::string line;
    int shaken = 0;
    while (std::getline(in, line)) {
        reader.apply(line);
        // The logo's pointer leads into this value, so it is kept for the whole pass of the loop.
        json now = reader.dump();
        const json* logo = testing_support::dumpedById(now, "titleText");
        ASSERT_TRUE(logo);
        // A missing key means the logo is at rest, before the shake or after it. Such lines are
        // not counted.
        if (!logo->contains("shakeOffset")) continue;
        ++shaken;
        // The shake goes sideways only: the first part of the offset is not zero and the second
        // stays at zero.
        EXPECT_NE((*logo)["shakeOffset"][0], 0) << "frame " << reader.frame();
        EXPECT_EQ((*logo)["shakeOffset"][1], 0);
    }
    // A shake of 0.4 s at 0.01 s a frame lasts about 40 frames. The bounds leave some room on both
    // sides.
    EXPECT_GT(shaken, 20) << "the shake shows in the head of the shaken object";
    EXPECT_LT(shaken, 45) << "and is gone once the shake is over";
    json dump = run.dump;
    dump.erase("checksums");
    EXPECT_FALSE(testing_support::dumpedById(dump, "titleText")->contains("shakeOffset"));
    // If no line said that the shake had stopped, the reader would still hold the offset here and
    // differ from the final dump.
    EXPECT_EQ(reader.dump(), dump);
}

TEST(DumpFormat, TheDocumentedExampleParsesAndHasTheKeysOfARealDump) {
    std::ifstream doc(testing_support::fixture("../../src/platform/diag/DUMP.md"));
    ASSERT_TRUE(doc);
    std::stringstream ss;
    ss << doc.rdbuf();
    std::string text = ss.str();
    auto from = text.find("```json\n");
    ASSERT_NE(from, std::string::npos);
    // The opening fence is eight characters long: three backticks, "json" and the line break. The
    // example runs from there to the next fence.
    from += 8;
    json example = json::parse(text.substr(from, text.find("```", from) - from));

    auto dir = tempDir("dump");
    GameRun run = runGame({"--scene", "Stage01", "--frames", "400", "--fixed-dt", "0.01", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The JSON type keeps an object's keys sorted, so the order in which the document lists them
    // does not matter, only which ones there are.
    auto keys = [](const json& o) {
        std::vector<std::string> k;
        for (auto& [name, v] : o.items()) k.push_back(name);
        return k;
    };
    EXPECT_EQ(keys(example), keys(run.dump));
    const json* real = craft(run.dump);
    ASSERT_TRUE(real);
    // The example's first object is compared with the craft, so the document has to go on showing
    // the craft there.
    const json& documented = example["objects"][0];
    EXPECT_EQ(keys(documented), keys(*real));
    // Only component types the example shows are checked, but each of those must have exactly the
    // real fields. A field added to one of them has to be added to the document as well.
    for (auto& [type, fields] : documented["state"].items()) {
        ASSERT_TRUE((*real)["state"].contains(type)) << type;
        EXPECT_EQ(keys(fields), keys((*real)["state"][type])) << type;
    }
}

}  // namespace
