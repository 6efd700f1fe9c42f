/*
 * Gives each newly loaded scene one picture by watching the count of loaded scenes and the game
 * clock, and numbers the file by that count.
 */
#include "platform/render/SceneShots.hpp"

#include <cstdio>

#include "platform/core/World.hpp"

namespace platform {

bool SceneShots::due(const World& world) {
    if (world.scenesLoaded().size() != shown_) {
        shown_ = world.scenesLoaded().size();
        since_ = world.time().clock();
        taken_ = false;
    }
    if (taken_ || world.time().clock() - since_ < SETTLE) return false;
    taken_ = true;
    return true;
}

std::filesystem::path SceneShots::file(const World& world) const {
    char name[16];
    // The third scene, if named Title, becomes 03-Title.png.
    std::snprintf(name, sizeof name, "%02zu-", shown_);
    return folder_ / (name + world.sceneName() + ".png");
}

}  // namespace platform
