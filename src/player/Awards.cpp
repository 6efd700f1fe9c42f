/*
 * Pays points into the shared score and the extra-life meter; with four or more lives the score
 * still grows but the meter stands still.
 */
#include "player/Awards.hpp"

#include "state/SharedState.hpp"

namespace player {

void fillMeter(int32_t points) {
    if (state::AppManagerState::STA_lfeCnt > 3) return;
    state::LifeRefillMgrState::LfeRefillVal += points;
    state::LifeRefillMgrState::ChkLifeRefillVal = true;
}

void award(int32_t points) {
    state::UI_TextManagerState::presScre += points;
    state::UI_TextManagerState::chckScreDisplay = true;
    fillMeter(points);
}

}  // namespace player
