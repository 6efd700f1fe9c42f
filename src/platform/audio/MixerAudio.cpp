#include "platform/audio/MixerAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Files.hpp"
#include "platform/scene/Assets.hpp"

namespace platform {

// handle = play counter (upper 23 bits) | channel or the music's slot (lower 9 bits)
static constexpr uint32_t CHANNEL_BITS = 9;
static constexpr uint32_t CHANNEL_MASK = (1u << CHANNEL_BITS) - 1;
static constexpr uint32_t MUSIC_SLOT = CHANNEL_MASK;
static_assert(MixerAudio::MAX_CHANNELS < MUSIC_SLOT);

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
        // Flushed before stderr is restored, so lines buffered meanwhile do not turn up
        // afterwards.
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
    // Exactly this format inside the mixer, whatever the device wants (SDL
    // converts the finished mix): float so a pile of sounds adds up past full
    // scale and the limiter, not the sum, decides how it is brought back.
    if (Mix_OpenAudioDevice(RATE, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        // Sound stays started: closing it waits for the driver's thread that
        // watches for devices, which sleeps a tenth of a second at a time, and
        // the game's first frame would wait with it. It ends with the process.
        error = Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(START_CHANNELS);
    std::unique_ptr<MixerAudio> audio(new MixerAudio(assets));
    Mix_SetPostMix(&MixerAudio::postMix, audio.get());
    return audio;
}

MixerAudio::MixerAudio(const Assets& assets) : assets_(assets), plays_(START_CHANNELS, 0) {}

MixerAudio::~MixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::postMix(void* self, uint8_t* stream, int length) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<MixerAudio*>(self)->limiter_.process(samples, static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

const std::string* MixerAudio::bytes(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second.get();
    std::unique_ptr<std::string> data;
    auto path = assets_.findSound(name);
    std::string read, why;
    if (!path)
        std::fprintf(stderr, "sound \"%s\": no sounds/<name>.wav or .ogg\n", name.c_str());
    else if (!readRegularFile(*path, WavFile::MAX_BYTES, read, why) || read.empty())
        std::fprintf(stderr, "sound \"%s\": %s: %s\n", name.c_str(), assets_.display(*path).c_str(),
                     why.empty() ? "empty" : why.c_str());
    else
        data = std::make_unique<std::string>(std::move(read));
    return (files_[name] = std::move(data)).get();
}

void MixerAudio::prepare(const SoundRef& sound) {
    // Effects are decoded ahead; music is only read, and decodes as it plays.
    if (assets_.sound(sound.name))
        chunk(sound.name);
    else
        bytes(sound.name);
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

uint32_t MixerAudio::nextPlay() {
    uint32_t play = nextPlay_++ & (0xFFFFFFFFu >> CHANNEL_BITS);
    if (play == 0) play = nextPlay_++;
    return play;
}

int MixerAudio::freeChannel() {
    for (std::size_t ch = 0; ch < plays_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    if (plays_.size() >= MAX_CHANNELS) return -1;
    // Busy moment: more channels rather than a lost sound.
    const std::size_t first = plays_.size();
    plays_.resize(std::min<std::size_t>(plays_.size() * 2, MAX_CHANNELS), 0);
    Mix_AllocateChannels(static_cast<int>(plays_.size()));
    return static_cast<int>(first);
}

uint32_t MixerAudio::play(const SoundRef& sound, float volume, bool loop, float pan) {
    if (sound.empty()) return 0;
    if (loop) return playMusic(sound.name, volume);
    Mix_Chunk* c = chunk(sound.name);
    if (!c) return 0;
    // The game picks the channel itself so the pan is in place before the
    // first sample plays (the audio thread only ever ends sounds).
    int ch = freeChannel();
    if (ch < 0) return 0;
    const float p = std::clamp(pan, -1.f, 1.f);
    auto side = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    Mix_SetPanning(ch, side(1.f - p), side(1.f + p));
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, 0) < 0) return 0;
    uint32_t play = nextPlay();
    plays_[static_cast<std::size_t>(ch)] = play;
    return (play << CHANNEL_BITS) | static_cast<uint32_t>(ch);
}

uint32_t MixerAudio::playMusic(const std::string& name, float volume) {
    stopMusic();
    const std::string* data = bytes(name);
    if (!data) return 0;
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1);
    if (!music_) {
        std::fprintf(stderr, "sound \"%s\": %s\n", name.c_str(), Mix_GetError());
        return 0;
    }
    Mix_VolumeMusic(mixVolume(volume));
    if (Mix_PlayMusic(music_, -1) != 0) {
        std::fprintf(stderr, "sound \"%s\": %s\n", name.c_str(), Mix_GetError());
        stopMusic();
        return 0;
    }
    musicPlay_ = nextPlay();
    return (musicPlay_ << CHANNEL_BITS) | MUSIC_SLOT;
}

void MixerAudio::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPlay_ = 0;
}

bool MixerAudio::isMusic(uint32_t handle) const {
    return handle && (handle & CHANNEL_MASK) == MUSIC_SLOT && musicPlay_ && handle >> CHANNEL_BITS == musicPlay_;
}

int MixerAudio::channelOf(uint32_t handle) const {
    if (!handle) return -1;
    uint32_t ch = handle & CHANNEL_MASK;
    if (ch >= plays_.size() || plays_[ch] != handle >> CHANNEL_BITS) return -1;
    return static_cast<int>(ch);
}

void MixerAudio::setVolume(uint32_t handle, float volume) {
    if (isMusic(handle))
        Mix_VolumeMusic(mixVolume(volume));
    else if (int ch = channelOf(handle); ch >= 0)
        Mix_Volume(ch, mixVolume(volume));
}

void MixerAudio::stop(uint32_t handle) {
    if (isMusic(handle)) {
        stopMusic();
    } else if (int ch = channelOf(handle); ch >= 0) {
        Mix_HaltChannel(ch);
        plays_[static_cast<std::size_t>(ch)] = 0;
    }
}

bool MixerAudio::isPlaying(uint32_t handle) const {
    if (isMusic(handle)) return Mix_PlayingMusic() != 0;
    int ch = channelOf(handle);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace platform
