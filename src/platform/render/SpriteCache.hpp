#pragma once
// SVG sprites as textures: each sprite is rasterised once per size it is
// drawn at (sizes rounded up to a few steps per octave) from the bytes the
// assets keep, and the texture is kept while it is in use.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Assets;
struct SvgFile;

class SpriteCache {
public:
    /// Largest side of a rasterised sprite, in pixels.
    static constexpr int MAX_SIDE = 4096;
    /// A texture not drawn for this many seconds of game time is let go.
    static constexpr double IDLE_SECONDS = 10.0;
    /// Above this many bytes of textures, the longest unused go first.
    static constexpr std::size_t MAX_BYTES = std::size_t(256) << 20;

    SpriteCache(SDL_Renderer* renderer, const Assets& assets);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite `name` rasterised for drawing at about `w` x `h` output
    /// pixels, or nullptr when it cannot be drawn (a missing or broken file is
    /// reported on stderr once, naming it).
    SDL_Texture* texture(const std::string& name, float w, float h);
    /// Lets go of textures not drawn for IDLE_SECONDS of game time, and of the
    /// longest unused while they take more than `maxBytes`.
    void endFrame(double gameSeconds, std::size_t maxBytes = MAX_BYTES);
    std::size_t textureCount() const;
    std::size_t bytes() const { return bytes_; }

    /// Sizes are rounded up to one of 4 steps per doubling, so a growing sprite
    /// makes a handful of textures, not one per frame.
    static int bucket(float pixels);

private:
    struct Sized {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        double lastUsed = 0;  // game time, for the idle limit
        uint64_t lastUse = 0;  // order of use, for the memory limit
    };
    struct Source {
        const SvgFile* file = nullptr;  // owned by the assets; nullptr: missing
        std::vector<Sized> sizes;
    };
    Source& source(const std::string& name);
    void drop(Sized& sized);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    std::unordered_map<std::string, Source> sources_;
    double now_ = 0;
    uint64_t uses_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace platform
