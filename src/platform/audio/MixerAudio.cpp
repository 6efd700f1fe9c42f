#include "platform/audio/MixerAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/scene/Assets.hpp"

namespace platform {

// handle = play counter (upper 24 bits) | channel (lower 8 bits)
static constexpr uint32_t CHANNEL_BITS = 8;
static constexpr uint32_t CHANNEL_MASK = (1u << CHANNEL_BITS) - 1;

static int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

namespace {

// While SDL tries the sound drivers, ALSA and the others print their own error
// lines on stderr; without a device the game says so once, in its own words.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(const Assets& assets, std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(START_CHANNELS);
    return std::unique_ptr<MixerAudio>(new MixerAudio(assets));
}

MixerAudio::MixerAudio(const Assets& assets) : assets_(assets), plays_(START_CHANNELS, 0) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // Decoded from the bytes whose header passed the limits, never the file again.
    const WavFile* wav = assets_.sound(name);
    std::string why = !wav ? "no sounds/<name>.wav" : !wav->ok() ? assets_.display(wav->path) + " " + wav->problem : "";
    if (wav && wav->ok()) {
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav->bytes.data(), static_cast<int>(wav->bytes.size())), 1);
        if (!c) why = assets_.display(wav->path) + ": " + Mix_GetError();
    }
    if (!c) std::fprintf(stderr, "sound \"%s\": %s\n", name.c_str(), why.c_str());
    chunks_[name] = c;
    return c;
}

uint32_t MixerAudio::play(const SoundRef& sound, float volume, bool loop) {
    if (sound.empty()) return 0;
    Mix_Chunk* c = chunk(sound.name);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 && plays_.size() < MAX_CHANNELS) {
        // Busy moment: more channels rather than a lost sound.
        plays_.resize(std::min<std::size_t>(plays_.size() * 2, MAX_CHANNELS), 0);
        Mix_AllocateChannels(static_cast<int>(plays_.size()));
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return 0;
    Mix_Volume(ch, mixVolume(volume));
    uint32_t play = nextPlay_++ & (0xFFFFFFFFu >> CHANNEL_BITS);
    if (play == 0) play = nextPlay_++;
    plays_[static_cast<std::size_t>(ch)] = play;
    return (play << CHANNEL_BITS) | static_cast<uint32_t>(ch);
}

int MixerAudio::channelOf(uint32_t handle) const {
    if (!handle) return -1;
    uint32_t ch = handle & CHANNEL_MASK;
    if (ch >= plays_.size() || plays_[ch] != handle >> CHANNEL_BITS) return -1;
    return static_cast<int>(ch);
}

void MixerAudio::setVolume(uint32_t handle, float volume) {
    if (int ch = channelOf(handle); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void MixerAudio::stop(uint32_t handle) {
    if (int ch = channelOf(handle); ch >= 0) {
        Mix_HaltChannel(ch);
        plays_[static_cast<std::size_t>(ch)] = 0;
    }
}

bool MixerAudio::isPlaying(uint32_t handle) const {
    int ch = channelOf(handle);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace platform
