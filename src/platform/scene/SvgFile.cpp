#include "platform/scene/SvgFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Files.hpp"

namespace platform {

namespace {

// The <svg> element's opening tag, or "".
std::string rootTag(const std::string& bytes) {
    std::size_t open = bytes.find("<svg");
    std::size_t close = open == std::string::npos ? open : bytes.find('>', open);
    return close == std::string::npos ? std::string() : bytes.substr(open, close - open);
}

std::optional<std::string> attribute(const std::string& tag, const char* name) {
    for (char quote : {'"', '\''}) {
        std::string key = std::string(" ") + name + "=" + quote;
        std::size_t at = tag.find(key);
        if (at == std::string::npos) continue;
        std::size_t from = at + key.size(), end = tag.find(quote, from);
        if (end != std::string::npos) return tag.substr(from, end - from);
    }
    return std::nullopt;
}

// A length in pixels at 96 per inch, as the rasteriser reads it; 0 for none,
// a percentage or a unit it cannot place.
double lengthInPixels(const std::string& value) {
    char* end = nullptr;
    double n = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(n) || n <= 0) return 0;
    std::string unit(end);
    struct Unit {
        const char* name;
        double pixels;
    };
    for (const Unit& u : {Unit{"", 1}, Unit{"px", 1}, Unit{"pt", 96.0 / 72}, Unit{"pc", 16}, Unit{"mm", 96 / 25.4},
                          Unit{"cm", 96 / 2.54}, Unit{"in", 96}, Unit{"em", 16}, Unit{"ex", 8}})
        if (unit == u.name) return n * u.pixels;
    return 0;
}

std::vector<double> numbers(std::string_view text) {
    std::vector<double> out;
    std::string copy(text);
    const char* p = copy.c_str();
    while (*p) {
        char* end = nullptr;
        double n = std::strtod(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        if (std::isfinite(n)) out.push_back(n);
        p = end;
    }
    return out;
}

// The size the picture has before any scaling: its width and height, or its
// viewBox's. {0, 0} when it says neither.
std::pair<double, double> naturalSize(const std::string& bytes) {
    std::string tag = rootTag(bytes);
    double w = lengthInPixels(attribute(tag, "width").value_or("")),
           h = lengthInPixels(attribute(tag, "height").value_or(""));
    std::vector<double> box = numbers(attribute(tag, "viewBox").value_or(""));
    bool haveBox = box.size() == 4 && box[2] > 0 && box[3] > 0;
    if (w <= 0 && haveBox) w = h > 0 ? h * box[2] / box[3] : box[2];
    if (h <= 0 && haveBox) h = w * box[3] / box[2];
    if (w <= 0 || h <= 0) return {0, 0};
    return {w, h};
}

// Dashes a stroke is cut into, over-estimated: every number in the file
// taken as length (a path cannot be longer than the sum of its coordinates,
// twice over) against the smallest number written near any dash pattern (the
// rasteriser reads loosely quoted values, so no quoting is trusted). Scaling
// changes both alike.
double dashesToDraw(const std::string& bytes) {
    constexpr std::size_t NEAR = 48;
    double shortest = 0;
    for (std::size_t at = bytes.find("stroke-dasharray"); at != std::string::npos;
         at = bytes.find("stroke-dasharray", at + 1)) {
        std::size_t from = at + std::strlen("stroke-dasharray");
        std::size_t end = std::min({bytes.find_first_of(";>", from), bytes.size(), from + NEAR});
        for (double n : numbers(std::string_view(bytes).substr(from, end - from)))
            if (std::fabs(n) > 1e-9 && (shortest == 0 || std::fabs(n) < shortest)) shortest = std::fabs(n);
    }
    if (shortest == 0) return 0;
    double length = 0;
    for (double n : numbers(bytes)) length += std::fabs(n);
    return 2 * length / shortest;
}

// Every element the rasteriser fills or strokes, twice: once for each.
double shapeCount(const std::string& bytes) {
    double n = 0;
    for (const char* tag : {"<rect", "<circle", "<ellipse", "<line", "<polyline", "<polygon", "<path"})
        for (std::size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1)) n += 2;
    return std::max(n, 1.0);
}

}  // namespace

