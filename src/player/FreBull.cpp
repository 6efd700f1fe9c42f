#include "player/FreBull.hpp"

#include <array>
#include <string_view>

#include "platform/core/World.hpp"
#include "player/Awards.hpp"
#include "state/Tags.hpp"

namespace player {

namespace tags = state::tags;

namespace {

using Prefab = platform::PrefabRef FreBull::*;

/// A target that pays points: score, redraw, popup, meter, explosion.
struct Target {
    std::string_view tag;
    int32_t points;
    Prefab popup;
    Prefab explosion;
};
// An "Enemy2" pays 3 while showing the 5-point popup: the table pays it so, it
// is no slip. A bonus item pays what it pays the craft.
constexpr std::array<Target, 9> TARGETS{{
    {tags::TURET, 10, &FreBull::Txt_10, &FreBull::Explo_EnmyS},
    {tags::ENEMY0, 1, &FreBull::Txt_1, &FreBull::Explo_EnmyS},
    {tags::ENEMY1, 3, &FreBull::Txt_3, &FreBull::Explo_EnmyS},
    {tags::ENEMY2, 3, &FreBull::Txt_5, &FreBull::Explo_EnmyB},
    {tags::BNSPT_5, bonusPoints(tags::BNSPT_5), &FreBull::Txt_5, &FreBull::Explo_EnmyB},
    {tags::BNSPT_10, bonusPoints(tags::BNSPT_10), &FreBull::Txt_10, &FreBull::Explo_EnmyB},
    {tags::BNSPT_20, bonusPoints(tags::BNSPT_20), &FreBull::Txt_20, &FreBull::Explo_EnmyB},
    {tags::BNSPT_30, bonusPoints(tags::BNSPT_30), &FreBull::Txt_30, &FreBull::Explo_EnmyB},
    {tags::BNSPT_50, bonusPoints(tags::BNSPT_50), &FreBull::Txt_50, &FreBull::Explo_EnmyB},
}};

struct PowerUp {
    std::string_view tag;
    bool* power;
    Prefab popup;
};
const std::array<PowerUp, 4> POWER_UPS{{
    {tags::SW_MFRE, &state::AppManagerState::SW_Mfre, &FreBull::Txt_MF},
    {tags::SW_QFRE, &state::AppManagerState::SW_Qfre, &FreBull::Txt_QF},
    {tags::SW_SHLD, &state::AppManagerState::SW_Shd, &FreBull::Txt_SH},
    {tags::SW_MB, &state::AppManagerState::SW_MB, &FreBull::Txt_UF},
}};

}  // namespace

void FreBull::describe(platform::TypeBuilder<FreBull>& t) {
    using Self = FreBull;
    t.setting(RS_FIELD(Explo_EnmyS))
        .setting(RS_FIELD(Explo_EnmyB))
        .setting(RS_FIELD(Explo_EnemyFreHit))
        .setting(RS_FIELD(freFce))
        .setting(RS_FIELD(isBmb))
        .setting(RS_FIELD(isNmlFre))
        .setting(RS_FIELD(isMF_up))
        .setting(RS_FIELD(isMF_down))
        .setting(RS_FIELD(isMB_Left))
        .setting(RS_FIELD(isMB_Right))
        .setting(RS_FIELD(Txt_1))
        .setting(RS_FIELD(Txt_3))
        .setting(RS_FIELD(Txt_5))
        .setting(RS_FIELD(Txt_10))
        .setting(RS_FIELD(Txt_20))
        .setting(RS_FIELD(Txt_30))
        .setting(RS_FIELD(Txt_50))
        .setting(RS_FIELD(Txt_UF))
        .setting(RS_FIELD(Txt_QF))
        .setting(RS_FIELD(Txt_MF))
        .setting(RS_FIELD(Txt_SH))
        .shows(RS_FIELD(rigBdy));
}

void FreBull::start() {
    rigBdy.object = object().ref();
    // Flags add up: the last heading stays and the pushes sum.
    if (isNmlFre) launch(270.f, {2.f, 0.f});
    if (isMF_down) launch(240.f, {2.f, -0.5f});
    if (isMF_up) launch(300.f, {2.f, 0.5f});
}

void FreBull::launch(float zDegrees, platform::Vec2 push) {
    object().setRotation({0.f, 0.f, zDegrees});
    if (auto* b = rigBdy.get()) b->push(push * freFce);
}

void FreBull::lateFrame() {
    if (isBmb) setVelocity(platform::Vec2{4.f, -4.f} * 0.5f);
    if (isMB_Left) setVelocity(platform::Vec2{3.f, -4.f} * 0.5f);
    if (isMB_Right) setVelocity(platform::Vec2{5.f, -4.f} * 0.5f);
}

void FreBull::setVelocity(platform::Vec2 v) {
    if (auto* b = rigBdy.get()) b->setVelocity(v);
}

void FreBull::triggerEnter(platform::SceneObject& other) {
    // Any meeting at all lets the craft drop its next bomb.
    state::NewChop_CtrlState::cnDrpBomb = true;
    // A removed object stays in the world to the end of the frame, so one step
    // can bring a target already taken by another shot: it pays once. A shot
    // that meets two enemies in one step takes both.
    if (other.removed()) return;
    const std::string& tag = other.tag();

    if (tag == tags::ENEMY_FRE) {
        spawnAt(Explo_EnemyFreHit, other);
        world().remove(other);
        world().remove(object());
    }
    if (tag == tags::BLOCK) {
        spawnAt(Explo_EnemyFreHit, object());
        world().remove(object());
    }
    for (const Target& t : TARGETS) {
        if (tag != t.tag) continue;
        award(t.points);
        spawnAt(this->*t.popup, other);
        spawnAt(this->*t.explosion, other);
        world().remove(other);
        world().remove(object());
    }
    for (const PowerUp& p : POWER_UPS) {
        if (tag != p.tag) continue;
        *p.power = true;
        spawnAt(this->*p.popup, other);
        spawnAt(Explo_EnmyB, other);
        world().remove(other);
        world().remove(object());
    }
}

void FreBull::spawnAt(const platform::PrefabRef& prefab, const platform::SceneObject& where) {
    world().spawn(prefab, where.position());
}

}  // namespace player
