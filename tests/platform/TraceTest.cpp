// The shipped game's dump and trace, read back the way a test or a modder
// reads them: services asked, sounds played, a whole run rebuilt from a trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::runGame;
using testing_support::tempDir;

namespace {

// Applies trace lines in order, as DUMP.md says; returns the dump of the last.
json rebuild(std::istream& in, std::vector<uint64_t>& frames) {
    json state;
    // Objects stay in order of first appearance. A removed one leaves a null in its slot, because
    // erasing it would shift the later objects and make the indexes in bySerial wrong.
    std::vector<json> objects;
    std::map<uint64_t, std::size_t> bySerial;
    std::string line;
    while (std::getline(in, line)) {
        json l = json::parse(line);
        frames.push_back(l["frame"]);
        // A line without changesSince is taken as a complete one: the state starts empty and its
        // lists are stored whole.
        bool first = !l.contains("changesSince");
        if (first) state = json::object();
        for (auto& [k, v] : l.items()) {
            if (k == "objects" || k == "removed" || k == "changesSince") continue;
            // Later lines carry only the new entries of these lists, so they are appended: sounds
            // [A, B] followed by [C] gives [A, B, C]. Other keys are replaced by their latest
            // value.
            bool grows = k == "scenesLoaded" || k == "log" || k == "errors" || k == "services" || k == "sounds";
            if (grows && !first)
                for (auto& e : v) state[k].push_back(e);
            else
                state[k] = v;
        }
        // Removals come before additions, so a serial found in both lists of one line gives up its
        // old slot and gets a new one at the end.
        for (auto& r : l.value("removed", json::array())) {
            auto it = bySerial.find(r);
            if (it == bySerial.end()) continue;
            objects[it->second] = nullptr;
            bySerial.erase(it);
        }
        for (auto& o : l["objects"]) {
            // The candidate index is the slot the next push_back will fill. A serial already in
            // the map keeps its index, and its object is replaced whole, not merged.
            auto [it, fresh] = bySerial.try_emplace(o["serial"], objects.size());
            if (fresh) objects.push_back(o);
            else objects[it->second] = o;
        }
    }
    state["objects"] = json::array();
    for (auto& o : objects)
        if (!o.is_null()) state["objects"].push_back(o);
    return state;
}

// Returns a pointer into the dump, valid as long as the dump lives, or null when no object has the
// tag. Callers assert on it before use.
const json* craft(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["tag"] == "Player") return &o;
    return nullptr;
}

std::string script(const std::filesystem::path& dir) {
    // Fire once the craft flies, then climb with "q" held for the last frames.
    auto file = dir / "input.txt";
    // No line lets go of "q", so it is still held at frame 700, the one the dump describes.
    std::ofstream(file) << "600 down space\n602 up space\n695 down q\n";
    return file.string();
}

