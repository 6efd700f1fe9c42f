// Every component type the game registers is used somewhere in the shipped
// scenes and prefabs: a type nothing uses is either dead code or a piece of
// the game the data forgot.
#include <gtest/gtest.h>
#include <set>

#include "ShippedData.hpp"
#include "app/Game.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/core/ComponentType.hpp"

using scenes_test::components;
using scenes_test::forEachObject;
using scenes_test::shipped;

TEST(EveryComponent, EveryGameTypeIsUsedByShippedData) {
    platform::ComponentRegistry gameTypes;
    game::registerComponents(gameTypes);
    platform::ComponentRegistry engineTypes;
    platform::registerEngineComponents(engineTypes);
    ASSERT_FALSE(gameTypes.types().empty());

    std::set<std::string> used;
    std::size_t files = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& [name, file] : shipped(folder)) {
            ++files;
            forEachObject(file, [&, fileName = std::string(folder) + "/" + name](const auto& o, const auto&) {
                for (const auto& c : components(o)) {
                    std::string type = c.value("type", "");
                    EXPECT_TRUE(gameTypes.find(type) || engineTypes.find(type))
                        << fileName << " names the unknown type " << type;
                    used.insert(type);
                }
            });
        }
    }
    EXPECT_GT(files, 10u);
    for (const auto& t : gameTypes.types())
        EXPECT_TRUE(used.count(t->name)) << "no shipped scene or prefab uses " << t->name;
}
