#include "stage/AppManager.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/AdService.hpp"
#include "platform/services/AppConfig.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/widgets/NumberText.hpp"
#include "stage/RunBoard.hpp"
#include "state/CameraFollow.hpp"
#include "state/PrefKeys.hpp"
#include "state/Tags.hpp"

namespace stage {

// The accuracy bonus divides by the enemy tally, which may be 0: IEEE floats
// turn that into NaN or an infinity, which the bonus rounding maps to 0.
static_assert(std::numeric_limits<float>::is_iec559);

namespace {

constexpr int STAGE_FPS = 800;

// An unset or vanished reference is skipped, so a scene may leave out optional objects.
void setShown(const platform::ObjectRef& ref, bool shown) {
    if (auto* o = ref.get()) o->setActive(shown);
}

void setText(const platform::CompRef<platform::TextLabel>& label, std::string text) {
    if (auto* l = label.get()) l->text = std::move(text);
}

}  // namespace

void AppManager::describe(platform::TypeBuilder<AppManager>& t) {
    using Self = AppManager;
    t.setting(RS_FIELD(isFstStg))
        .setting(RS_FIELD(nxtStgNme))
        .setting(RS_FIELD(prf_Chopper))
        .setting(RS_FIELD(prf_reSpnChopper))
        .setting(RS_FIELD(spnPos))
        .setting(RS_FIELD(Tx_Cler))
        .setting(RS_FIELD(Lfe_0))
        .setting(RS_FIELD(Lfe_1))
        .setting(RS_FIELD(Lfe_2))
        .setting(RS_FIELD(GAMEOVERTEXT_presentScore))
        .setting(RS_FIELD(GAMEOVERTEXT_bestScore))
        .setting(RS_FIELD(GmeOvrObj))
        .setting(RS_FIELD(shwAd))
        .op(RS_OP(SpnChopper))
        .op(RS_OP(FndPlyer))
        .op(RS_OP(ReSpnChopper))
        .op(RS_OP(TnOffSW))
        .op(RS_OP(LdNxtStgN))
        .op(RS_OP(ShowAnAd))
        .shows(RS_FIELD(thsCam))
        .shows(RS_FIELD(player))
        .shows(RS_FIELD(Mfre_IsAct))
        .shows(RS_FIELD(Qfre_IsAct))
        .shows(RS_FIELD(Mb_IsAct));
}

void AppManager::start() {
    if (auto* cam = world().findWithTag(platform::MAIN_CAMERA_TAG)) thsCam = cam->ref();
    schedule(&AppManager::SpnChopper, 0.f);
    schedule(&AppManager::FndPlyer, 0.1f);
    time().setTargetFps(STAGE_FPS);
    // Following on, clear and power-ups off, no craft in play; a run's first
    // stage also starts lives, score and meter over. A run the stage list
    // starts begins wherever it says; any other run is no practice.
    using Practice = state::StagePracticeState;
    if (isFstStg && !Practice::newRun) Practice::practice = false;
    state::resetAtStageStart(isFstStg || Practice::newRun);
    Practice::newRun = false;
    setShown(Tx_Cler, false);
    Mb_IsAct = false;
    services().ads.initialise(services().config.adGameId);
    ChekLfe();
    setShown(GmeOvrObj, false);
    run_board::stageBegun(services(), isFstStg);
    begun_ = true;
}

void AppManager::onDestroy() {
    if (begun_) run_board::report(services());
}

void AppManager::frame() {
    // Death before clear: a death in the same frame cancels a pending clear.
    handleDeath();
    handleClear();
    timePowerUps();
    // Clearing the flag makes each request worth one life; the icons are then redrawn from the new
    // count.
    if (state::LifeRefillMgrState::AddExLfe) {
        state::LifeRefillMgrState::AddExLfe = false;
        ++STA_lfeCnt;
        ChekLfe();
    }
}

void AppManager::handleDeath() {
    if (!reSpnChopper) return;
    using C = state::CtrlButtonsState;
    C::Up = C::dwn = C::shoot = C::bomb = false;
    // Clearing the request makes one death cost one life, even if several death sequences raised
    // the flag before this frame.
    reSpnChopper = StgClr = false;
    // Mfre_IsAct and Qfre_IsAct stay: a pending switch-off still comes.
    SW_Mfre = SW_Shd = SW_Qfre = Shld_IsAct = SW_MB = false;
    Mb_IsAct = false;
    // A death with no life left (a stage entered with none) is a game over,
    // never a count below zero that no panel answers.
    STA_lfeCnt = std::max(STA_lfeCnt - 1, 0);
    ChekLfe();
    // From 2 lives the count drops to 1 and a respawn follows; from 1 it drops to 0, ChekLfe has
    // already called gameOver, and no craft is scheduled.
    if (STA_lfeCnt > 0) {
        schedule(&AppManager::ReSpnChopper, 2.f);
        if (auto* cam = thsCam.get()) {
            platform::TweenArgs glide;
            glide.x = ChopperDethPosi.x + state::CAMERA_LEAD_X;
            // The glide ends 0.2 s before the respawn, so the camera is already in its leading
            // position when the new craft appears.
            glide.time = 1.8f;
            glide.ease = platform::Ease::Linear;
            tweens().moveTo(*cam, glide);
        }
    }
}

void AppManager::handleClear() {
    if (!StgClr) return;
    state::Leaderboard_GoogleState::postScore = true;
    // Percentage of the tally not remaining: EnemyCntr 40 and eny_RemainCntr 10 give (40 - 10) /
    // 40 * 100 = 75.
    TotStgBns = (EnemyCntr - eny_RemainCntr) / EnemyCntr * 100.f;
    // Without this the next frame would schedule the ad and the scene load again.
    StgClr = false;
    setShown(Tx_Cler, true);
    // The ad is due one second before the next stage loads.
    if (shwAd) schedule(&AppManager::ShowAnAd, 3.f);
    schedule(&AppManager::LdNxtStgN, 4.f);
    world().prepareScene(nxtStgNme.name);
}

// Each IsAct flag marks a timer already started. Picking up the same power again while it is set
// starts no second timer, so a repeat at 3 s still ends at 6 s.
void AppManager::timePowerUps() {
    if (SW_Mfre && !Mfre_IsAct) {
        Mfre_IsAct = true;
        schedule(&AppManager::TnOffSW, 6.f);
    }
    if (SW_Qfre && !Qfre_IsAct) {
        Qfre_IsAct = true;
        schedule(&AppManager::TnOffSW, 6.f);
    }
    if (SW_MB && !Mb_IsAct) {
        Mb_IsAct = true;
        schedule(&AppManager::TnOffSW, 6.f);
    }
}

// The camera rests while there is no craft, and also after the craft has touched the stop marker,
// which clears camCnFllw.
void AppManager::lateFrame() {
    auto* craft = player.get();
    auto* cam = thsCam.get();
    if (!craft || !cam || !camCnFllw) return;
    cam->setPosition(state::followPosition(craft->position(), cam->position()));
}

void AppManager::SpnChopper() {
    if (auto* marker = spnPos.get()) world().spawn(prf_Chopper, marker->position());
}

// Setting StgIsActve makes the on-screen climb, shot and bomb buttons respond. If no craft is
// found, player is emptied and the camera stays put.
void AppManager::FndPlyer() {
    StgIsActve = true;
    auto* craft = world().findWithTag(state::tags::PLAYER);
    player = craft ? craft->ref() : platform::ObjectRef{};
}

// The new craft starts where the old one died; the short delay lets it enter the world before
// player is pointed at it.
void AppManager::ReSpnChopper() {
    world().spawn(prf_reSpnChopper, ChopperDethPosi);
    schedule(&AppManager::FndPlyer, 0.01f);
}

// One switch-off serves all powers, so the first timer due ends them together: with one power
// taken at 0 s and another at 4 s, both end at 6 s. The second timer still fires at 10 s and
// clears whatever is on then.
void AppManager::TnOffSW() {
    SW_Mfre = Mfre_IsAct = false;
    SW_Shd = Shld_IsAct = false;
    SW_Qfre = Qfre_IsAct = false;
    SW_MB = Mb_IsAct = false;
}

// The icons show lives in reserve, one fewer than the count: 3 lives light two icons and the last
// life lights none. A count of 0 goes to gameOver instead.
void AppManager::ChekLfe() {
    auto icons = [this](bool first, bool second, bool third) {
        setShown(Lfe_0, first);
        setShown(Lfe_1, second);
        setShown(Lfe_2, third);
    };
    switch (STA_lfeCnt) {
        case 4: icons(true, true, true); break;
        case 3: icons(true, true, false); break;
        case 2: icons(true, false, false); break;
        case 1: icons(false, false, false); break;
        case 0: gameOver(); break;
        default: break;  // five lives and more have no row of icons
    }
}

void AppManager::gameOver() {
    state::Leaderboard_GoogleState::postScore = true;
    setText(GAMEOVERTEXT_presentScore, "Score : " + platform::padNumber(state::UI_TextManagerState::presScre, 3));
    setText(GAMEOVERTEXT_bestScore, "Best : " + platform::padNumber(services().prefs.get(state::TOP_SCORE), 6));
    setShown(GmeOvrObj, true);
    schedule(&AppManager::ShowAnAd, 2.f);
    // The run is over: its row is final before the panel asks for a name.
    run_board::report(services());
}

void AppManager::LdNxtStgN() { world().loadScene(nxtStgNme.name); }

// The purchase setting and readiness are checked when the delay ends, not when it was scheduled;
// an ad that is not ready is skipped without a retry.
void AppManager::ShowAnAd() {
    auto& ads = services().ads;
    if (services().prefs.get(state::ADS_REMOVED) == 0 && ads.isReady()) ads.show();
}

}  // namespace stage
