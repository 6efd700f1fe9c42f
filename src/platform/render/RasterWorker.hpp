#pragma once
// Sprites rasterised off the frame thread: jobs run on a few threads of their
// own (a scene's first frame waits for all of its pictures at once) and come
// back as surfaces, which the frame thread turns into textures (only it may
// touch the SDL renderer).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/RasterStore.hpp"

struct SDL_Surface;

namespace platform {

struct SvgFile;

class RasterWorker {
public:
    /// Drops the jobs not started, finishes those running and the stores
    /// pending, frees what was not taken.
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    /// The pixel format pictures are handed back in (SDL_PIXELFORMAT_*; 0:
    /// as drawn), so the frame thread copies them into textures unconverted.
    /// With a `store` folder, large pictures drawn are kept there and later
    /// read back instead of drawn (see RasterStore).
    explicit RasterWorker(uint32_t format = 0, const std::filesystem::path& store = {});

    /// Threads that draw at once: most of the machine's cores, the frame
    /// thread's own left to it.
    static unsigned threadCount();

    /// One picture to draw: `file` (kept alive by the assets) at `w` x `h`.
    struct Job {
        const SvgFile* file = nullptr;
        int w = 0, h = 0;
        bool operator==(const Job&) const = default;
    };
    struct Done {
        Job job;
        SDL_Surface* surface = nullptr;  ///< the taker frees it; null when it could not be drawn
    };

    /// Queues `job` unless it is already queued, running or done and not taken.
    void post(const Job& job, int maxSide);
    /// A finished job, oldest first; false when none is finished. Never waits.
    bool take(Done& out);
    /// The surface of `job` once it is drawn, waiting when it is queued or
    /// running (a queued one is drawn here, at once); false when it was never posted.
    bool waitFor(const Job& job, Done& out);
    /// Jobs posted and not yet taken.
    std::size_t outstanding() const;
    /// Frees a surface it handed out on its own thread: letting a large
    /// picture's memory go costs the frame thread nothing.
    void discard(SDL_Surface* surface);

private:
    struct Queued {
        Job job;
        int maxSide;
    };
    void loop();
    /// The picture read from the store, else drawn (in the handed-out
    /// format); `save` then holds the entry to store, when it is kept.
    SDL_Surface* draw(const Queued& q, std::optional<RasterStore::Key>& key, std::string& save) const;
    bool running(const Job& job) const;
    /// One more thread; the lock is held.
    void startThread();
    const uint32_t format_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Queued> queue_;
    std::deque<Done> done_;
    std::deque<SDL_Surface*> trash_;
    // Drawn on the frame thread, written by a worker.
    std::deque<std::pair<RasterStore::Key, std::string>> saves_;
    std::optional<RasterStore> store_;
    std::vector<Job> running_;
    bool stopping_ = false;
    std::size_t idle_ = 0;              // threads waiting for work
    std::vector<std::thread> threads_;  // started as posts need them
};

}  // namespace platform
