#pragma once
// Small SDL drawing helpers shared by the world and widget painters.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.hpp"
#include "platform/widgets/StageView.hpp"

namespace platform {

inline Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

inline Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline void fillRect(SDL_Renderer* r, const Rect& rect, Color c) {
    if (c.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return;
    SDL_SetRenderDrawColor(r, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
    // Opaque fills need no blending, which a software renderer pays for per pixel.
    bool opaque = c.a >= 1.f;
    if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(r, &f);
    if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

/// Draws `texture` tinted by `c` into `rect`, turned `degrees` clockwise on screen about its centre.
inline void drawTexture(SDL_Renderer* r, SDL_Texture* texture, const Rect& rect, Color c, double degrees = 0.0,
                        SDL_RendererFlip flip = SDL_FLIP_NONE) {
    if (!texture || c.a <= 0.f) return;
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, channel(c.a));
    SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
    // Within half a pixel of the texture's own size: drawn at exactly that
    // size, so a software renderer copies it instead of scaling it.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (std::fabs(f.w - static_cast<float>(tw)) < 0.5f && std::fabs(f.h - static_cast<float>(th)) < 0.5f) {
        f.w = static_cast<float>(tw);
        f.h = static_cast<float>(th);
    }
    if (degrees == 0.0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, texture, nullptr, &f);
    else
        SDL_RenderCopyExF(r, texture, nullptr, &f, degrees, nullptr, flip);
}

}  // namespace platform