TEST(ShippedDump, AStageShowsTheFlightTheShotSoundTheAdsCallAndItsFrameRate) {
    if (!testing_support::haveGameBinary()) GTEST_SKIP() << "no game binary";
    auto dir = tempDir("dump");
    GameRun run = runGame({"--scene", "Stage01", "--frames", "700", "--fixed-dt", "0.01", "--seed", "3", "--input",
                           script(dir)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& d = run.dump;
    EXPECT_EQ(d["frameRateTarget"], 800);
    ASSERT_FALSE(d["services"].empty());
    EXPECT_EQ(d["services"][0], json({{"frame", 1}, {"service", "ads"}, {"call", "initialise"}, {"args", {"3917204"}}}));
    bool shotSound = false;
    // The window runs from the press at frame 600 to one frame past the release at 602.
    for (auto& s : d["sounds"]) shotSound |= s["frame"] >= 600 && s["frame"] <= 603;
    EXPECT_TRUE(shotSound) << d["sounds"];
    const json* c = craft(d);
    ASSERT_TRUE(c);
    const json& body = (*c)["state"]["Body"];
    // A negative scale turns gravity round, which is why the vertical velocity below must be
    // positive.
    EXPECT_EQ(body["gravityScale"], -12.5) << "climbing while q is held";
    EXPECT_GT(body["velocity"][1].get<double>(), 0.0);
    EXPECT_NEAR(body["velocity"][0].get<double>(), 2.0, 1e-6);
    EXPECT_TRUE(d["errors"].empty()) << d["errors"];
}

TEST(ShippedDump, TheSplashSignsInAndTheDumpSaysWithWhatResult) {
    if (!testing_support::haveGameBinary()) GTEST_SKIP() << "no game binary";
    GameRun run = runGame({"--scene", "Splash", "--frames", "30", "--fixed-dt", "0.01"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> calls;
    for (auto& s : run.dump["services"])
        if (s["service"] == "games") calls.push_back(s["call"].get<std::string>() + s["args"].dump());
    // Each call is written with its arguments as JSON text. The answer to signIn is an entry of
    // its own, with the result as its argument.
    EXPECT_EQ(calls, (std::vector<std::string>{"configure[]", "initialise[]", "activate[]", "signIn[]",
                                               "signInResult[true]"}));
    EXPECT_EQ(run.dump["frameRateTarget"], 600);
}

TEST(Trace, LinesRebuildEveryTracedFrameUpToTheFinalDump) {
    if (!testing_support::haveGameBinary()) GTEST_SKIP() << "no game binary";
    auto dir = tempDir("trace");
    auto trace = dir / "trace.jsonl";
    GameRun run = runGame({"--scene", "Stage01", "--frames", "700", "--fixed-dt", "0.01", "--seed", "3", "--input",
                           script(dir), "--trace", trace.string(), "--trace-every", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    std::vector<uint64_t> frames;
    json rebuilt = rebuild(in, frames);
    // 700 frames traced every 7th give 100 lines, from 7 to 700. The last one falls on the final
    // frame, so the rebuilt state and the dump describe the same moment.
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_EQ(frames.front(), 7u);
    EXPECT_EQ(frames.back(), 700u);
    json dump = run.dump;
    // Trace lines carry no checksums, and the comparison covers the whole document.
    dump.erase("checksums");
    EXPECT_EQ(rebuilt, dump) << "the trace and the dump disagree about frame 700";
}

TEST(DumpFormat, TheDocumentedExampleParsesAndHasTheKeysOfARealDump) {
    if (!testing_support::haveGameBinary()) GTEST_SKIP() << "no game binary";
    std::ifstream doc(testing_support::fixture("../../src/platform/app/DUMP.md"));
    ASSERT_TRUE(doc);
    std::stringstream ss;
    ss << doc.rdbuf();
    std::string text = ss.str();
    auto from = text.find("```json\n");
    ASSERT_NE(from, std::string::npos);
    // Skips the 8 characters of the opening fence, its newline included. The example then runs up
    // to the next fence.
    from += 8;
    json example = json::parse(text.substr(from, text.find("```", from) - from));

    auto dir = tempDir("dump");
    GameRun run = runGame({"--scene", "Stage01", "--frames", "400", "--fixed-dt", "0.01", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // nlohmann::json iterates object keys in sorted order, so the order in which the document
    // writes them does not matter.
    auto keys = [](const json& o) {
        std::vector<std::string> k;
        for (auto& [name, v] : o.items()) k.push_back(name);
        return k;
    };
    EXPECT_EQ(keys(example), keys(run.dump));
    const json* real = craft(run.dump);
    ASSERT_TRUE(real);
    const json& documented = example["objects"][0];
    EXPECT_EQ(keys(documented), keys(*real));
    // Goes by the documented types only, so a real craft may have further ones the example leaves
    // out.
    for (auto& [type, fields] : documented["state"].items()) {
        // operator[] on a const json is undefined for an absent key, so presence is asserted
        // before the lookup below.
        ASSERT_TRUE((*real)["state"].contains(type)) << type;
        EXPECT_EQ(keys(fields), keys((*real)["state"][type])) << type;
    }
}

}  // namespace
