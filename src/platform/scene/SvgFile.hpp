#pragma once
// An SVG sprite file as read from disk, checked once: scenes refuse a sprite
// that cannot be drawn, and the renderer rasterises from the same bytes.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace platform {

struct SvgFile {
    std::filesystem::path path;
    std::string bytes;
    /// The size the picture asks for, in pixels.
    int width = 0, height = 0;
    /// Empty when the file is a drawable SVG; otherwise what is wrong with it.
    std::string problem;

    bool ok() const { return problem.empty(); }
    /// Reads and parses `file`. A file that cannot be read, is not SVG, has no
    /// size or ends before its closing </svg> has a problem.
    static SvgFile read(const std::filesystem::path& file);
    /// The picture drawn at `w` x `h` pixels (sides up to `maxSide`),
    /// stretched where its own proportions differ; the caller frees it. Null
    /// when not ok().
    SDL_Surface* rasterise(int w, int h, int maxSide) const;
};

}  // namespace platform
