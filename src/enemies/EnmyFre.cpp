/*
 * Launches a shot once at start by pushing its body along the headings whose flags are set, scaled
 * by spd. Nothing steers it afterwards; it is removed on meeting a block.
 */
#include "enemies/EnmyFre.hpp"

#include <utility>

#include "platform/core/World.hpp"
#include "platform/physics/Body.hpp"
#include "state/Tags.hpp"

namespace enemies {

namespace tags = state::tags;

void EnmyFre::describe(platform::TypeBuilder<EnmyFre>& t) {
    using Self = EnmyFre;
    t.setting(RS_FIELD(spd))
        .setting(RS_FIELD(Fre_UL))
        .setting(RS_FIELD(Fre_UR))
        .setting(RS_FIELD(Fre_DL))
        .setting(RS_FIELD(Fre_DR))
        .setting(RS_FIELD(Fre_UP))
        .setting(RS_FIELD(Fre_L))
        .setting(RS_FIELD(Fre_Enemy4_UL))
        .setting(RS_FIELD(Fre_Enemy4_DL));
}

void EnmyFre::start() {
    auto* body = object().get<platform::Body>();
    // Without a body there is nothing to push, but the block contacts below still apply.
    if (!body) return;
    // The Enemy4 launches are flat here, unlike EnmyFre_New's.
    const std::pair<bool, platform::Vec2> launches[] = {
        {Fre_UL, {-2.f, 2.f}}, {Fre_UR, {2.f, 2.f}}, {Fre_DL, {-2.f, -2.f}},         {Fre_DR, {2.f, -2.f}},
        {Fre_UP, {0.f, 2.f}},  {Fre_L, {-2.f, 0.f}}, {Fre_Enemy4_DL, {-2.f, -0.5f}}, {Fre_Enemy4_UL, {-2.f, 0.5f}},
    };
    // The flags do not exclude each other: with spd 3, Fre_UL and Fre_UR together give two pushes,
    // (-6, 6) and (6, 6).
    for (const auto& [set, push] : launches)
        if (set) body->push(push * spd);
}

void EnmyFre::collisionEnter(platform::SceneObject& other) {
    if (other.tag() == tags::BLOCK) world().remove(object());
}

// Same rule as for solid contact, so a block removes the shot whether it meets it as a collider or
// a trigger.
void EnmyFre::triggerEnter(platform::SceneObject& other) {
    if (other.tag() == tags::BLOCK) world().remove(object());
}

}  // namespace enemies
