// Data files built to break the loader: each is a clear error naming the file
// (and the JSON path where there is one), never a crash, a hang or a value the
// game cannot hold, and the running scene stays.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/app/Engine.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/scene/CheckAll.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Gives the cases below a 32-bit whole number, a float and a list to aim at, so numbers that JSON
// can write but the field can't hold reach the setting reader.
class Numbers : public Component {
public:
    static void describe(TypeBuilder<Numbers>& t) {
        using Self = Numbers;
        t.setting(RS_FIELD(count)).setting(RS_FIELD(speed)).setting(RS_FIELD(list));
    }
    int32_t count = 0;
    float speed = 0;
    std::vector<int32_t> list;
};

// Builds the deep nesting of brackets used below; an n of 0 gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Makes the folders first, because ofstream creates files but not directories. The temporary
// stream is closed at the end of its statement, so the text is on disk before a loader looks for
// it.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

// Writes each case to a temporary assets folder, loads it over a good running scene, and looks for
// the expected error and the old scene afterwards.
TEST(HostileData, EachBadFileIsAClearErrorAndTheRunningSceneStays) {
    struct Case {
        const char* what;
        std::string scene;                                         // scenes/Bad.json
        std::vector<std::pair<std::string, std::string>> prefabs;  // prefabs/<name>.json
        // An empty file matches whatever file the error names, since find("") succeeds at 0, and
        // an empty path skips the path check. The prefab expansion cases leave both empty and rest
        // on the message alone.
        std::string file, path, message;
    };
    // The two sets trip different limits. In doubling, d0 names d1 twice and so on to d29, which
    // would make 2^30 - 1 objects while staying under 32 levels. In chain, c0 to c39 name the next
    // one once: a mere 40 objects, but more than 32 deep.
    std::vector<std::pair<std::string, std::string>> doubling, chain;
    for (int i = 0; i < 30; ++i)
        doubling.push_back({"d" + std::to_string(i), i == 29 ? "{}"
                                                             : R"({"children": [{"prefab": "d)" +
                                                                   std::to_string(i + 1) + R"("}, {"prefab": "d)" +
                                                                   std::to_string(i + 1) + R"("}]})"});
    for (int i = 0; i < 40; ++i)
        chain.push_back({"c" + std::to_string(i),
                         i == 39 ? "{}" : R"({"children": [{"prefab": "c)" + std::to_string(i + 1) + R"("}]})"});
    // The numbers sit just past different edges. 1e309 overflows a double, so it fails as the text
    // is parsed and has a line and column but no JSON path. 1e300 and -1e39 fit a double but not a
    // float, whose limit is about 3.4e38, so they fail later and carry a path.
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if cut to 32 bits.
    const Case cases[] = {
        {"a number beyond double range",
         R"({"objects": [{"position": [1e309, 0]}]})",
         {},
         "Bad.json",
         "",
         "line 1, column 28: number 1e309 is beyond the range of a double"},
        {"children 10,000 levels deep",
         R"({"objects": [)" + repeat(R"({"children": [)", 10000) + repeat("]}", 10000) + "]}",
         {},
         "Bad.json",
         "",
         "nested too deep (more than 64 levels"},
        {"a list 60,000 levels deep",
         R"({"objects": [{"components": [{"type": "Numbers", "list": )" + repeat("[", 60000) + repeat("]", 60000) +
             "}]}]}",
         {},
         "Bad.json",
         "",
         "nested too deep"},
        {"a position beyond float range",
         R"({"objects": [{"position": [1e300, 0]}]})",
         {},
         "Bad.json",
         "/objects/0/position",
         "within float range"},
        {"a float setting beyond float range",
         R"({"objects": [{"components": [{"type": "Numbers", "speed": -1e39}]}]})",
         {},
         "Bad.json",
         "/objects/0/components/0/speed",
         "within float range"},
        {"a whole number that wraps to -1",
         R"({"objects": [{"components": [{"type": "Numbers", "count": 18446744073709551615}]}]})",
         {},
         "Bad.json",
         "/objects/0/components/0/count",
         "32-bit whole number"},
        {"prefabs that double at each of 30 levels", R"({"objects": [{"prefab": "d0"}]})", doubling, "", "",
         "expands to more than 100000 objects"},
        {"prefabs 40 deep inside each other", R"({"objects": [{"prefab": "c0"}]})", chain, "", "",
         "nested too deep (more than 32 prefabs inside each other)"},
        {"a prefab with a number beyond double range",
         R"({"objects": [{"prefab": "big"}]})",
         {{"big", R"({"position": [0, -1e400]})"}},
         "big.json",
         "",
         "number -1e400 is beyond the range of a double"},
    };
    for (const Case& c : cases) {
        auto dir = tempDir("hostile");
        write(dir / "scenes" / "Bad.json", c.scene);
        for (auto& [name, text] : c.prefabs) write(dir / "prefabs" / (name + ".json"), text);
        TestWorld tw({dir});
        // Has to come before the load, or the cases using Numbers would fail as an unknown type
        // instead of on their values.
        tw.registry.add<Numbers>("Numbers");
        tw.loadJson(R"({"objects": [{"id": "keep", "tag": "Block"}]})");
        LoadErrors errors = tw->loadSceneNow("Bad");
        // One matching error is enough; others may come with it, and the whole list is printed
        // when none matches.
        bool found = false;
        for (auto& e : errors)
            if (e.file.find(c.file) != std::string::npos && (c.path.empty() || e.path == c.path) &&
                e.message.find(c.message) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << c.what << "\n got: " << describe(errors);
        // No bad scene or prefab here uses the tag Block, so finding it means the earlier scene is
        // still the one running.
        EXPECT_NE(tw->findWithTag("Block"), nullptr) << c.what;
        EXPECT_FALSE(checkAllData(tw.world()).empty()) << c.what << ": --check must fail";
    }
}

// The name is well formed, so the error is about the missing file: it must give the folder
// searched and list Alpha, the scene that is there.
TEST(HostileData, NoSuchSceneSaysWhereItLookedAndWhatIsThere) {
    auto dir = tempDir("hostile");
    write(dir / "scenes" / "Alpha.json", R"({"objects": []})");
    TestWorld tw({dir});
    LoadErrors errors = tw->loadSceneNow("Nope");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("looked in " + (dir / "scenes").string()), std::string::npos) << errors[0].str();
    EXPECT_NE(errors[0].message.find("Alpha"), std::string::npos) << errors[0].str();
}

// With no scenes there is nothing to find wrong, and an empty error list would read as a pass, so
// the check must report the lack of scenes itself.
TEST(HostileData, ACheckOfNoScenesAtAllFails) {
    auto empty = tempDir("hostile");
    FakeServices fake;
    ComponentRegistry registry;
    Assets assets({empty});
    Engine engine(fake.services, registry, assets);
    World& world = engine.world();
    LoadErrors errors = checkAllData(world);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].str().find("no scene files found"), std::string::npos) << errors[0].str();
}
