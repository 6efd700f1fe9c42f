/*
 * Swaps the running music object for this scene's own in two steps: start removes the tagged one,
 * and newTrack, a moment later, spawns the replacement. With changTrack clear, start does neither.
 */
#include "menus/StageMusic.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Prefs.hpp"
#include "state/PrefKeys.hpp"
#include "state/Tags.hpp"

namespace menus {

void StageMusic::describe(platform::TypeBuilder<StageMusic>& t) {
    using Self = StageMusic;
    t.setting(RS_FIELD(changTrack)).setting(RS_FIELD(plyWhMusic)).op(RS_OP(newTrack)).shows(RS_FIELD(thisMusic));
}

void StageMusic::start() {
    if (!changTrack) return;
    platform::SceneObject* playing = world().findWithTag(state::tags::GAME_MUSIC);
    thisMusic = playing ? playing->ref() : platform::ObjectRef{};
    if (playing) world().remove(*playing);
    // Later than the removal, so the old piece is gone before the new one starts.
    schedule(&StageMusic::newTrack, 0.01f);
}

void StageMusic::newTrack() {
    platform::SceneObject* music = world().spawnInPlace(plyWhMusic);
    thisMusic = music ? music->ref() : platform::ObjectRef{};
    if (!music) return;
    if (services().prefs.get(state::MUS_STATUS) == 1)
        if (auto* source = music->get<platform::AudioSource>()) source->setVolume(0.f);
    // The spawned object must bring the GAME_MUSIC tag itself, as newTrack does not set it;
    // without it a later start could not find and replace this music.
    music->setPersistent(true);
}

}  // namespace menus