SvgFile SvgFile::read(const std::filesystem::path& file) {
    SvgFile svg;
    svg.path = file;
    std::string why;
    if (!readRegularFile(file, MAX_BYTES, svg.bytes, why)) {
        svg.problem = why;
        return svg;
    }
    // The parser draws whatever it has read so far, so a cut-off file would
    // pass as a picture with parts missing; its root must be closed.
    std::size_t end = svg.bytes.find_last_not_of(" \t\r\n");
    if (end == std::string::npos || end < 5 || svg.bytes.compare(end - 5, 6, "</svg>") != 0) {
        svg.problem = svg.bytes.find("<svg") == std::string::npos ? "is not an SVG picture" : "ends before its </svg>";
        return svg;
    }
    // Every limit is checked on the text, before the rasteriser sees it: a
    // 40000-pixel picture or a stroke of a hundred million dashes would take
    // gigabytes or minutes there.
    auto [w, h] = naturalSize(svg.bytes);
    if (w <= 0 || h <= 0) {
        svg.problem = "has no size (a width and height, or a viewBox)";
        return svg;
    }
    if (w > MAX_SIDE || h > MAX_SIDE) {
        char said[96];
        std::snprintf(said, sizeof said, "is %.0f x %.0f pixels; at most %d a side", std::ceil(w), std::ceil(h),
                      MAX_SIDE);
        svg.problem = said;
        return svg;
    }
    if (double dashes = dashesToDraw(svg.bytes); dashes > MAX_DASHES) {
        char said[96];
        std::snprintf(said, sizeof said, "has dashed strokes of up to %.3g dashes to draw; at most %.0f", dashes,
                      MAX_DASHES);
        svg.problem = said;
        return svg;
    }
    svg.shapes = shapeCount(svg.bytes);
    if (double work = svg.shapes * w * h; work > MAX_RASTER_WORK) {
        char said[160];
        std::snprintf(said, sizeof said,
                      "has %.0f shapes: drawing it at its own size would cost %.3g shape-pixels; at most %.3g",
                      svg.shapes / 2, work, MAX_RASTER_WORK);
        svg.problem = said;
        return svg;
    }
    // The parse is checked with a one-pixel drawing, never a full-size one.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, 1, 1) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (drawn && drawn->w > 0 && drawn->h > 0) {
        svg.width = std::max(1, static_cast<int>(std::lround(w)));
        svg.height = std::max(1, static_cast<int>(std::lround(h)));
    } else {
        svg.problem = "is not a drawable SVG picture (it does not parse)";
    }
    if (drawn) SDL_FreeSurface(drawn);
    return svg;
}

SDL_Surface* SvgFile::rasterise(int w, int h, int maxSide) const {
    if (!ok()) return nullptr;
    // SDL_image fits the picture inside the size asked, so ask for a size
    // that covers both sides.
    float scale =
        std::max(static_cast<float>(w) / static_cast<float>(width), static_cast<float>(h) / static_cast<float>(height));
    int rw = std::clamp(static_cast<int>(std::ceil(static_cast<float>(width) * scale)), 1, maxSide);
    int rh = std::clamp(static_cast<int>(std::ceil(static_cast<float>(height) * scale)), 1, maxSide);
    // Scaled up past its budget it is drawn smaller and shown blurred, never stalls.
    bool shrunk = false;
    if (double work = shapes * rw * rh; work > MAX_RASTER_WORK) {
        double shrink = std::sqrt(MAX_RASTER_WORK / work);
        rw = std::max(1, static_cast<int>(rw * shrink));
        rh = std::max(1, static_cast<int>(rh * shrink));
        shrunk = true;
    }
    SDL_RWops* rw_ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw_ops) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
    SDL_RWclose(rw_ops);
    const int tw = std::clamp(w, 1, maxSide), th = std::clamp(h, 1, maxSide);
    // A shrunk picture stays small: stretching it here would cost what the
    // budget saved, and only a mod's sprite gets there.
    if (!surface || shrunk || (surface->w == tw && surface->h == th)) return surface;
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
