#pragma once
// The first-flight card: the first time its stage starts, a card names the
// keys for climb, dive, fire and bomb and says what HEAT is; any key (or a
// click on it) puts it away for good, until the options ask for it again.
// Play goes on behind it.
#include "platform/core/ComponentType.hpp"

namespace stage {

class FlightCard final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<FlightCard>& t);

    void start() override;
    void lateFrame() override;

    /// Puts the card away; it is not shown again.
    void Dismiss();
};

}  // namespace stage
