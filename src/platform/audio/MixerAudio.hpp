#pragma once
// Sound through SDL2_mixer at 44.1 kHz stereo, the rate and layout the synth
// writes, so nothing is resampled. Effects (assets/sounds/<name>.wav) are
// loaded once and kept, and play on mixer channels, panned; a looping sound
// is music (<name>.ogg, kept compressed in memory and decoded as it plays) on
// the mixer's one music stream. The mix is made in float and goes through a
// limiter, so a pile of explosions never clips. A handle names a channel (or
// the music) and the play on it, so a handle whose sound ended never touches
// the next sound there.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Limiter.hpp"
#include "platform/core/AudioOut.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class Assets;

class MixerAudio final : public AudioOut {
public:
    static constexpr int RATE = 44100;
    static constexpr int START_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 256;

    /// Opens the audio device; null when there is none (the caller then uses SilentAudio).
    static std::unique_ptr<MixerAudio> open(const Assets& assets, std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    uint32_t play(const SoundRef& sound, float volume, bool loop, float pan) override;
    void setVolume(uint32_t handle, float volume) override;
    void stop(uint32_t handle) override;
    bool isPlaying(uint32_t handle) const override;

private:
    explicit MixerAudio(const Assets& assets);
    void prepare(const SoundRef& sound) override;
    Mix_Chunk* chunk(const std::string& name);
    /// The file's bytes, read once; null when there is no such sound.
    const std::string* bytes(const std::string& name);
    uint32_t playMusic(const std::string& name, float volume);
    void stopMusic();
    /// A channel with nothing on it (more channels when all are busy), or -1.
    int freeChannel();
    /// The channel of a live handle, or -1.
    int channelOf(uint32_t handle) const;
    bool isMusic(uint32_t handle) const;
    uint32_t nextPlay();
    static void postMix(void* self, uint8_t* stream, int length);

    const Assets& assets_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, std::unique_ptr<std::string>> files_;  // null: missing
    std::vector<uint32_t> plays_;  // per channel: the play counter of its current sound
    Mix_Music* music_ = nullptr;
    uint32_t musicPlay_ = 0;
    uint32_t nextPlay_ = 1;
    Limiter limiter_{RATE};  // run on the audio thread only
};

}  // namespace platform
