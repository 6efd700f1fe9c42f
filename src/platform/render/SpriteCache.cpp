#include "platform/render/SpriteCache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "platform/scene/Assets.hpp"

namespace platform {

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets, const std::filesystem::path& store)
    : renderer_(renderer), assets_(assets), worker_(textureFormat(renderer), store) {}

uint32_t SpriteCache::textureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    // The renderer's own first format with alpha: the one it copies fastest
    // (a software renderer then blends into its framebuffer without
    // converting every pixel). Pictures are drawn as RGBA32.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 f = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f)) return f == SDL_PIXELFORMAT_RGBA32 ? 0 : f;
    }
    return 0;
}

SpriteCache::~SpriteCache() {
    // A texture still being filled is in no source's sizes yet, so the loop below would miss it.
    if (uploading_.texture) SDL_DestroyTexture(uploading_.texture);
    if (uploading_.done.surface) SDL_FreeSurface(uploading_.done.surface);
    for (auto& [name, s] : sources_)
        for (auto& sized : s.sizes)
            if (sized.texture) SDL_DestroyTexture(sized.texture);
}

std::size_t SpriteCache::textureCount() const {
    std::size_t n = 0;
    for (auto& [name, s] : sources_) n += s.sizes.size();
    return n;
}

int SpriteCache::bucket(float pixels) {
    // Written as a negation so that NaN also ends up at the smallest size.
    if (!(pixels > 8.f)) return 8;
    if (pixels >= static_cast<float>(MAX_SIDE)) return MAX_SIDE;
    // Four steps to each doubling, rounded up: 100 pixels gives 14.58, so step 15 and a side of
    // 108. The small subtraction keeps an exact step such as 16 from slipping to the next one.
    float steps = std::ceil(std::log2(pixels / 8.f) * 4.f - 1e-4f);
    return std::min(MAX_SIDE, static_cast<int>(std::ceil(8.f * std::exp2(steps / 4.f))));
}

namespace {

int exactSide(float pixels) {
    if (!(pixels > 1.f)) return 1;
    return static_cast<int>(std::lround(std::min(pixels, static_cast<float>(SpriteCache::MAX_SIDE))));
}

}  // namespace

SpriteCache::Source& SpriteCache::source(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    Source s;
    // A missing or broken file is remembered like a good one, so its message is printed once per
    // name and not every frame.
    s.file = assets_.sprite(name);
    if (!s.file)
        std::fprintf(stderr, "sprite \"%s\": no sprites/%s.svg\n", name.c_str(), name.c_str());
    else if (!s.file->ok())
        std::fprintf(stderr, "sprite \"%s\": %s %s\n", name.c_str(), assets_.display(s.file->path).c_str(),
                     s.file->problem.c_str());
    return sources_.emplace(name, std::move(s)).first->second;
}

// The pointer is good only until sizes next changes, so callers use it at once.
SpriteCache::Sized* SpriteCache::find(Source& s, int w, int h) {
    for (auto& sized : s.sizes)
        if (sized.w == w && sized.h == h) return &sized;
    return nullptr;
}

// Yields a size that is ready or on its way, and null when nobody asked for it. One partly copied
// is finished now, whatever the budget; one still with the worker is waited for.
SpriteCache::Sized* SpriteCache::made(Source& s, int w, int h) {
    if (Sized* sized = find(s, w, h)) return sized;
    if (std::find(s.posted.begin(), s.posted.end(), std::pair{w, h}) == s.posted.end()) return nullptr;
    if (uploading_.source == &s && uploading_.done.job.w == w && uploading_.done.job.h == h) return finishUpload();
    // Asked for before the worker handed it over: wait for it rather than draw it twice.
    RasterWorker::Done done;
    return worker_.waitFor({s.file, w, h}, done) ? upload(s, done) : nullptr;
}

void SpriteCache::post(Source& s, int w, int h) {
    if (find(s, w, h) || std::find(s.posted.begin(), s.posted.end(), std::pair{w, h}) != s.posted.end()) return;
    s.posted.emplace_back(w, h);
    // Moves together with the posted lists: post adds, unpost takes away.
    ++posted_;
    worker_.post({s.file, w, h}, MAX_SIDE);
}

