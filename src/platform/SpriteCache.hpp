#pragma once
// SVG sprites as textures: each sprite is rasterised once per size it is
// drawn at (sizes rounded up to a few steps per octave) and kept while in use.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SvgFile.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Assets;

class SpriteCache {
public:
    /// Largest side of a rasterised sprite, in pixels.
    static constexpr int MAX_SIDE = 4096;
    /// A texture not drawn for this many frames is let go.
    static constexpr uint64_t IDLE_FRAMES = 600;

    SpriteCache(SDL_Renderer* renderer, const Assets& assets);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite `name` rasterised for drawing at about `w` x `h` output
    /// pixels, or nullptr when it cannot be drawn (a missing or broken file is
    /// reported on stderr once, naming it).
    SDL_Texture* texture(const std::string& name, float w, float h);
    /// Lets go of textures that have not been drawn for a while.
    void endFrame();
    std::size_t textureCount() const;

    /// Sizes are rounded up to one of 4 steps per doubling, so a growing sprite
    /// makes a handful of textures, not one per frame.
    static int bucket(float pixels);

private:
    struct Sized {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    struct Source {
        SvgFile file;
        std::vector<Sized> sizes;
    };
    Source& source(const std::string& name);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    std::unordered_map<std::string, Source> sources_;
    uint64_t frame_ = 0;
};

}  // namespace platform
