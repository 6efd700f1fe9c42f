#include "platform/scene/SvgFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

SvgFile SvgFile::read(const std::filesystem::path& file) {
    SvgFile svg;
    svg.path = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        svg.problem = "cannot be read";
        return svg;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    svg.bytes = ss.str();
    // The parser draws whatever it has read so far, so a cut-off file would
    // pass as a picture with parts missing; its root must be closed.
    std::size_t end = svg.bytes.find_last_not_of(" \t\r\n");
    if (end == std::string::npos || end < 5 || svg.bytes.compare(end - 5, 6, "</svg>") != 0) {
        svg.problem = svg.bytes.find("<svg") == std::string::npos ? "is not an SVG picture" : "ends before its </svg>";
        return svg;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    SDL_Surface* natural = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (natural && natural->w > 0 && natural->h > 0) {
        svg.width = natural->w;
        svg.height = natural->h;
    } else {
        svg.problem = "is not a drawable SVG picture (no size, or it does not parse)";
    }
    if (natural) SDL_FreeSurface(natural);
    return svg;
}

SDL_Surface* SvgFile::rasterise(int w, int h, int maxSide) const {
    if (!ok()) return nullptr;
    // SDL_image fits the picture inside the size asked, so ask for a size
    // that covers both sides.
    float scale = std::max(static_cast<float>(w) / static_cast<float>(width), static_cast<float>(h) / static_cast<float>(height));
    int rw = std::clamp(static_cast<int>(std::ceil(static_cast<float>(width) * scale)), 1, maxSide);
    int rh = std::clamp(static_cast<int>(std::ceil(static_cast<float>(height) * scale)), 1, maxSide);
    SDL_RWops* rw_ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw_ops) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
    SDL_RWclose(rw_ops);
    return surface;
}

}  // namespace platform
