#pragma once
// A scene file staged a slice at a time: read and parsed on a thread of its
// own (it touches no object), with the prefab and sprite files it may name
// that nothing has read yet, then its roots made on the frame thread a few
// objects a slice, then its references resolved. Slices are counted, not
// timed, so a seeded run stages on the same frames on any machine.
#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.hpp"
#include "platform/scene/JsonRead.hpp"
#include "platform/scene/SceneFileContext.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace platform {

class SceneFiles;

class SceneSlices {
public:
    /// `files` keeps the world's prefabs, and counts the prefab files read.
    SceneSlices(World& world, SceneFiles& files, const std::string& name);
    /// Slices the parse has before it is waited for: 15 ms at 800 frames a
    /// second, about twice what the costliest shipped scene takes (the
    /// demo, whose files name most of the prefabs, sprites and sounds).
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
        /// Files its strings (and theirs, through prefabs) may name: every
        /// string that is the name of a prefab, sprite or sound file counts, so a
        /// file is read here if it might be wanted; the loader takes only
        /// those it asks for.
        std::unordered_map<std::string, ParsedFile> prefabs;
        std::vector<std::pair<std::string, SvgFile>> sprites;
        std::vector<std::pair<std::string, WavFile>> sounds;
    };
    /// Names of the files read already, which the thread leaves alone.
    struct Known {
        std::unordered_set<std::string> prefabs, sprites, sounds;
    };
    /// The thread's work: the scene file, then the files it may name.
    static Parsed parse(const Assets& assets, const std::filesystem::path& path, const std::string& shown,
                        const Known& known);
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
    std::unordered_map<std::string, ParsedFile> prefabs_;  // read ahead, not loaded yet
    std::optional<SceneFileContext> ctx_;                  // reports into errors_
    std::size_t next_ = 0;
    int slices_ = 0;
    std::vector<SceneObject*> roots_;
    bool done_ = false;
};

}  // namespace platform
