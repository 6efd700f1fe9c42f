/*
 * Loads each prefab and checks each scene that the assets list, gathering the errors of all of
 * them in one list instead of stopping at the first.
 */
#include "platform/scene/CheckAll.hpp"

#include "platform/core/World.hpp"
#include "platform/scene/Assets.hpp"

namespace platform {

std::string searchedFolders(const Assets& assets, const std::string& folder) {
    std::string out;
    for (auto& root : assets.roots()) out += (out.empty() ? "" : ", ") + (root / folder).string();
    return out.empty() ? "no asset folder at all" : out;
}

LoadErrors checkAllData(World& world) {
    LoadErrors errors;
    const Assets& assets = world.assets();
    auto scenes = assets.list("scenes", ".json");
    // Not a reason to return early: the prefabs are still checked.
    if (scenes.empty())
        errors.push_back({"scenes", "", "no scene files found (looked in " + searchedFolders(assets, "scenes") + ")"});
    for (auto& name : assets.list("prefabs", ".json")) world.prefab(name, errors);
    for (auto& name : scenes) {
        // Each scene reports into its own list, appended here after the prefab errors.
        LoadErrors e = world.checkScene(name);
        errors.insert(errors.end(), e.begin(), e.end());
    }
    return errors;
}

}  // namespace platform
