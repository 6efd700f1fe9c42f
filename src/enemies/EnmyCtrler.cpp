/*
 * Keeps a current heading in curVect and writes it to the body as velocity in every late frame.
 * The heading is replaced from two sides: by a random draw when the timer runs out, and by a fence
 * on collision. The frame code reads the body's actual velocity to choose the left or right
 * picture.
 */
#include "enemies/EnmyCtrler.hpp"

#include <array>
#include <string_view>

#include "platform/core/FrameClock.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/render/SpriteView.hpp"
#include "state/Tags.hpp"

namespace enemies {

namespace tags = state::tags;

namespace {

// Headings are deliberately not normalised: diagonals move faster.
constexpr std::array<platform::Vec2, 8> HEADINGS{
    {{-2, 0}, {2, 0}, {0, 2}, {0, -2}, {-2, -1}, {2, 1}, {-2, 1}, {2, -1}}};

// A fence sends the enemy back inwards (side fences) or away from or along it (top and bottom).
struct FenceTurn {
    std::string_view tag;
    // Number of leading entries in headings that may be drawn. The side fences fill 3 of the 4
    // slots; the last stays (0, 0), which would stop the enemy.
    int32_t choices;
    std::array<platform::Vec2, 4> headings;
};
constexpr std::array<FenceTurn, 4> FENCES{{
    {tags::ENEMY_ZONE_LEFT, 3, {{{2, 1}, {2, 0}, {2, -1}}}},
    {tags::ENEMY_ZONE_RIGHT, 3, {{{-2, 1}, {-2, 0}, {-2, -1}}}},
    {tags::ENEMY_ZONE_TOP, 4, {{{2, -1}, {-2, -1}, {-2, 0}, {2, 0}}}},
    {tags::ENEMY_ZONE_BOTTOM, 4, {{{2, 1}, {-2, 1}, {-2, 0}, {2, 0}}}},
}};

}  // namespace

void EnmyCtrler::describe(platform::TypeBuilder<EnmyCtrler>& t) {
    using Self = EnmyCtrler;
    t.setting(RS_FIELD(Enemy_L))
        .setting(RS_FIELD(Enemy_R))
        .setting(RS_FIELD(spd))
        .shows(RS_FIELD(rb))
        .shows(RS_FIELD(cgeDircTmr))
        .shows(RS_FIELD(nxtCgeDirc))
        .shows(RS_FIELD(rndMvement))
        .shows(RS_FIELD(curVect));
}

void EnmyCtrler::start() {
    rb.object = object().ref();
    Mvement();
    // Whole seconds from 2 to 7, since the upper end is left out.
    nxtCgeDirc = static_cast<float>(services().random.range(2, 8));
}

void EnmyCtrler::Mvement() {
    // The bound must match the size of HEADINGS: 0 to 7 for its eight entries.
    rndMvement = services().random.range(0, 8);
    curVect = HEADINGS[static_cast<std::size_t>(rndMvement)];
}

void EnmyCtrler::frame() {
    platform::Body* body = rb.get();
    auto* view = object().get<platform::SpriteView>();
    if (body && view) {
        // A vertical heading (x exactly 0) keeps the picture it had.
        float vx = body->velocity().x;
        if (vx < 0.f && view->sprite != Enemy_L) view->sprite = Enemy_L;
        if (vx > 0.f && view->sprite != Enemy_R) view->sprite = Enemy_R;
    }
    cgeDircTmr += time().delta();
    if (cgeDircTmr > nxtCgeDirc) {
        cgeDircTmr = 0.f;
        nxtCgeDirc = static_cast<float>(services().random.range(2, 8));
        Mvement();
    }
}

void EnmyCtrler::lateFrame() {
    // Overwrites whatever the collision did to the velocity, so a bounce never lasts; only a
    // change of curVect steers the enemy.
    if (auto* body = rb.get()) body->setVelocity(curVect * spd);
}

void EnmyCtrler::collisionEnter(platform::SceneObject& other) {
    for (const FenceTurn& fence : FENCES) {
        if (other.tag() != fence.tag) continue;
        // Here the draw indexes the fence's own headings, not HEADINGS: 1 at the left fence means
        // (2, 0), straight right. The turn timer is not reset, so a random turn may follow soon.
        rndMvement = services().random.range(0, fence.choices);
        curVect = fence.headings[static_cast<std::size_t>(rndMvement)];
        return;
    }
}

}  // namespace enemies
