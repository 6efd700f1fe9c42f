// Every component type the game registers is used somewhere in the shipped
// scenes and prefabs: a type nothing uses is either dead code or a piece of
// the game the data forgot.
#include <gtest/gtest.h>
#include <set>

#include "ShippedData.hpp"
#include "effects/EffectsComponents.hpp"
#include "enemies/EnemiesComponents.hpp"
#include "menus/MenusComponents.hpp"
#include "pilot/PilotComponents.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/app/EngineComponents.hpp"
#include "player/PlayerComponents.hpp"
#include "stage/StageComponents.hpp"

using scenes_test::components;
using scenes_test::forEachObject;
using scenes_test::shipped;

TEST(EveryComponent, EveryGameTypeIsUsedByShippedData) {
    platform::ComponentRegistry game;
    stage::registerStageComponents(game);
    player::registerPlayerComponents(game);
    enemies::registerEnemiesComponents(game);
    effects::registerEffectsComponents(game);
    menus::registerMenusComponents(game);
    pilot::registerPilotComponents(game);
    platform::ComponentRegistry engine;
    platform::registerEngineComponents(engine);
    ASSERT_FALSE(game.types().empty());

    std::set<std::string> used;
    std::size_t files = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& [name, file] : shipped(folder)) {
            ++files;
            forEachObject(file, [&, fileName = std::string(folder) + "/" + name](const auto& o, const auto&) {
                for (const auto& c : components(o)) {
                    std::string type = c.value("type", "");
                    EXPECT_TRUE(game.find(type) || engine.find(type)) << fileName << " names the unknown type " << type;
                    used.insert(type);
                }
            });
        }
    }
    EXPECT_GT(files, 10u);
    for (const auto& t : game.types()) EXPECT_TRUE(used.count(t->name)) << "no shipped scene or prefab uses " << t->name;
}
