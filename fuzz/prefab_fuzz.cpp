// Any bytes as a prefab file: placed in a scene and spawned as the game does,
// or refused with errors; never a crash or a hang.
#include <cstdint>

#include "FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fw("rs-prefab-fuzz");
    static const char scene[] = R"({"objects": [{"prefab": "fz", "position": [1, 1]}]})";
    fw.write("scenes/Placed.json", reinterpret_cast<const uint8_t*>(scene), sizeof scene - 1);
    fw.write("prefabs/fz.json", data, size);
    auto engine = fw.freshWorld();
    platform::World* world = &engine->world();
    platform::LoadErrors errors;
    auto prefab = world->prefab("fz", errors);
    if (!prefab || !world->loadSceneNow("Placed").empty()) return 0;
    platform::PrefabRef ref{"fz", prefab};
    world->spawn(ref, {2, 2, 0});
    world->spawn(ref, {3, 3, 0}, 45.f);
    world->spawnInPlace(ref);
    FuzzWorld::run(*world, 3);
    return 0;
}
