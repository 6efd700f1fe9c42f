#include "platform/render/Pen.hpp"

#include <utility>

namespace platform {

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
    c.degrees = degrees;
    c.flip = static_cast<uint8_t>(flip);
    commands_.push_back(c);
    counts.copiedPixels += visibleArea(Rect{to.x, to.y, to.w, to.h});
}

void Pen::replay() const {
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
                if (c.degrees == 0.0 && c.flip == SDL_FLIP_NONE)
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
    lastMade_ = texturesMade;
    if (!same) replay();
    std::swap(commands_, last_);
    commands_.clear();
    return !same;
}

}  // namespace platform