void SpriteCache::unpost(Source& s, int w, int h) {
    auto at = std::find(s.posted.begin(), s.posted.end(), std::pair{w, h});
    if (at == s.posted.end()) return;
    s.posted.erase(at);
    --posted_;
}

SpriteCache::Sized* SpriteCache::upload(Source& s, const RasterWorker::Done& done) {
    unpost(s, done.job.w, done.job.h);
    Sized* sized = find(s, done.job.w, done.job.h);
    if (!sized) {
        s.sizes.push_back({done.job.w, done.job.h, nullptr, 0, now_, 0, nullptr});
        sized = &s.sizes.back();
        if (done.surface) {
            sized->texture = SDL_CreateTextureFromSurface(renderer_, done.surface);
            ++made_;
            if (sized->texture) {
                SDL_SetTextureBlendMode(sized->texture, SDL_BLENDMODE_BLEND);
                sized->bytes =
                    static_cast<std::size_t>(done.surface->w) * static_cast<std::size_t>(done.surface->h) * 4;
                bytes_ += sized->bytes;
                sized->bands = std::make_unique<Bands>();
                sized->bands->add(*done.surface, 0, done.surface->h);
            }
        }
    }
    if (done.surface) SDL_FreeSurface(done.surface);
    // Made for a scene about to show: it counts as used now, so it outlives the wait.
    sized->lastUsed = now_;
    sized->lastUse = ++uses_;
    return sized;
}

std::size_t SpriteCache::copyRows(std::size_t bytes) {
    const SDL_Surface* surface = uploading_.done.surface;
    const auto pitch = static_cast<std::size_t>(surface->pitch);
    const int left = surface->h - uploading_.rows;
    const int rows = static_cast<int>(std::clamp<std::size_t>(bytes / pitch, 1, static_cast<std::size_t>(left)));
    SDL_Rect band{0, uploading_.rows, surface->w, rows};
    SDL_UpdateTexture(uploading_.texture, &band,
                      static_cast<const Uint8*>(surface->pixels) + uploading_.rows * surface->pitch, surface->pitch);
    uploading_.bands.add(*surface, uploading_.rows, rows);
    uploading_.rows += rows;
    return static_cast<std::size_t>(rows) * pitch;
}

bool SpriteCache::startUpload(std::size_t& copied) {
    RasterWorker::Done done;
    if (!worker_.take(done)) return false;
    Source* s = nullptr;
    for (auto& [name, source] : sources_)
        if (source.file == done.job.file) s = &source;
    const SDL_Surface* surface = done.surface;
    SDL_Texture* texture = nullptr;
    if (surface && !find(*s, done.job.w, done.job.h))
        texture =
            SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture) {
        uploading_ = {s, done, texture, 0, {}};
        return true;
    }
    // Not drawn, made meanwhile, or in a format the renderer takes only whole: in at once.
    if (surface) copied += static_cast<std::size_t>(surface->h) * static_cast<std::size_t>(surface->pitch);
    upload(*s, done);
    return true;
}

SpriteCache::Sized* SpriteCache::finishUpload() {
    if (uploading_.rows < uploading_.done.surface->h) copyRows(SIZE_MAX);
    auto bands = std::make_unique<Bands>(std::move(uploading_.bands));
    Upload u = uploading_;
    uploading_ = {};
    Source& s = *u.source;
    unpost(s, u.done.job.w, u.done.job.h);
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    const std::size_t bytes =
        static_cast<std::size_t>(u.done.surface->w) * static_cast<std::size_t>(u.done.surface->h) * 4;
    bytes_ += bytes;
    worker_.discard(u.done.surface);
    s.sizes.push_back({u.done.job.w, u.done.job.h, u.texture, bytes, now_, ++uses_, std::move(bands)});
    ++made_;
    return &s.sizes.back();
}

