#pragma once
// Brings a title into place, with an optional spin and a shake.
#include "platform/core/ComponentType.hpp"

namespace effects {

class TitleTxtMve final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<TitleTxtMve>& t);

    /// Marker whose position at start is the destination.
    platform::ObjectRef mveToPosit;
    /// Seconds of the move; the spin takes twice as long.
    float tme = 0.f;
    /// Spin once about the vertical axis while moving.
    bool shdRote = false;
    /// Seconds before the move and the spin start.
    float dly = 0.f;
    /// Leave out the shake.
    bool dontShk = false;

    void start() override;
};

}  // namespace effects
