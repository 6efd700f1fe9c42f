#pragma once
// Rasterised sprites kept in the game's data folder, so a later start copies
// its large pictures from disk instead of drawing them again (a 1440x720
// background takes about 20 ms to draw, a few to read). An entry is found by
// the SVG's bytes, the size asked, the pixel format and the rasteriser's
// version, and holds its own checksum: a damaged or foreign one is reported
// and drawn again, never shown. Loading and saving may run on any thread at
// once; the folder is held to a size, the oldest entries going first.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace platform {

struct SvgFile;

class RasterStore {
public:
    /// Bumped whenever what a stored entry holds or how sprites are drawn changes.
    static constexpr uint32_t VERSION = 1;
    /// Bytes the folder may take.
    static constexpr std::size_t MAX_BYTES = std::size_t(64) << 20;
    /// Pictures smaller than this many pixels are drawn sooner than read.
    static constexpr long MIN_PIXELS = 128 * 128;

    explicit RasterStore(std::filesystem::path folder, std::size_t maxBytes = MAX_BYTES)
        : folder_(std::move(folder)), maxBytes_(maxBytes) {}

    /// What a picture is drawn from: equal keys draw equal pixels.
    struct Key {
        uint64_t svg = 0;  // FNV-1a of the file's bytes
        int w = 0, h = 0, maxSide = 0;
        uint32_t format = 0;  // the worker's pixel format (0: as drawn)
    };
    static Key key(const SvgFile& file, int w, int h, int maxSide, uint32_t format);
    static bool worthKeeping(int w, int h) { return static_cast<long>(w) * h >= MIN_PIXELS; }

    /// The stored picture (the caller frees it), or null when there is none;
    /// one that is damaged, foreign or of another version is said so on stderr.
    SDL_Surface* load(const Key& key) const;
    /// The bytes save() writes for `surface` (a copy: the surface may go at once).
    static std::string entry(const Key& key, const SDL_Surface& surface);
    /// Writes an entry (from entry()) in place of any older one, then trims
    /// the folder to its size. A folder that cannot be written is said once.
    void save(const Key& key, const std::string& entry);

    std::filesystem::path pathOf(const Key& key) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    void trim(const std::filesystem::path& kept) const;
    std::filesystem::path folder_;
    std::size_t maxBytes_;
    std::atomic<bool> saidUnwritable_{false};
    std::atomic<uint64_t> temps_{0};
};

}  // namespace platform
