/*
 * Puts the ear at the x of the main camera, with its size times the view aspect, and gives none
 * without a camera of positive size.
 */
#include "platform/app/CameraListener.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"

namespace platform {

std::optional<AudioListener::Ear> CameraListener::ear(const World& world) const {
    const SceneObject* eye = world.findWithTag(MAIN_CAMERA_TAG);
    const Camera* camera = eye ? eye->get<Camera>() : nullptr;
    if (!camera || camera->size <= 0.f) return std::nullopt;
    return Ear{eye->position().x, camera->size * AudioSource::VIEW_ASPECT};
}

}  // namespace platform
