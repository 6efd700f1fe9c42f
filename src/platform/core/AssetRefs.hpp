#pragma once
// Settings that name a data file: a sprite, a sound, a scene or a prefab (template).
#include <memory>
#include <string>

namespace platform {

class SceneObject;

/// assets/sprites/<name>.svg
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

/// assets/sounds/<name>.wav (effects) or <name>.ogg (music)
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SoundRef&) const = default;
};

/// assets/scenes/<name>.json, a scene the game goes on to; it must exist
/// when the file naming it loads, so a broken chain of scenes is a load error.
struct SceneRef {
    std::string name;
    bool operator==(const SceneRef&) const = default;
};

/// A stored scene object, read and validated once into a template tree that
/// spawns clone: no JSON, no files, no checks at spawn time.
struct Prefab {
    std::string name;
    std::string file;                  ///< for messages
    SceneObject* prototype = nullptr;  ///< staged in the world, never part of it
    bool valid = false;                ///< false while loading or when it had errors
    bool failed = false;               ///< it had errors: later uses say so without reading it again
};

/// Template reference: names a prefab in assets/prefabs.
struct PrefabRef {
    std::string name;
    std::shared_ptr<const Prefab> prefab;
    bool empty() const { return !prefab; }
    explicit operator bool() const { return prefab != nullptr; }
};

}  // namespace platform
