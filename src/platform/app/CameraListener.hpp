#pragma once
// Sounds are heard from the main camera: a shot on the right of the view is
// heard on the right.
#include "platform/audio/AudioListener.hpp"

namespace platform {

class CameraListener final : public AudioListener {
public:
    /// The camera of the object tagged "MainCamera", its view as wide as the canvas lays it out.
    std::optional<Ear> ear(const World& world) const override;
};

}  // namespace platform
