#include "platform/render/SpriteCache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/Assets.hpp"

namespace platform {

SpriteCache::SpriteCache(SDL_Renderer* renderer, const Assets& assets) : renderer_(renderer), assets_(assets) {}

SpriteCache::~SpriteCache() {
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
    if (!(pixels > 8.f)) return 8;
    if (pixels >= static_cast<float>(MAX_SIDE)) return MAX_SIDE;
    float steps = std::ceil(std::log2(pixels / 8.f) * 4.f - 1e-4f);
    return std::min(MAX_SIDE, static_cast<int>(std::ceil(8.f * std::exp2(steps / 4.f))));
}

namespace {

int exactSide(float pixels) {
    if (!(pixels > 1.f)) return 1;
    return static_cast<int>(std::lround(std::min(pixels, static_cast<float>(SpriteCache::MAX_SIDE))));
}

bool large(int w, int h) { return std::max(w, h) >= SpriteCache::EXACT_FROM; }

}  // namespace

SpriteCache::Source& SpriteCache::source(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    Source s;
    s.file = assets_.sprite(name);
    if (!s.file)
        std::fprintf(stderr, "sprite \"%s\": no sprites/%s.svg\n", name.c_str(), name.c_str());
    else if (!s.file->ok())
        std::fprintf(stderr, "sprite \"%s\": %s %s\n", name.c_str(), assets_.display(s.file->path).c_str(),
                     s.file->problem.c_str());
    return sources_.emplace(name, std::move(s)).first->second;
}

SpriteCache::Sized* SpriteCache::find(Source& s, int w, int h) {
    for (auto& sized : s.sizes)
        if (sized.w == w && sized.h == h) return &sized;
    return nullptr;
}

SpriteCache::Sized* SpriteCache::made(Source& s, int w, int h) {
    if (Sized* sized = find(s, w, h)) return sized;
    if (std::find(s.posted.begin(), s.posted.end(), std::pair{w, h}) == s.posted.end()) return nullptr;
    // Asked for before the worker handed it over: wait for it rather than draw it twice.
    RasterWorker::Done done;
    return worker_.waitFor({s.file, w, h}, done) ? upload(s, done) : nullptr;
}

void SpriteCache::post(Source& s, int w, int h) {
    if (find(s, w, h) || std::find(s.posted.begin(), s.posted.end(), std::pair{w, h}) != s.posted.end()) return;
    s.posted.emplace_back(w, h);
    ++posted_;
    worker_.post({s.file, w, h}, MAX_SIDE);
}

SpriteCache::Sized* SpriteCache::upload(Source& s, const RasterWorker::Done& done) {
    auto at = std::find(s.posted.begin(), s.posted.end(), std::pair{done.job.w, done.job.h});
    if (at != s.posted.end()) {
        s.posted.erase(at);
        --posted_;
    }
    Sized* sized = find(s, done.job.w, done.job.h);
    if (!sized) {
        s.sizes.push_back({done.job.w, done.job.h, nullptr, 0, now_, 0});
        sized = &s.sizes.back();
        if (done.surface) {
            sized->texture = SDL_CreateTextureFromSurface(renderer_, done.surface);
            if (sized->texture) {
                SDL_SetTextureBlendMode(sized->texture, SDL_BLENDMODE_BLEND);
                sized->bytes = static_cast<std::size_t>(done.surface->w) * static_cast<std::size_t>(done.surface->h) * 4;
                bytes_ += sized->bytes;
            }
        }
    }
    if (done.surface) SDL_FreeSurface(done.surface);
    // Made for a scene about to show: it counts as used now, so it outlives the wait.
    sized->lastUsed = now_;
    sized->lastUse = ++uses_;
    return sized;
}

SDL_Texture* SpriteCache::texture(const std::string& name, float w, float h) {
    Source& s = source(name);
    if (!s.file || !s.file->ok()) return nullptr;
    const int ew = exactSide(std::fabs(w)), eh = exactSide(std::fabs(h));
    Sized* sized = nullptr;
    if (large(ew, eh)) {
        sized = made(s, ew, eh);
        if (!sized) {
            if (ew != s.heldW || eh != s.heldH) {
                s.heldW = ew;
                s.heldH = eh;
                s.heldSince = now_;
            } else if (now_ - s.heldSince >= SETTLE_SECONDS) {
                post(s, ew, eh);
            }
        }
    }
    if (!sized) {
        const int bw = bucket(std::fabs(w)), bh = bucket(std::fabs(h));
        sized = made(s, bw, bh);
        if (!sized) sized = upload(s, {{s.file, bw, bh}, s.file->rasterise(bw, bh, MAX_SIDE)});
    }
    sized->lastUsed = now_;
    sized->lastUse = ++uses_;
    return sized->texture;
}

void SpriteCache::prepare(const std::string& name, float w, float h) {
    Source& s = source(name);
    if (!s.file || !s.file->ok()) return;
    int pw = exactSide(std::fabs(w)), ph = exactSide(std::fabs(h));
    if (!large(pw, ph)) {
        pw = bucket(std::fabs(w));
        ph = bucket(std::fabs(h));
    }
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
    bytes_ -= sized.bytes;
    sized.bytes = 0;
}

void SpriteCache::endFrame(double gameSeconds, std::size_t maxBytes) {
    now_ = gameSeconds;
    // A few textures a frame, so making them never costs one frame much.
    RasterWorker::Done done;
    for (std::size_t made = 0; made < UPLOAD_BYTES_PER_FRAME && worker_.take(done);) {
        made += done.surface ? static_cast<std::size_t>(done.surface->w) * static_cast<std::size_t>(done.surface->h) * 4 : 0;
        for (auto& [name, s] : sources_)
            if (s.file == done.job.file) {
                upload(s, done);
                break;
            }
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
                if (s.sizes[i].bytes > 0 && (!oldestSource || s.sizes[i].lastUse < oldestSource->sizes[oldest].lastUse)) {
                    oldestSource = &s;
                    oldest = i;
                }
        if (!oldestSource) break;
        drop(oldestSource->sizes[oldest]);
        oldestSource->sizes.erase(oldestSource->sizes.begin() + static_cast<long>(oldest));
    }
}

}  // namespace platform
