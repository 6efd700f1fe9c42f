// The editor's key table is what the editor reads, its help shows and the
// README lists: every key in it names a real key, no key does two things,
// and the README keeps up.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "editor/EditorKeys.hpp"
#include "platform/input/KeyNames.hpp"
#include "support/TestWorld.hpp"

TEST(EditorKeys, EveryKeyIsRealAndDoesOneThingAndTheReadmeListsEach) {
    std::ifstream in(testing_support::fixture("../../README.md"));
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(readme.empty());
    std::set<platform::PhysKey> seen;
    for (const editor::KeyRow& row : editor::keyTable()) {
        SCOPED_TRACE(std::string(row.does));
        for (std::string_view name : row.keys) {
            auto key = platform::physKeyFromName(name);
            ASSERT_TRUE(key) << name << " is no key's name";
            EXPECT_TRUE(seen.insert(*key).second) << name << " does two things";
            // Pressed alone, it asks for this action.
            EXPECT_EQ(editor::actionsTyped({*key}), std::vector<editor::Act>{row.act});
        }
        EXPECT_NE(readme.find(std::string(row.does)), std::string::npos) << "the README does not list it";
    }
}
