// Any bytes as a mod's sound file: read and checked as a scene load does, then
// decoded by the mixer from the checked bytes as the game does; never a crash,
// a hang or gigabytes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <fstream>

#include "ScratchDir.hpp"
#include "platform/scene/Assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = scratchDir("rs-wav-fuzz");
    // The mixer converts to its own format, so it must be open: the dummy device.
    static const bool open = [] {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }();
    std::filesystem::create_directories(dir / "sounds");
    {
        std::ofstream out(dir / "sounds" / "fz.wav", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Assets assets({dir});
    const platform::WavFile* wav = assets.sound("fz");
    if (!open || !wav || !wav->ok()) return 0;
    if (Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(wav->bytes.data(), static_cast<int>(wav->bytes.size())), 1))
        Mix_FreeChunk(chunk);
    return 0;
}
