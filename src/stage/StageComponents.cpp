/*
 * Binds the stage component classes to their names in the registry, which is how scene data can
 * ask for them by string.
 */
#include "stage/StageComponents.hpp"

#include "platform/core/ComponentType.hpp"
#include "stage/AppManager.hpp"
#include "stage/CtrlButtons.hpp"
#include "stage/GamePaused.hpp"
#include "stage/Leaderboard_Google.hpp"
#include "stage/LifeRefillMgr.hpp"
#include "stage/ReSpnPoint.hpp"
#include "stage/StgBns.hpp"
#include "stage/TitleTopScoreText.hpp"
#include "stage/UI_TextManager.hpp"

namespace stage {

void registerStageComponents(platform::ComponentRegistry& registry) {
    // The string is separate from the C++ name: renaming a class must leave its string alone, or
    // scenes that use it no longer match.
    registry.add<AppManager>("AppManager");
    registry.add<UI_TextManager>("UI_TextManager");
    registry.add<TitleTopScoreText>("TitleTopScoreText");
    registry.add<LifeRefillMgr>("LifeRefillMgr");
    registry.add<StgBns>("StgBns");
    registry.add<GamePaused>("GamePaused");
    registry.add<Leaderboard_Google>("Leaderboard_Google");
    registry.add<CtrlButtons>("CtrlButtons");
    registry.add<ReSpnPoint>("ReSpnPoint");
}

}  // namespace stage
