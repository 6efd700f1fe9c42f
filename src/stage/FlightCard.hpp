#pragma once
// The first-flight card: the first time its stage starts, a card names the
// keys for climb, dive, fire and bomb and says what HEAT is; any key (or a
// click on it) puts it away. Later starts show it only when the options have
// asked for it again. Play goes on behind it.
#include "platform/core/ComponentType.hpp"

namespace stage {

class FlightCard final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<FlightCard>& t);

    void start() override;
    void lateFrame() override;

    /// Puts the card away.
    void Dismiss();
};

}  // namespace stage
