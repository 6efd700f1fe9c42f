#pragma once
// Sound through SDL2_mixer: assets/sounds/<name>.wav, loaded once and kept;
// one-shots and loops on mixer channels. A handle names a channel and the
// play on it, so a handle whose sound ended never touches the next sound there.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/AudioOut.hpp"

struct Mix_Chunk;

namespace platform {

class Assets;

class MixerAudio final : public AudioOut {
public:
    static constexpr int START_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 256;

    /// Opens the audio device; null when there is none (the caller then uses SilentAudio).
    static std::unique_ptr<MixerAudio> open(const Assets& assets, std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    uint32_t play(const SoundRef& sound, float volume, bool loop) override;
    void setVolume(uint32_t handle, float volume) override;
    void stop(uint32_t handle) override;
    bool isPlaying(uint32_t handle) const override;

private:
    explicit MixerAudio(const Assets& assets);
    void prepare(const SoundRef& sound) override { chunk(sound.name); }
    Mix_Chunk* chunk(const std::string& name);
    /// The channel of a live handle, or -1.
    int channelOf(uint32_t handle) const;

    const Assets& assets_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<uint32_t> plays_;  // per channel: the play counter of its current sound
    uint32_t nextPlay_ = 1;
};

}  // namespace platform
