#pragma once
// Settings that name a data file: a sprite, a sound, or a prefab (template).
#include <memory>
#include <string>

namespace platform {

/// assets/sprites/<name>.svg
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

/// assets/sounds/<name>.wav
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SoundRef&) const = default;
};

struct Prefab;

/// Template reference: names a prefab in assets/prefabs.
struct PrefabRef {
    std::string name;
    std::shared_ptr<const Prefab> prefab;
    bool empty() const { return !prefab; }
    explicit operator bool() const { return prefab != nullptr; }
};

}  // namespace platform
