// Names from data files never become paths outside the assets folders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::fixture;
using testing_support::TestWorld;

namespace {

// The two names holding a NUL are built with an explicit length, because a std::string made from a
// plain literal stops at the NUL: "Good\0.json" would shrink to "Good", which is an accepted name.
// The 65 letters at the end are one more than the longest accepted name.
const std::string REFUSED[] = {
    "..",
    "../Good",
    "../../etc/passwd",
    "/etc/passwd",
    "/",
    "C:\\Windows\\win.ini",
    "C:Good",
    "\\\\server\\share\\Good",
    "//server/share/Good",
    std::string("Good\0.json", 10),
    std::string("\0", 1),
    "%2e%2e%2fGood",
    "..%2fGood",
    "%c0%ae%c0%ae/Good",
    "\xc0\xae\xc0\xae/Good",
    "Good/",
    "./Good",
    "Good.json",
    "../loader-sibling/scenes/Good",
    "~/Good",
    "Good Name",
    "Good\n",
    "",
    std::string(65, 'a'),
};

// Letters, digits, underscore and hyphen, up to the limit of 64 characters.
const std::string ACCEPTED[] = {"Good", "Stage01", "Tite_New", "a-b", "X", "dot", std::string(64, 'a')};

// Tries each name by every route it can take: the name check, the file search, a direct scene or
// prefab load, and a scene that mentions it.
TEST(HostileNames, RefusedForEveryKindOfFile) {
    TestWorld tw({fixture("loader")});
    for (const std::string& name : REFUSED) {
        EXPECT_FALSE(Assets::isPlainName(name)) << name;
        for (const char* folder : {"scenes", "prefabs", "sprites", "sounds"})
            EXPECT_FALSE(tw.assets->find(folder, name, ".json")) << folder << " " << name;
        auto errors = tw->loadSceneNow(name);
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].message.find("not a scene name"), std::string::npos) << errors[0].str();
        LoadErrors perrors;
        EXPECT_EQ(tw->prefab(name, perrors), nullptr) << name;
        // Three scenes of one object each, with the name as a sprite, as a sound clip and as a
        // prefab.
        nlohmann::json sprite = {{"objects", {{{"components", {{{"type", "SpriteView"}, {"sprite", name}}}}}}}};
        nlohmann::json sound = {{"objects", {{{"components", {{{"type", "AudioSource"}, {"clip", name}}}}}}}};
        nlohmann::json prefab = {{"objects", {{{"prefab", name}}}}};
        for (auto* scene : {&sprite, &sound, &prefab}) {
            if (name.empty() && scene != &prefab) continue;  // an empty sprite or clip means "none"
            auto e = tw->loadSceneJson(*scene, "T", "T.json");
            EXPECT_FALSE(e.empty()) << name << " in " << scene->dump();
        }
    }
}

// The counterpart to the refusals: a check that turned everything away would pass the test above
// but fail here, where a scene and a sprite must really be found.
TEST(HostileNames, PlainNamesAreAccepted) {
    for (const std::string& name : ACCEPTED) EXPECT_TRUE(Assets::isPlainName(name)) << name;
    TestWorld tw({fixture("smoke")});
    EXPECT_TRUE(tw->loadSceneNow("Smoke").empty());
    TestWorld loader({fixture("loader")});
    EXPECT_TRUE(loader.assets->find("sprites", "dot", ".svg"));
}

}  // namespace
