#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"

namespace platform {

void AudioSource::play() {
    stop();
    handle_ = services().audio.play(clip, volume_, loop);
}

void AudioSource::stop() {
    if (handle_) services().audio.stop(handle_);
    handle_ = 0;
}

bool AudioSource::isPlaying() const { return handle_ && services().audio.isPlaying(handle_); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (handle_) services().audio.setVolume(handle_, volume_);
}

void AudioSource::start() {
    if (playOnSpawn) play();
}

void AudioSource::frame() {
    if (removeWhenDone && !loop && playOnSpawn && !isPlaying()) world().remove(object());
}

void AudioSource::onDestroy() { stop(); }

}  // namespace platform
