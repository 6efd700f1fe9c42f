#pragma once
// A checkpoint: the craft flying through it makes its position the respawn point.
#include "platform/core/ComponentType.hpp"
#include "state/SharedState.hpp"

namespace stage {

class ReSpnPoint final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ReSpnPoint>& t);
    void triggerEnter(platform::SceneObject& other) override;
};

}  // namespace stage
