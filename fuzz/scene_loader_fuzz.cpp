// Any bytes as a scene file: errors, never a crash, and a loaded scene runs.
#include <cstdint>
#include <string>

#include "FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fw;
    auto scene = nlohmann::json::parse(data, data + size, nullptr, false);
    if (scene.is_discarded()) return 0;
    state::resetSharedState();
    auto errors = fw.world->loadSceneJson(scene, "Fuzz", "Fuzz.json");
    if (errors.empty())
        for (int i = 0; i < 3; ++i) {
            fw.world->input().beginFrame();
            fw.world->runFrame(0.02);
        }
    return 0;
}
