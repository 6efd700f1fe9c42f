/*
 * Carries scenes from a requested name, through slices of staging, to finished roots waiting to be
 * taken. prepare queues a name, step advances the queued scenes, and take finishes those begun,
 * hands over one and discards the others. staging_[i] builds toPrepare_[i], so entries must leave
 * both lists at the same index.
 */
#include "platform/scene/ScenesAhead.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/scene/SceneSlices.hpp"

namespace platform {

ScenesAhead::ScenesAhead(World& world, SceneFiles& files) : world_(world), files_(files) {}

// Defined here, where SceneSlices is a complete type, which the unique_ptrs in staging_ need to
// delete it.
ScenesAhead::~ScenesAhead() = default;

void ScenesAhead::prepare(const std::string& name) {
    if (std::find(toPrepare_.begin(), toPrepare_.end(), name) == toPrepare_.end()) toPrepare_.push_back(name);
}

void ScenesAhead::step() {
    const auto& loaded = world_.scenesLoaded();
    // With the last load at frame 10, frame counts up to 11 return here and 12 goes on.
    if (toPrepare_.empty() || (!loaded.empty() && loaded.back().frame + 1 >= world_.time().frameCount())) return;
    ++slices_;
    for (std::size_t i = 0; i < toPrepare_.size();) {
        const std::string& name = toPrepare_[i];
        if (std::any_of(ready_.begin(), ready_.end(), [&](const ReadyScene& r) { return r.name == name; })) {
            // The erase moves the next name into slot i, so i is not advanced.
            toPrepare_.erase(toPrepare_.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < staging_.size()) staging_.erase(staging_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (i == staging_.size()) staging_.push_back(std::make_unique<SceneSlices>(world_, files_, name));
        if (staging_[i]->step()) {
            readyStaged(i);
            continue;
        }
        ++i;
    }
}

void ScenesAhead::readyStaged(std::size_t i) {
    ReadyScene ready{toPrepare_[i], {}, {}};
    ready.errors = staging_[i]->finish(ready.roots);
    ready_.push_back(std::move(ready));
    ++scenesPrepared_;
    toPrepare_.erase(toPrepare_.begin() + static_cast<std::ptrdiff_t>(i));
    staging_.erase(staging_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool ScenesAhead::take(const std::string& name, std::vector<SceneObject*>& roots, LoadErrors& errors) {
    bool found = false;
    // A scene half made ahead is finished now: what it made stays the scene's.
    while (!staging_.empty()) readyStaged(0);
    // A name queued but never stepped has no entry here, so found stays false.
    for (ReadyScene& r : ready_) {
        if (r.name == name && !found) {
            roots.swap(r.roots);
            errors.swap(r.errors);
            found = true;
        } else {
            world_.discard(r.roots);
        }
    }
    ready_.clear();
    toPrepare_.clear();
    return found;
}

}  // namespace platform
