#include "stage/FlightCard.hpp"

#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/settings/Prefs.hpp"
#include "state/PrefKeys.hpp"

namespace stage {

void FlightCard::describe(platform::TypeBuilder<FlightCard>& t) {
    using Self = FlightCard;
    t.op(RS_OP(Dismiss));
}

void FlightCard::start() {
    auto& prefs = services().prefs;
    // Kept as seen now, while the stage loads, so putting it away later is
    // nothing but hiding it.
    if (prefs.get(state::FLIGHT_CARD_SEEN) == 0)
        prefs.set(state::FLIGHT_CARD_SEEN, 1);
    else
        object().setActive(false);
}

void FlightCard::lateFrame() {
    // Any key at all: bound ones through their actions and menu keys, the
    // rest as typed; late, so keys pressed by frame hooks (the attract pilot)
    // count too.
    const platform::Input& in = input();
    if (!in.typed().empty() || in.anyPressed()) Dismiss();
}

void FlightCard::Dismiss() { object().setActive(false); }

}  // namespace stage
