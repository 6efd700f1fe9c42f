/*
 * Rounds the clear percentage to whole points and adds them to score and meter, then raises the
 * flags that make their owners refresh. A bonus of 80 adds 80 to each, and every start adds again.
 */
#include "stage/StgBns.hpp"

#include <string>

#include "platform/widgets/NumberText.hpp"

namespace stage {

void StgBns::describe(platform::TypeBuilder<StgBns>& t) {
    using Self = StgBns;
    t.setting(RS_FIELD(Text01));
}

void StgBns::start() {
    // NaN (nothing woken) and -inf (nothing woken, some escaped) both give 0.
    int32_t bonus = platform::roundToInt(state::AppManagerState::TotStgBns);
    if (auto* label = Text01.get()) label->text = "Accuracy Bonus : " + std::to_string(bonus);
    state::UI_TextManagerState::presScre += bonus;
    state::UI_TextManagerState::chckScreDisplay = true;
    state::LifeRefillMgrState::LfeRefillVal += bonus;
    state::LifeRefillMgrState::ChkLifeRefillVal = true;
}

}  // namespace stage
