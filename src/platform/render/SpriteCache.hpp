#pragma once
// SVG sprites as textures: each sprite is rasterised once per size it is
// drawn at (sizes rounded up to a few steps per octave) from the bytes the
// assets keep, and the texture is kept while it is in use. A sprite that
// stays at one size gets a texture of exactly that size, which a software
// renderer copies without scaling (several times faster: a scaled copy
// goes through a temporary picture of its own). Sprites
// can be prepared: drawn on a worker thread, then made into textures a few
// per frame, so a scene that comes in finds them ready.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Bands.hpp"
#include "platform/render/RasterWorker.hpp"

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
    /// A sprite drawn at one size for this long (game time) gets a texture of
    /// exactly that size (drawn off the frame thread), copied unscaled.
    static constexpr double SETTLE_SECONDS = 0.5;
    /// Bytes of prepared pictures copied into textures per frame: a large
    /// picture goes in over a few frames, a band of rows at a time, so no
    /// frame pays much for it.
    static constexpr std::size_t UPLOAD_BYTES_PER_FRAME = std::size_t(1) << 20;

    /// `store`: the folder the worker keeps large pictures in (none when empty).
    SpriteCache(SDL_Renderer* renderer, const Assets& assets, const std::filesystem::path& store = {});
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite `name` rasterised for drawing at about `w` x `h` output
    /// pixels, or nullptr when it cannot be drawn (a missing or broken file is
    /// reported on stderr once, naming it).
    SDL_Texture* texture(const std::string& name, float w, float h) { return picture(name, w, h, w, h).texture; }
    struct Picture {
        SDL_Texture* texture = nullptr;
        /// Which of its rows are clear or solid; null when not known. Valid
        /// until the cache's next endFrame.
        const Bands* bands = nullptr;
        bool opaque() const { return bands && bands->solid(); }
    };
    /// The same for a picture shown at `shownW` x `shownH` (squashed by a
    /// turn, say): the texture made for that size once it holds it, and how
    /// its rows look.
    Picture picture(const std::string& name, float w, float h, float shownW, float shownH);
    /// Starts drawing `name` at `w` x `h` output pixels (the size it is shown
    /// at), on the worker thread; its texture is made by
    /// a later endFrame, or by texture() if that asks first (waiting for the worker).
    void prepare(const std::string& name, float w, float h);
    /// Prepared pictures not yet made into textures.
    std::size_t preparing() const { return posted_; }
    /// Waits for every prepared picture and makes them all textures now: a
    /// screenshot then shows the same on any machine, however busy.
    void finishPending();
    /// Copies up to `uploadBytes` of prepared pictures into their textures,
    /// lets go of textures not drawn for IDLE_SECONDS of game time, and of the
    /// longest unused while they take more than `maxBytes`.
    void endFrame(double gameSeconds, std::size_t maxBytes = MAX_BYTES,
                  std::size_t uploadBytes = UPLOAD_BYTES_PER_FRAME);
    std::size_t textureCount() const;
    std::size_t bytes() const { return bytes_; }
    /// Textures made since the cache started.
    uint64_t made() const { return made_; }

    /// Sizes are rounded up to one of 4 steps per doubling, so a growing sprite
    /// makes a handful of textures, not one per frame.
    static int bucket(float pixels);

private:
    struct Sized {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        double lastUsed = 0;           // game time, for the idle limit
        uint64_t lastUse = 0;          // order of use, for the memory limit
        std::unique_ptr<Bands> bands;  // on the heap: kept where it is while sizes are added
    };
    struct Source {
        const SvgFile* file = nullptr;  // owned by the assets; nullptr: missing
        std::vector<Sized> sizes;
        std::vector<std::pair<int, int>> posted;  // sizes on the worker
        // Exact sizes it is drawn at, each since when, frame after frame.
        struct Held {
            int w, h;
            double since;
            uint64_t frame;  // last drawn at it
        };
        std::vector<Held> held;
    };
    Source& source(const std::string& name);
    /// The format pictures are handed to the renderer in; 0: the one they are drawn in.
    static uint32_t textureFormat(SDL_Renderer* renderer);
    Sized* find(Source& s, int w, int h);
    /// The texture at that size if it is made or on the worker (then waited for).
    Sized* made(Source& s, int w, int h);
    /// Posts `name` at `w` x `h` to the worker unless it is made or on its way.
    void post(Source& s, int w, int h);
    /// Makes and keeps the texture of a finished picture; the surface is freed.
    Sized* upload(Source& s, const RasterWorker::Done& done);
    /// A finished picture on its way into a texture, a band of rows a frame.
    struct Upload {
        Source* source = nullptr;
        RasterWorker::Done done;
        SDL_Texture* texture = nullptr;
        int rows = 0;  // copied so far
        Bands bands;   // of the rows copied so far
    };
    /// Takes a finished picture from the worker: its texture made, to be
    /// filled a band at a time, or (one that cannot go in bands) made whole,
    /// its bytes added to `copied`; false when none is finished.
    bool startUpload(std::size_t& copied);
    /// Copies rows of the current upload for about `bytes` (at least a row); the bytes copied.
    std::size_t copyRows(std::size_t bytes);
    /// Copies what is left of the current upload and keeps its texture.
    Sized* finishUpload();
    void unpost(Source& s, int w, int h);
    void drop(Sized& sized);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    std::unordered_map<std::string, Source> sources_;
    double now_ = 0;
    uint64_t uses_ = 0;
    std::size_t bytes_ = 0;
    std::size_t posted_ = 0;
    uint64_t frame_ = 0;
    uint64_t made_ = 0;
    Upload uploading_;  // source == nullptr: none
    // Its jobs read files the assets own; it stops (and frees what it drew) with the cache.
    RasterWorker worker_;
};

}  // namespace platform
