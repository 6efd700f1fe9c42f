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

SDL_Texture* SpriteCache::texture(const std::string& name, float w, float h) {
    int bw = bucket(std::fabs(w)), bh = bucket(std::fabs(h));
    Source& s = source(name);
    if (!s.file || !s.file->ok()) return nullptr;
    for (auto& sized : s.sizes)
        if (sized.w == bw && sized.h == bh) {
            sized.lastUsed = now_;
            sized.lastUse = ++uses_;
            return sized.texture;
        }
    Sized sized{bw, bh, nullptr, 0, now_, ++uses_};
    if (SDL_Surface* surface = s.file->rasterise(bw, bh, MAX_SIDE)) {
        sized.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        sized.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        SDL_FreeSurface(surface);
    }
    if (sized.texture) {
        SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
        bytes_ += sized.bytes;
    }
    s.sizes.push_back(sized);
    return sized.texture;
}

void SpriteCache::drop(Sized& sized) {
    if (sized.texture) SDL_DestroyTexture(sized.texture);
    sized.texture = nullptr;
    bytes_ -= sized.bytes;
    sized.bytes = 0;
}

void SpriteCache::endFrame(double gameSeconds, std::size_t maxBytes) {
    now_ = gameSeconds;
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
