#pragma once
// An SVG sprite file as read from disk, checked once: scenes refuse a sprite
// that cannot be drawn, and the renderer rasterises from the same bytes.
#include <cstddef>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace platform {

struct SvgFile {
    /// Limits a sprite file is held to before any drawing: its size on disk,
    /// its natural size (width and height, else its viewBox) and the dashes
    /// its strokes may be cut into.
    static constexpr std::size_t MAX_BYTES = 4u << 20;
    static constexpr int MAX_SIDE = 4096;
    static constexpr double MAX_DASHES = 100000;
    /// Rasterising costs at most its shapes times its pixels (each shape is
    /// filled, and stroked, over its rows; about 2.5 ns each): a file is
    /// refused past this at its own size and drawn smaller past it when
    /// scaled up, so no drawing takes more than about 5 s. The shipped
    /// sprites come to at most 1.5e8 at their own size.
    static constexpr double MAX_RASTER_WORK = 2e9;

    std::filesystem::path path;
    std::string bytes;
    /// The size the picture asks for, in pixels.
    int width = 0, height = 0;
    /// Its shape elements (rect, path, ...), counted twice for their strokes.
    double shapes = 0;
    /// Empty when the file is a drawable SVG; otherwise what is wrong with it.
    std::string problem;

    bool ok() const { return problem.empty(); }
    /// Reads and parses `file`. A file that cannot be read, is not SVG, has no
    /// size, ends before its closing </svg> or is past a limit has a problem
    /// naming it.
    static SvgFile read(const std::filesystem::path& file);
    /// The picture drawn at `w` x `h` pixels (sides up to `maxSide`, and
    /// smaller when the drawing would pass MAX_RASTER_WORK), stretched where
    /// its own proportions differ; the caller frees it. Null when not ok().
    SDL_Surface* rasterise(int w, int h, int maxSide) const;
};

}  // namespace platform
