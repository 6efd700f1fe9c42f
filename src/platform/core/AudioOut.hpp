#pragma once
#include <cstdint>

#include "platform/core/AssetRefs.hpp"

namespace platform {

/// Sound output. Handles are 0 when nothing plays (no device, unknown sound).
class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// Starts a sound; volume 0..1, pan from -1 (left) to 1 (right). A looping
    /// sound is music: one plays at a time, and a new one replaces it.
    virtual uint32_t play(const SoundRef& sound, float volume, bool loop, float pan) = 0;
    /// Acts on a playing sound at once.
    virtual void setVolume(uint32_t handle, float volume) = 0;
    virtual void stop(uint32_t handle) = 0;
    virtual bool isPlaying(uint32_t handle) const = 0;
    /// Reads a sound ahead of its first play; scene loads call it, so playing
    /// never waits on a file.
    virtual void prepare(const SoundRef& sound) { (void)sound; }
};

/// Plays nothing: headless runs and machines without an audio device.
class SilentAudio final : public AudioOut {
public:
    uint32_t play(const SoundRef&, float, bool, float) override { return 0; }
    void setVolume(uint32_t, float) override {}
    void stop(uint32_t) override {}
    bool isPlaying(uint32_t) const override { return false; }
};

}  // namespace platform
