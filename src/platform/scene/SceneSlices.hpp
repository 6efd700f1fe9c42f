#pragma once
// A scene file staged a slice at a time: read and parsed on a thread of its
// own (it touches no object), then its roots made on the frame thread a few
// objects a slice, then its references resolved. Slices are counted, not
// timed, so a seeded run stages on the same frames on any machine.
#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.hpp"
#include "platform/scene/SceneFileContext.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace platform {

class SceneFiles;

class SceneSlices {
public:
    /// `files` keeps the world's prefabs, and counts the prefab files read.
    SceneSlices(World& world, SceneFiles& files, const std::string& name);
    /// Slices the parse has before it is waited for: 15 ms at 800 frames a
    /// second, four times what the largest shipped scene takes.
    static constexpr int PARSE_SLICES = 12;
    /// Objects (a prefab's included) made in one slice, at least one root; a
    /// slice also ends after a root that read a file (a prefab, a sprite, a
    /// sound: the costly part).
    static constexpr std::size_t OBJECTS_PER_SLICE = 40;

    /// Does the next part of the work; true when all of it is done.
    bool step();
    /// Does whatever is left, then hands over the staged roots (none on errors).
    LoadErrors finish(std::vector<SceneObject*>& roots);

private:
    struct Parsed {
        nlohmann::json scene;
        LoadErrors errors;
        bool ok = false;
    };
    /// The parse taken in (waited for); false when the scene stops there.
    bool takeParse();
    /// Prefab, sprite and sound files read so far.
    std::size_t reads() const;
    /// Roots made until the loader has made `until` objects, a file was read
    /// past `readsBefore`, or none are left; then after the last the
    /// references resolved.
    void build(std::size_t until, std::size_t readsBefore);

    World& world_;
    SceneFiles& files_;
    SceneLoader loader_;
    LoadErrors errors_;
    std::string shown_;
    std::future<Parsed> parse_;
    nlohmann::json scene_;
    std::optional<SceneFileContext> ctx_;  // reports into errors_
    std::size_t next_ = 0;
    int slices_ = 0;
    std::vector<SceneObject*> roots_;
    bool done_ = false;
};

}  // namespace platform