SpriteCache::Picture SpriteCache::picture(const std::string& name, float w, float h, float shownW, float shownH) {
    Source& s = source(name);
    if (!s.file || !s.file->ok()) return {};
    const int ew = exactSide(std::fabs(shownW)), eh = exactSide(std::fabs(shownH));
    const int bw = bucket(std::fabs(w)), bh = bucket(std::fabs(h));
    Sized* sized = nullptr;
    if (!(sized = find(s, ew, eh))) {
        if (std::find(s.posted.begin(), s.posted.end(), std::pair{ew, eh}) != s.posted.end()) {
            // On its way: the size drawn so far does meanwhile; with none, it is waited for, not drawn twice.
            if (!(sized = find(s, bw, bh))) sized = made(s, ew, eh);
        } else {
            auto held = std::find_if(s.held.begin(), s.held.end(), [&](auto& k) { return k.w == ew && k.h == eh; });
            if (held == s.held.end()) {
                s.held.push_back({ew, eh, now_, frame_});
            } else {
                held->frame = frame_;
                if (now_ - held->since >= SETTLE_SECONDS) post(s, ew, eh);
            }
        }
    }
    if (!sized) sized = made(s, bw, bh);
    if (!sized) sized = upload(s, {{s.file, bw, bh}, s.file->rasterise(bw, bh, MAX_SIDE)});
    sized->lastUsed = now_;
    sized->lastUse = ++uses_;
    return {sized->texture, sized->bands.get()};
}

void SpriteCache::prepare(const std::string& name, float w, float h) {
    Source& s = source(name);
    if (!s.file || !s.file->ok()) return;
    const int pw = exactSide(std::fabs(w)), ph = exactSide(std::fabs(h));
    if (Sized* made = find(s, pw, ph)) {
        made->lastUsed = now_;
        made->lastUse = ++uses_;
        return;
    }
    post(s, pw, ph);
}

void SpriteCache::drop(Sized& sized) {
    if (sized.texture) SDL_DestroyTexture(sized.texture);
    sized.texture = nullptr;
    sized.bands.reset();
    bytes_ -= sized.bytes;
    sized.bytes = 0;
}

void SpriteCache::finishPending() {
    for (;;) {
        if (uploading_.source) {
            copyRows(SIZE_MAX);
            if (uploading_.rows == uploading_.done.surface->h) finishUpload();
            continue;
        }
        if (posted_ == 0) return;
        std::size_t copied = 0;
        if (!startUpload(copied)) std::this_thread::yield();
    }
}

void SpriteCache::endFrame(double gameSeconds, std::size_t maxBytes, std::size_t uploadBytes) {
    now_ = gameSeconds;
    // A size held only while drawn every frame: a growing sprite holds none.
    for (auto& [name, s] : sources_) std::erase_if(s.held, [&](const Source::Held& k) { return k.frame != frame_; });
    ++frame_;
    for (std::size_t copied = 0; copied < uploadBytes;) {
        if (!uploading_.source) {
            if (!startUpload(copied)) break;
            continue;
        }
        copied += copyRows(uploadBytes - copied);
        if (uploading_.rows == uploading_.done.surface->h) finishUpload();
    }
    for (auto& [name, s] : sources_)
        std::erase_if(s.sizes, [&](Sized& sized) {
            if (now_ - sized.lastUsed <= IDLE_SECONDS) return false;
            drop(sized);
            return true;
        });
    while (bytes_ > maxBytes) {
        Source* oldestSource = nullptr;
        std::size_t oldest = 0;
        for (auto& [name, s] : sources_)
            for (std::size_t i = 0; i < s.sizes.size(); ++i)
                if (s.sizes[i].bytes > 0 &&
                    (!oldestSource || s.sizes[i].lastUse < oldestSource->sizes[oldest].lastUse)) {
                    oldestSource = &s;
                    oldest = i;
                }
        if (!oldestSource) break;
        drop(oldestSource->sizes[oldest]);
        oldestSource->sizes.erase(oldestSource->sizes.begin() + static_cast<long>(oldest));
    }
}

}  // namespace platform
