/*
 * Keeps at most one sound per source: play() stops the previous one, and the handle it gets back
 * serves later stop, volume and state calls.
 */
#include "platform/AudioSource.hpp"

#include <algorithm>

#include "platform/Journal.hpp"
#include "platform/Services.hpp"
#include "platform/World.hpp"

namespace platform {

void AudioSource::play() {
    stop();
    handle_ = services().audio.play(clip, volume_, loop);
    asked_ = true;
    const SceneObject& o = object();
    services().journal.sound(clip.name, o.fileId().empty() ? o.name() : o.fileId(), volume_);
}

void AudioSource::stop() {
    if (handle_) services().audio.stop(handle_);
    handle_ = 0;
    asked_ = false;
}

bool AudioSource::isPlaying() const { return handle_ && services().audio.isPlaying(handle_); }

// A play that got handle 0 still counts here until stop(), while isPlaying() says false.
bool AudioSource::playing() const { return asked_ && (!handle_ || isPlaying()); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (handle_) services().audio.setVolume(handle_, volume_);
}

void AudioSource::start() {
    if (playOnSpawn) play();
}

// Handle 0 counts as done, so such an object is removed without waiting.
void AudioSource::frame() {
    if (removeWhenDone && !loop && playOnSpawn && !isPlaying()) world().remove(object());
}

void AudioSource::onDestroy() { stop(); }

}  // namespace platform
