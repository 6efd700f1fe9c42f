/*
 * Draws pictures from SVG files on up to four background threads and hands them back as surfaces.
 * post() queues a job, loop() moves it through running_ to done_, and take() or waitFor() removes
 * it from there. One mutex guards the queues and the thread list, and is released while a picture
 * is drawn, freed or written to disk. Threads start as work arrives, and the same ones free
 * discarded surfaces and write store entries.
 */
#include "platform/render/RasterWorker.hpp"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/scene/SvgFile.hpp"

namespace platform {

RasterWorker::RasterWorker(uint32_t format, const std::filesystem::path& store) : format_(format) {
    // Without a store no key is made and no entry filled, so saves_ stays empty and loop() never
    // reaches through the empty store_.
    if (!store.empty()) store_.emplace(store);
}

SDL_Surface* RasterWorker::draw(const Queued& q, std::optional<RasterStore::Key>& key, std::string& save) const {
    if (store_ && RasterStore::worthKeeping(q.job.w, q.job.h)) {
        key = RasterStore::key(*q.job.file, q.job.w, q.job.h, q.maxSide, format_);
        // A hit leaves `save` empty, which tells the callers that nothing needs writing. The key
        // includes format_, so no conversion is needed either.
        if (SDL_Surface* kept = store_->load(*key)) return kept;
    }
    // SDL_image parses and draws each call on its own: nothing here is shared with the frame thread.
    SDL_Surface* surface = q.job.file->rasterise(q.job.w, q.job.h, q.maxSide);
    // The drawn surface is freed even when the conversion fails; the null then travels on as a
    // picture that could not be drawn.
    if (surface && format_ && surface->format->format != format_) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format_, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (key && surface) save = RasterStore::entry(*key, *surface);
    return surface;
}

RasterWorker::~RasterWorker() {
    {
        // Set under the lock, so a thread between testing its wait condition and falling asleep
        // cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    // With every thread joined, nothing else touches these lists, so they are read without the
    // lock.
    for (Done& d : done_)
        if (d.surface) SDL_FreeSurface(d.surface);
    for (SDL_Surface* s : trash_) SDL_FreeSurface(s);
}

void RasterWorker::discard(SDL_Surface* surface) {
    if (!surface) return;
    {
        std::lock_guard lock(mutex_);
        trash_.push_back(surface);
        if (threads_.empty()) startThread();
    }
    wake_.notify_one();
}

void RasterWorker::post(const Job& job, int maxSide) {
    {
        std::lock_guard lock(mutex_);
        // maxSide takes no part in the comparison: a second post of the same file and size is
        // dropped even if its maxSide differs.
        if (running(job)) return;
        if (std::any_of(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.job == job; })) return;
        if (std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return d.job == job; })) return;
        queue_.push_back({job, maxSide});
        // Another thread while the work outgrows those waiting for it.
        if (queue_.size() > idle_ && threads_.size() < threadCount()) startThread();
    }
    wake_.notify_one();
}

bool RasterWorker::take(Done& out) {
    std::lock_guard lock(mutex_);
    if (done_.empty()) return false;
    out = done_.front();
    done_.pop_front();
    return true;
}

bool RasterWorker::waitFor(const Job& job, Done& out) {
    std::unique_lock lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.job == job; });
    // Copied and erased under the lock, so no worker can pick up the same job while it is drawn
    // here.
    if (queued != queue_.end()) {
        // Not started: drawing it here is sooner than waiting behind the others.
        Queued q = *queued;
        queue_.erase(queued);
        lock.unlock();
        std::optional<RasterStore::Key> key;
        std::string save;
        out = {job, draw(q, key, save)};
        if (!save.empty()) {
            std::lock_guard relock(mutex_);
            saves_.emplace_back(*key, std::move(save));
            if (threads_.empty()) startThread();
        }
        wake_.notify_one();
        return true;
    }
    // Returns at once for a job that is not running, whether done, already taken or never posted;
    // the search below tells these apart.
    finished_.wait(lock, [&] { return !running(job); });
    auto done = std::find_if(done_.begin(), done_.end(), [&](const Done& d) { return d.job == job; });
    if (done == done_.end()) return false;
    out = *done;
    done_.erase(done);
    return true;
}

std::size_t RasterWorker::outstanding() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + done_.size() + running_.size();
}

unsigned RasterWorker::threadCount() {
    constexpr unsigned MOST = 4;
    // May be 0 when unknown, which gives one thread; 2 cores give 1, and 8 give 7, cut to 4.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MOST);
}

// The caller holds the mutex.
bool RasterWorker::running(const Job& job) const {
    return std::find(running_.begin(), running_.end(), job) != running_.end();
}

void RasterWorker::startThread() {
    threads_.emplace_back([this] { loop(); });
}

void RasterWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !trash_.empty() || !saves_.empty(); });
        --idle_;
        // Pictures drawn are still stored: the next start would otherwise draw them again.
        if (stopping_ && saves_.empty()) return;
        // Frees come first, then drawing; entries in saves_ wait until the queue is empty.
        if (!trash_.empty()) {
            SDL_Surface* s = trash_.front();
            trash_.pop_front();
            lock.unlock();
            SDL_FreeSurface(s);
            lock.lock();
            continue;
        }
        if (queue_.empty()) {
            auto [key, entry] = std::move(saves_.front());
            saves_.pop_front();
            lock.unlock();
            store_->save(key, entry);
            lock.lock();
            continue;
        }
        Queued q = queue_.front();
        queue_.pop_front();
        // Listed as running before the lock goes, so post() and waitFor() never see the job in
        // neither list.
        running_.push_back(q.job);
        lock.unlock();
        std::optional<RasterStore::Key> key;
        std::string save;
        SDL_Surface* surface = draw(q, key, save);
        lock.lock();
        running_.erase(std::find(running_.begin(), running_.end(), q.job));
        done_.push_back({q.job, surface});
        // Wakes all waiters, since each may be waiting for a different job.
        finished_.notify_all();
        if (save.empty()) continue;
        // Handed over first: the frame waiting for it need not wait for the disk too.
        lock.unlock();
        store_->save(*key, save);
        lock.lock();
    }
}

}  // namespace platform
