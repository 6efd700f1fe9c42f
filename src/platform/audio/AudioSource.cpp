/*
 * Turns a component's settings into one sound on the audio output and tracks it by handle. play()
 * replaces whatever the source had running, and frame() reapplies the volume when the player's
 * settings change and removes finished one-shot objects. handle_ is 0 when the output started
 * nothing, while asked_ remembers the request.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioListener.hpp"
#include "platform/core/Journal.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/PlayerSettings.hpp"

namespace platform {

float AudioSource::heardVolume() const {
    // Looping sources are music; one-shots are effects.
    const PlayerSettings& s = services().settings;
    int share = s.value(loop ? Choice::MusicVolume : Choice::SfxVolume);
    // With volume_ 0.5 and a share of 40, the output gets 0.2.
    return volume_ * static_cast<float>(share) / 100.f;
}

float AudioSource::pan() const {
    if (loop || !positional) return 0.f;
    const std::optional<AudioListener::Ear> ear = services().listener.ear(world());
    if (!ear) return 0.f;
    // An ear at 10 with half width 8 and an object at 14 give 0.5, so a pan of 0.3.
    const float across = (object().position().x - ear->x) / ear->halfWidth;
    return std::clamp(across, -1.f, 1.f) * PAN_LIMIT;
}

void AudioSource::play() {
    stop();
    settingsSeen_ = services().settings.changes();
    const float heardPan = pan();
    handle_ = services().audio.play(clip, heardVolume(), loop, heardPan);
    asked_ = true;
    const SceneObject& o = object();
    // Logs volume_ without the player's share, so that preference leaves the entry unchanged.
    services().journal.sound(clip.name, o.fileId().empty() ? o.name() : o.fileId(), volume_, heardPan);
}

void AudioSource::stop() {
    if (handle_) services().audio.stop(handle_);
    handle_ = 0;
    asked_ = false;
}

bool AudioSource::isPlaying() const { return handle_ && services().audio.isPlaying(handle_); }

bool AudioSource::playing() const { return asked_ && (!handle_ || isPlaying()); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (handle_) services().audio.setVolume(handle_, heardVolume());
}

void AudioSource::start() {
    if (playOnSpawn) play();
}

void AudioSource::frame() {
    // A volume the player moves is heard at once, also on the music playing now.
    if (handle_ && settingsSeen_ != services().settings.changes()) {
        settingsSeen_ = services().settings.changes();
        services().audio.setVolume(handle_, heardVolume());
    }
    // Handle 0 counts as ended here, so a silent output doesn't keep the object around.
    if (removeWhenDone && !loop && playOnSpawn && !isPlaying()) world().remove(object());
}

void AudioSource::onDestroy() { stop(); }

}  // namespace platform
