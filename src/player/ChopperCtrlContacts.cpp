// The solid-contact craft's award table. It differs from the trigger craft's
// on purpose: no popups, its own explosions and points for every enemy kind.
#include <array>
#include <string_view>

#include "platform/World.hpp"
#include "player/Awards.hpp"
#include "player/ChopperCtrl.hpp"
#include "player/HazardTags.hpp"

namespace player {

namespace {

using Explosion = platform::PrefabRef ChopperCtrl::*;

struct PowerUp {
    std::string_view tag;
    bool* power;
    Explosion explosion;
};
const std::array<PowerUp, 4> POWER_UPS{{
    {"SW_MFre", &state::AppManagerState::SW_Mfre, &ChopperCtrl::Explo_Enemy5},
    {"SW_QFre", &state::AppManagerState::SW_Qfre, &ChopperCtrl::Explo_Enemy2},
    {"SW_Shld", &state::AppManagerState::SW_Shd, &ChopperCtrl::Explo_Bons},
    {"SW_MB", &state::AppManagerState::SW_MB, &ChopperCtrl::Explo_Enemy1},
}};

struct BonusItem {
    std::string_view tag;
    int32_t points;
};
constexpr std::array<BonusItem, 5> BONUS_ITEMS{{
    {"Bnspt_5", 5}, {"Bnspt_10", 10}, {"Bnspt_20", 20}, {"Bnspt_30", 30}, {"Bnspt_50", 50},
}};

}  // namespace

void ChopperCtrl::collisionEnter(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    if (isHazardTag(tag)) hitHazard(other);

    for (const BonusItem& item : BONUS_ITEMS) {
        if (tag != item.tag) continue;
        award(item.points);
        state::UI_TextManagerState::chckScreDisplay = true;
        spawnAt(Explo_Bons, other);
        world().remove(other);
    }

    for (const PowerUp& p : POWER_UPS) {
        if (tag != p.tag) continue;
        *p.power = true;
        spawnAt(this->*p.explosion, other);
        world().remove(other);
    }
}

void ChopperCtrl::hitHazard(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    state::CtrlButtonsState::restBttns = true;
    if (tag != "Block") world().remove(other);
    if (tag == "Enemy0" || tag == "Turet") {
        spawnAt(Explo_Enemy0, object());
        state::UI_TextManagerState::presScre += 1;
        fillMeter(tag == "Enemy0" ? 1 : 10);
    }
    if (tag == "Enemy1") {
        spawnAt(Explo_Enemy1, object());
        fillMeter(1);
    }
    if (tag == "Enemy2") {
        spawnAt(Explo_Enemy2, object());
        award(3);
    }
    if (tag == "Enemy3") {
        spawnAt(Explo_Enemy3, object());
        award(5);
    }
    if (tag == "Enemy4") {
        spawnAt(Explo_Enemy4, object());
        award(2);
    }
    state::UI_TextManagerState::chckScreDisplay = true;
    // A solid wall only kills an unshielded craft: there is no wall block here.
    if (!state::AppManagerState::Shld_IsAct) deathSequence();
}

void ChopperCtrl::triggerEnter(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    // Unlike the trigger craft, the gravity scale keeps the last input's value.
    if (tag == "GoalColl") approachGoal(false);
    if (tag == "StopCamFollow") state::AppManagerState::camCnFllw = false;
    if (tag == "Block") deathSequence();
}

}  // namespace player
