// Any bytes as a scene file, read from disk as the game reads it: errors,
// never a crash or a hang, and a loaded scene runs.
#include <cstdint>

#include "FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fw("rs-scene-fuzz");
    fw.write("scenes/Fuzz.json", data, size);
    auto engine = fw.freshWorld();
    platform::World* world = &engine->world();
    if (world->loadSceneNow("Fuzz").empty()) FuzzWorld::run(*world, 3);
    return 0;
}
