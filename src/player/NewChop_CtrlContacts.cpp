// The craft's trigger contacts. Each block tests the tag by itself, so a wall
// meets both the hazard block and the wall block at the end.
#include <array>
#include <string_view>

#include "platform/core/World.hpp"
#include "player/Awards.hpp"
#include "player/HazardTags.hpp"
#include "player/NewChop_Ctrl.hpp"
#include "state/Tags.hpp"

namespace player {

namespace tags = state::tags;

namespace {

using Popup = platform::PrefabRef NewChop_Ctrl::*;

// The points each bonus item pays are in BONUS_ITEMS; this says how they show.
struct BonusPopup {
    std::string_view tag;
    Popup popup;
};
constexpr std::array<BonusPopup, BONUS_ITEMS.size()> BONUS_POPUPS{{
    {tags::BNSPT_5, &NewChop_Ctrl::Txt_5},
    {tags::BNSPT_10, &NewChop_Ctrl::Txt_10},
    {tags::BNSPT_20, &NewChop_Ctrl::Txt_20},
    {tags::BNSPT_30, &NewChop_Ctrl::Txt_30},
    {tags::BNSPT_50, &NewChop_Ctrl::Txt_50},
}};

struct PowerUp {
    std::string_view tag;
    bool* power;
    Popup popup;
};
// Each row points at the shared flag its pick-up raises. SW_Shield consumes SW_Shd, while
// AppManager::timePowerUps starts the timers of the other three.
const std::array<PowerUp, 4> POWER_UPS{{
    {tags::SW_MFRE, &state::AppManagerState::SW_Mfre, &NewChop_Ctrl::Txt_MF},
    {tags::SW_QFRE, &state::AppManagerState::SW_Qfre, &NewChop_Ctrl::Txt_QF},
    {tags::SW_SHLD, &state::AppManagerState::SW_Shd, &NewChop_Ctrl::Txt_SH},
    {tags::SW_MB, &state::AppManagerState::SW_MB, &NewChop_Ctrl::Txt_UF},
}};

}  // namespace

void NewChop_Ctrl::triggerEnter(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    if (isHazardTag(tag)) hitHazard(other);

    for (const BonusPopup& item : BONUS_POPUPS) {
        if (tag != item.tag) continue;
        spawnAt(Explo_BnsHt, other);
        award(bonusPoints(item.tag));
        spawnAt(this->*item.popup, other);
        world().remove(other);
    }

    for (const PowerUp& p : POWER_UPS) {
        if (tag != p.tag) continue;
        *p.power = true;
        spawnAt(Explo_BnsHt, other);
        spawnAt(this->*p.popup, other);
        world().remove(other);
    }

    if (tag == tags::GOAL_COLL) approachGoal(true);
    if (tag == tags::STOP_CAM_FOLLOW) state::AppManagerState::camCnFllw = false;
    // A wall kills through the shield too; unshielded, this is the second death sequence.
    if (tag == tags::BLOCK) deathSequence();
}

// Handles the effects of one hazard contact, then lets the shield decide whether the craft dies.
// The rewards come before that test, so a fatal collision pays as well.
void NewChop_Ctrl::hitHazard(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    // CtrlButtons::frame sees this flag and drops held climb, dive, shot and bomb requests.
    state::CtrlButtonsState::restBttns = true;
    // Walls stay in the stage. A removed object remains in the world until the end of the frame,
    // so its tag and position still serve the branches below.
    if (tag != tags::BLOCK) world().remove(other);
    spawnAt(Explo_EnmyHt, object());
    if (tag == tags::ENEMY0 || tag == tags::TURET) {
        spawnAt(Explo_EnmyHt, object());
        state::UI_TextManagerState::presScre += 1;
        // With 4 lives an "Enemy0" gives its score point but no popup or meter fill; with 3 it
        // gives all of them.
        if (tag == tags::ENEMY0 && state::AppManagerState::STA_lfeCnt <= 3) {
            spawnAt(Txt_1, other);
            fillMeter(1);
        }
        if (tag == tags::TURET) {
            spawnAt(Explo_EnmyHt, other);
            spawnAt(Txt_10, other);
            fillMeter(10);
        }
    }
    if (tag == tags::ENEMY1) {
        spawnAt(Txt_3, other);
        fillMeter(3);
    }
    if (tag == tags::ENEMY2) {
        spawnAt(Txt_5, other);
        award(5);
    }
    state::UI_TextManagerState::chckScreDisplay = true;
    if (!state::AppManagerState::Shld_IsAct) deathSequence();
}

}  // namespace player
