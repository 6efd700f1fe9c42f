#include "stage/ReSpnPoint.hpp"

#include "platform/SceneObject.hpp"

namespace stage {

void ReSpnPoint::describe(platform::TypeBuilder<ReSpnPoint>&) {}

void ReSpnPoint::triggerEnter(platform::SceneObject& other) {
    if (other.tag() == "Player") state::AppManagerState::ChopperDethPosi = object().position();
}

}  // namespace stage
