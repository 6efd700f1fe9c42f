#include "platform/scene/SvgFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

// A whole-number pixel attribute of the <svg> element ("64" or "64px"), or 0.
static int rootSize(const std::string& bytes, const char* name) {
    std::size_t open = bytes.find("<svg");
    std::size_t close = open == std::string::npos ? open : bytes.find('>', open);
    if (close == std::string::npos) return 0;
    std::string tag = bytes.substr(open, close - open);
    std::string key = std::string(" ") + name + "=\"";
    std::size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    std::size_t from = at + key.size(), end = tag.find('"', from);
    if (end == std::string::npos) return 0;
    std::string value = tag.substr(from, end - from);
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(value);
}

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
    // The size the root asks for, when it says it in plain pixels; the parse
    // is then checked with a one-pixel drawing instead of a full-size one.
    int w = rootSize(svg.bytes, "width"), h = rootSize(svg.bytes, "height");
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    SDL_Surface* drawn = !rw ? nullptr : w > 0 && h > 0 ? IMG_LoadSizedSVG_RW(rw, 1, 1) : IMG_LoadSVG_RW(rw);
    if (rw) SDL_RWclose(rw);
    if (drawn && drawn->w > 0 && drawn->h > 0) {
        svg.width = w > 0 && h > 0 ? w : drawn->w;
        svg.height = w > 0 && h > 0 ? h : drawn->h;
    } else {
        svg.problem = "is not a drawable SVG picture (no size, or it does not parse)";
    }
    if (drawn) SDL_FreeSurface(drawn);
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
    const int tw = std::clamp(w, 1, maxSide), th = std::clamp(h, 1, maxSide);
    if (!surface || (surface->w == tw && surface->h == th)) return surface;
    // Stretched to the size asked once, here, rather than by the renderer
    // at every copy (a software renderer makes a temporary picture for each).
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, surface->format->format);
    if (exact && SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) == 0) {
        SDL_FreeSurface(surface);
        return exact;
    }
    if (exact) SDL_FreeSurface(exact);
    return surface;
}

}  // namespace platform
