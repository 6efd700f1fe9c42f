#include "platform/render/Pen.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

Pen::Pen(SDL_Renderer* sdl) : sdl_(sdl) {
    commands_.reserve(1024);
    last_.reserve(1024);
    flipped_.reserve(MAX_FLIPPED);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(sdl, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

Pen::~Pen() { dropFlipped(); }

void Pen::dropFlipped() {
    for (const Flipped& f : flipped_) SDL_DestroyTexture(f.texture);
    flipped_.clear();
}

SDL_Texture* Pen::flipped(SDL_Texture* texture, uint8_t flip) {
    for (Flipped& f : flipped_)
        if (f.source == texture && f.flip == flip) {
            f.lastUse = ++uses_;
            return f.texture;
        }
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    // The renderer's own flipped copy, made once: its pixels copied as they
    // are (no blending, no tint) into a clear picture of the same size.
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyEx(sdl_, texture, nullptr, nullptr, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetRenderTarget(sdl_, target);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(made, scale);
    if (flipped_.size() >= MAX_FLIPPED) {
        auto oldest = std::min_element(flipped_.begin(), flipped_.end(),
                                       [](const Flipped& a, const Flipped& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        *oldest = flipped_.back();
        flipped_.pop_back();
    }
    flipped_.push_back({texture, flip, made, ++uses_});
    return made;
}

void Pen::begin(const Rect& stage) {
    view = stage;
    counts = {};
    counts.viewPixels = static_cast<double>(stage.w) * static_cast<double>(stage.h);
    commands_.clear();
}

void Pen::clear(uint8_t r, uint8_t g, uint8_t b) {
    DrawCommand c;
    c.kind = DrawCommand::Clear;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = 255;
    commands_.push_back(c);
}

void Pen::clip(const SDL_Rect* clip) {
    DrawCommand c;
    c.kind = DrawCommand::Clip;
    if (clip) {
        c.x = static_cast<float>(clip->x);
        c.y = static_cast<float>(clip->y);
        c.w = static_cast<float>(clip->w);
        c.h = static_cast<float>(clip->h);
    }
    commands_.push_back(c);
}

void Pen::fill(const Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    DrawCommand c;
    c.kind = DrawCommand::Fill;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    // Opaque fills need no blending, which a software renderer pays for per pixel.
    c.blend = a < 255;
    c.x = rect.x;
    c.y = rect.y;
    c.w = rect.w;
    c.h = rect.h;
    commands_.push_back(c);
    ++counts.fills;
    counts.filledPixels += visibleArea(rect);
}

void Pen::copy(SDL_Texture* texture, int sy, int sh, const SDL_FRect& to, const SDL_Color& tint, bool blend,
               double degrees, SDL_RendererFlip flip) {
    DrawCommand c;
    c.kind = DrawCommand::Copy;
    c.texture = texture;
    c.sy = sy;
    c.sh = sh;
    c.x = to.x;
    c.y = to.y;
    c.w = to.w;
    c.h = to.h;
    c.r = tint.r;
    c.g = tint.g;
    c.b = tint.b;
    c.a = tint.a;
    c.blend = blend;
    // Half a turn with a flip is the other flip, unturned: copied as such.
    if (bakeFlips && software_ && (degrees == 180.0 || degrees == -180.0)) {
        degrees = 0.0;
        flip = static_cast<SDL_RendererFlip>(flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }
    c.degrees = degrees;
    c.flip = static_cast<uint8_t>(flip);
    commands_.push_back(c);
    counts.copiedPixels += visibleArea(Rect{to.x, to.y, to.w, to.h});
}

namespace {

// A whole picture copied flipped at its own size (as the software renderer
// sizes it): its flipped picture copies to the same pixels. Scaled, the
// renderer blends after scaling, which a copy of a flipped picture would not.
bool flippedAtOwnSize(const DrawCommand& c) {
    if (c.kind != DrawCommand::Copy || c.flip == SDL_FLIP_NONE || c.degrees != 0.0 || c.sh != 0) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    return static_cast<int>(c.w) == w && static_cast<int>(c.h) == h;
}

}  // namespace

void Pen::replay() {
    // Flipped pictures are made before any drawing: making one draws into it.
    const bool bake = bakeFlips && software_;
    if (bake)
        for (const DrawCommand& c : commands_)
            if (flippedAtOwnSize(c)) flipped(c.texture, c.flip);
    for (const DrawCommand& c : commands_) {
        switch (c.kind) {
            case DrawCommand::Clear:
                SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(sdl_);
                break;
            case DrawCommand::Clip: {
                SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)};
                SDL_RenderSetClipRect(sdl_, c.w > 0 ? &r : nullptr);
                break;
            }
            case DrawCommand::Fill: {
                SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
                SDL_FRect f{c.x, c.y, c.w, c.h};
                if (!c.blend) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(sdl_, &f);
                if (!c.blend) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
                break;
            }
            case DrawCommand::Copy: {
                SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(c.texture, c.a);
                SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_FRect f{c.x, c.y, c.w, c.h};
                SDL_Rect src{0, c.sy, 0, c.sh};
                if (c.sh > 0) SDL_QueryTexture(c.texture, nullptr, nullptr, &src.w, nullptr);
                const SDL_Rect* from = c.sh > 0 ? &src : nullptr;
                SDL_Texture* ready = nullptr;
                if (bake && flippedAtOwnSize(c) && (ready = flipped(c.texture, c.flip))) {
                    SDL_SetTextureColorMod(ready, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(ready, c.a);
                    SDL_SetTextureBlendMode(ready, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_RenderCopyF(sdl_, ready, nullptr, &f);
                } else if (c.degrees == 0.0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(sdl_, c.texture, from, &f);
                else
                    SDL_RenderCopyExF(sdl_, c.texture, from, &f, c.degrees, nullptr, static_cast<SDL_RendererFlip>(c.flip));
                break;
            }
        }
    }
}

bool Pen::finish(bool mayReuse, uint64_t texturesMade) {
    const bool same = mayReuse && texturesMade == lastMade_ && commands_ == last_;
    // A texture made since may sit where a let-go one was: what was flipped
    // from that one is not its picture.
    if (texturesMade != lastMade_) dropFlipped();
    lastMade_ = texturesMade;
    if (!same) replay();
    std::swap(commands_, last_);
    commands_.clear();
    return !same;
}

}  // namespace platform
