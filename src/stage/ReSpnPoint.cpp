/*
 * Copies this object's own position, not the craft's, into the shared respawn point when a
 * player-tagged object enters.
 */
#include "stage/ReSpnPoint.hpp"

#include "platform/core/SceneObject.hpp"
#include "state/Tags.hpp"

namespace stage {

void ReSpnPoint::describe(platform::TypeBuilder<ReSpnPoint>&) {}

void ReSpnPoint::triggerEnter(platform::SceneObject& other) {
    if (other.tag() == state::tags::PLAYER) state::AppManagerState::ChopperDethPosi = object().position();
}

}  // namespace stage
