// Any bytes as a mod's sprite file: read and checked as a scene load does,
// then drawn at the sizes the renderer asks for; never a crash, a hang or
// gigabytes.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <utility>

#include "ScratchDir.hpp"
#include "platform/scene/Assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = scratchDir("rs-svg-fuzz");
    std::filesystem::create_directories(dir / "sprites");
    {
        std::ofstream out(dir / "sprites" / "fz.svg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Assets assets({dir});
    const platform::SvgFile* svg = assets.sprite("fz");
    if (!svg || !svg->ok()) return 0;
    for (auto [w, h] : {std::pair{1, 1}, std::pair{64, 32}, std::pair{300, 300}})
        if (SDL_Surface* drawn = svg->rasterise(w, h, 512)) SDL_FreeSurface(drawn);
    return 0;
}
