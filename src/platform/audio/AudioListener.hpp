#pragma once
// Where positional sounds are heard from. Audio knows no camera: the app
// wires in one that follows the view the player sees.
#include <optional>

namespace platform {

class World;

class AudioListener {
public:
    /// The middle of what the player sees across, and half its width, in world units.
    struct Ear {
        float x;
        float halfWidth;
    };
    /// Nothing when `world` shows no view to hear from: sounds stay in the middle.
    virtual std::optional<Ear> ear(const World& world) const = 0;

protected:
    ~AudioListener() = default;
};

}  // namespace platform
