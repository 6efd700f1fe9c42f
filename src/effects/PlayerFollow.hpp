#pragma once
// Keeps its object where a camera following the craft stands: a little ahead
// of it along x, at a fixed depth.
#include "platform/core/ComponentType.hpp"

namespace effects {

class PlayerFollow final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<PlayerFollow>& t);

    /// The craft being followed; replaced by the look-up shortly after start.
    platform::ObjectRef player;

    void start() override;
    void lateFrame() override;

    void FndPlyer();
};

}  // namespace effects
