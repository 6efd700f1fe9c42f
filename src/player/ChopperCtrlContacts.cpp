// The solid-contact craft's award table. It differs from the trigger craft's
// on purpose: no popups, its own explosions and points for every enemy kind.
#include <array>
#include <string_view>

#include "platform/core/World.hpp"
#include "player/Awards.hpp"
#include "player/ChopperCtrl.hpp"
#include "player/HazardTags.hpp"
#include "state/Tags.hpp"

namespace player {

namespace tags = state::tags;

namespace {

using Explosion = platform::PrefabRef ChopperCtrl::*;

// One pick-up: the shared flag it switches on, and the craft's prefab field to spawn. The field is
// a member pointer, so the prefab is read from the craft that made the contact.
struct PowerUp {
    std::string_view tag;
    bool* power;
    Explosion explosion;
};
const std::array<PowerUp, 4> POWER_UPS{{
    {tags::SW_MFRE, &state::AppManagerState::SW_Mfre, &ChopperCtrl::Explo_Enemy5},
    {tags::SW_QFRE, &state::AppManagerState::SW_Qfre, &ChopperCtrl::Explo_Enemy2},
    {tags::SW_SHLD, &state::AppManagerState::SW_Shd, &ChopperCtrl::Explo_Bons},
    {tags::SW_MB, &state::AppManagerState::SW_MB, &ChopperCtrl::Explo_Enemy1},
}};

}  // namespace

// Hazards are handled first, then the two pick-up tables. A pick-up's explosion appears where the
// item was, and the item is then removed; a tag in none of them has no effect.
void ChopperCtrl::collisionEnter(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    if (isHazardTag(tag)) hitHazard(other);

    for (const BonusItem& item : BONUS_ITEMS) {
        if (tag != item.tag) continue;
        award(item.points);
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

// Enemy explosions appear at the craft, not at the enemy. Score, meter and removal come before the
// shield check, so a shielded craft still earns points and clears what it hit.
void ChopperCtrl::hitHazard(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    state::CtrlButtonsState::restBttns = true;
    // Walls stay in the level; other hazards vanish on contact.
    if (tag != tags::BLOCK) world().remove(other);
    if (tag == tags::ENEMY0 || tag == tags::TURET) {
        spawnAt(Explo_Enemy0, object());
        state::UI_TextManagerState::presScre += 1;
        // Both kinds add 1 to the score, but the meter gains 1 for ENEMY0 and 10 for TURET, so
        // award, which pays the same to both, does not fit here.
        fillMeter(tag == tags::ENEMY0 ? 1 : 10);
    }
    if (tag == tags::ENEMY1) {
        spawnAt(Explo_Enemy1, object());
        // Feeds the meter only; the score is left alone.
        fillMeter(1);
    }
    if (tag == tags::ENEMY2) {
        spawnAt(Explo_Enemy2, object());
        award(3);
    }
    if (tag == tags::ENEMY3) {
        spawnAt(Explo_Enemy3, object());
        award(5);
    }
    if (tag == tags::ENEMY4) {
        spawnAt(Explo_Enemy4, object());
        award(2);
    }
    // Needed for the branch above that adds to the score directly, without award's redraw request.
    state::UI_TextManagerState::chckScreDisplay = true;
    // A solid wall only kills an unshielded craft: there is no wall block here.
    if (!state::AppManagerState::Shld_IsAct) deathSequence();
}

void ChopperCtrl::triggerEnter(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    // Unlike the trigger craft, the gravity scale keeps the last input's value.
    if (tag == tags::GOAL_COLL) approachGoal(false);
    if (tag == tags::STOP_CAM_FOLLOW) state::AppManagerState::camCnFllw = false;
    // A trigger wall ends the life without looking at Shld_IsAct, unlike a solid one.
    if (tag == tags::BLOCK) deathSequence();
}

}  // namespace player
