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
    // Any key at all: bound ones through their game keys, the rest as typed;
    // late, so keys pressed by frame hooks (the attract pilot) count too.
    const platform::Input& in = input();
    bool any = !in.typed().empty();
    for (std::size_t k = 0; k < platform::KEY_COUNT && !any; ++k) any = in.pressed(static_cast<platform::Key>(k));
    if (any) Dismiss();
}

void FlightCard::Dismiss() { object().setActive(false); }

}  // namespace stage
