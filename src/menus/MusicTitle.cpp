/*
 * Keeps the stored music choice, the volume of the running music and the title's switch in step.
 * Shortly after start, lookMusic finds the music by tag and applies the stored choice to both
 * volume and switch; later, switched flips the choice and sets the volume to match.
 */
#include "menus/MusicTitle.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Prefs.hpp"
#include "state/PrefKeys.hpp"
#include "state/Tags.hpp"

namespace menus {

namespace {
constexpr float MUSIC_ON_VOLUME = 0.47f;
constexpr int32_t MUSIC_ON = 0;
constexpr int32_t MUSIC_MUTED = 1;
}  // namespace

void MusicTitle::describe(platform::TypeBuilder<MusicTitle>& t) {
    using Self = MusicTitle;
    t.setting(RS_FIELD(thisSwi))
        .setting(RS_FIELD(thisMus))
        .op(RS_OP(switched))
        .op(RS_OP(userCouldChange))
        .op(RS_OP(lookMusic))
        .shows(RS_FIELD(couldAdjustVal));
}

// The switch is set by code at 0.02 s; its change call must not count as the
// player's, so the player's changes only take effect from 0.11 s on.
void MusicTitle::start() {
    schedule(&MusicTitle::userCouldChange, 0.11f);
    schedule(&MusicTitle::lookMusic, 0.02f);
}

void MusicTitle::userCouldChange() { couldAdjustVal = true; }

// With no tagged music the reference is emptied and setVolume does nothing, yet the switch is
// still set from the stored choice.
void MusicTitle::lookMusic() {
    platform::SceneObject* music = world().findWithTag(state::tags::GAME_MUSIC);
    thisMus = music ? music->ref() : platform::ObjectRef{};
    int32_t status = services().prefs.get(state::MUS_STATUS);
    // A stored value other than 0 or 1 leaves volume and switch as they are; switched ignores it
    // as well.
    if (status != MUSIC_ON && status != MUSIC_MUTED) return;
    setVolume(status == MUSIC_ON ? MUSIC_ON_VOLUME : 0.f);
    if (platform::Slider* slider = thisSwi.get()) slider->setValue(status == MUSIC_ON ? 1.f : 0.f);
}

// Works from the stored status, not the slider: 0 becomes 1 with volume 0, and 1 becomes 0 with
// volume 0.47.
void MusicTitle::switched() {
    if (!couldAdjustVal) return;
    platform::Prefs& prefs = services().prefs;
    int32_t status = prefs.get(state::MUS_STATUS);
    if (status == MUSIC_ON) {
        prefs.set(state::MUS_STATUS, MUSIC_MUTED);
        setVolume(0.f);
    } else if (status == MUSIC_MUTED) {
        prefs.set(state::MUS_STATUS, MUSIC_ON);
        setVolume(MUSIC_ON_VOLUME);
    }
}

void MusicTitle::setVolume(float volume) const {
    if (platform::SceneObject* music = thisMus.get())
        if (auto* source = music->get<platform::AudioSource>()) source->setVolume(volume);
}

}  // namespace menus
