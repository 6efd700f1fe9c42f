/*
 * Spawns a puff at the object's position each time a randomly drawn interval runs out, then leaves
 * its fade to the tweens and its removal to the world. No list of puffs is kept; thisTrailObject
 * names just the latest one.
 */
#include "effects/TrailEffect.hpp"

#include "platform/core/FrameClock.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/tweens/Tweens.hpp"

namespace effects {

void TrailEffect::describe(platform::TypeBuilder<TrailEffect>& t) {
    using Self = TrailEffect;
    t.setting(RS_FIELD(Prf_TrailObject))
        .setting(RS_FIELD(color0))
        .setting(RS_FIELD(color1))
        .setting(RS_FIELD(color2))
        .setting(RS_FIELD(minSpnTme))
        .setting(RS_FIELD(maxSpnTme))
        .op(RS_OP(SpnTrl))
        .shows(RS_FIELD(spnTmr))
        .shows(RS_FIELD(nxtSpn))
        .shows(RS_FIELD(thisTrailObject))
        .shows(RS_FIELD(randomInitialOpaqueAmount))
        .shows(RS_FIELD(fadeTime))
        .shows(RS_FIELD(thisColor))
        .shows(RS_FIELD(randomColorSelector));
}

// Drawn here so that the first puff also waits for an interval from the set range.
void TrailEffect::start() { nxtSpn = services().random.range(minSpnTme, maxSpnTme); }

void TrailEffect::frame() {
    spnTmr += time().delta();
    if (!(spnTmr > nxtSpn)) return;
    // Restarting from zero drops the overshoot, so a long frame yields one puff and not a burst of
    // late ones.
    spnTmr = 0.f;
    nxtSpn = services().random.range(minSpnTme, maxSpnTme);
    SpnTrl();
}

void TrailEffect::SpnTrl() {
    platform::SceneObject* puff = world().spawn(Prf_TrailObject, object().position());
    if (!puff) return;
    thisTrailObject = puff->ref();
    platform::Random& random = services().random;

    randomInitialOpaqueAmount = random.range(0.05f, 0.07f);
    tweens().fadeTo(*puff, randomInitialOpaqueAmount, {.ease = platform::Ease::Linear});
    fadeTime = random.range(0.1f, 0.25f);
    tweens().fadeTo(*puff, 0.f, {.time = fadeTime, .ease = platform::Ease::Linear});

    randomColorSelector = random.range(0, 3);
    // The whole-number draw leaves out its upper end, so 0, 1 or 2 indexes this table; a fourth
    // tint needs the range widened too.
    const platform::Color tints[] = {color0, color1, color2};
    thisColor = tints[randomColorSelector];
    // Just past the fade, so the puff never pops back to full alpha.
    world().remove(*puff, fadeTime + 0.001f);
    if (auto* view = puff->get<platform::SpriteView>()) view->color = thisColor;
}

}  // namespace effects
