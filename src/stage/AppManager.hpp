#pragma once
// Runs one stage: spawns and respawns the craft, counts lives, keeps the
// camera on the craft, times power-ups, handles stage clear and game over.
#include <string>

#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"

namespace stage {

class AppManager final : public platform::Component, public state::AppManagerState {
public:
    static void describe(platform::TypeBuilder<AppManager>& t);

    bool isFstStg = false;
    /// Loaded 4 s after the clear; a missing or unknown scene is a load error.
    platform::SceneRef nxtStgNme;
    platform::PrefabRef prf_Chopper;
    platform::PrefabRef prf_reSpnChopper;
    platform::ObjectRef spnPos;
    platform::ObjectRef Tx_Cler;
    platform::ObjectRef Lfe_0;
    platform::ObjectRef Lfe_1;
    platform::ObjectRef Lfe_2;
    platform::CompRef<platform::TextLabel> GAMEOVERTEXT_presentScore;
    platform::CompRef<platform::TextLabel> GAMEOVERTEXT_bestScore;
    platform::ObjectRef GmeOvrObj;
    bool shwAd = false;

    void start() override;
    void frame() override;
    void lateFrame() override;
    /// The stage goes, whichever way: the board gets the run's score as it stands.
    void onDestroy() override;

    // Reached by scheduling them by name.
    void SpnChopper();
    void FndPlyer();
    void ReSpnChopper();
    void TnOffSW();
    void LdNxtStgN();
    void ShowAnAd();

private:
    void ChekLfe();
    void gameOver();
    void handleDeath();
    void handleClear();
    void timePowerUps();

    platform::ObjectRef thsCam;
    platform::ObjectRef player;
    bool Mfre_IsAct = false;
    bool Qfre_IsAct = false;
    bool Mb_IsAct = false;
    bool begun_ = false;  // the board was told of this stage
};

}  // namespace stage
