#pragma once
// The scenes a world stages ahead while a load screen shows, each a slice a
// frame (SceneSlices), so the swap only puts ready objects in. Every scene
// asked for is staged side by side: the one a load wants next may be the
// last asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneSource.hpp"

namespace platform {

class SceneFiles;
class SceneSlices;
class World;

class ScenesAhead {
public:
    ScenesAhead(World& world, SceneFiles& files);
    ~ScenesAhead();
    ScenesAhead(const ScenesAhead&) = delete;
    ScenesAhead& operator=(const ScenesAhead&) = delete;

    /// Stages `name` over the ends of the next frames; asking again changes nothing.
    void prepare(const std::string& name);
    /// A frame's end without a swap: the next slice of each scene asked for
    /// (none in the frame after a swap, which starts the new scene and draws it first).
    void step();
    /// The scene `name` made ahead (a half-made one finished now) into `roots`
    /// and `errors`; false when it was not asked for. Every other scene made
    /// ahead is dropped, and nothing stays asked for.
    bool take(const std::string& name, std::vector<SceneObject*>& roots, LoadErrors& errors);

    const std::vector<ReadyScene>& ready() const { return ready_; }
    uint64_t scenesPrepared() const { return scenesPrepared_; }
    uint64_t slices() const { return slices_; }

private:
    /// Scene `i` of those being staged, finished and put among the ready ones.
    void readyStaged(std::size_t i);

    World& world_;
    SceneFiles& files_;
    std::vector<std::string> toPrepare_;
    std::vector<std::unique_ptr<SceneSlices>> staging_;  // toPrepare_'s first ones, part made
    std::vector<ReadyScene> ready_;
    uint64_t scenesPrepared_ = 0, slices_ = 0;
};

}  // namespace platform
