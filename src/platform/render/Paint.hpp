#pragma once
// Small SDL drawing helpers shared by the world and widget painters. Every
// draw goes through a Pen, which skips what falls wholly outside the view
// and counts what it draws.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.hpp"
#include "platform/render/Bands.hpp"
#include "platform/render/DrawCounts.hpp"
#include "platform/widgets/StageView.hpp"

namespace platform {

inline Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

inline Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Pen {
    SDL_Renderer* sdl = nullptr;
    /// The stage's output rectangle: draws wholly outside it are skipped.
    Rect view;
    /// Off: every draw is made and blended as asked (the reference frame).
    bool cull = true;
    bool unblendOpaque = true;
    DrawCounts counts;

    /// Output pixels of `r` inside the view.
    double visibleArea(const Rect& r) const {
        float w = std::min(r.x + r.w, view.x + view.w) - std::max(r.x, view.x);
        float h = std::min(r.y + r.h, view.y + view.h) - std::max(r.y, view.y);
        return w > 0.f && h > 0.f ? static_cast<double>(w) * static_cast<double>(h) : 0.0;
    }
    /// Whether a rectangle turned `degrees` about its centre can touch the view.
    bool shows(const Rect& r, double degrees = 0.0) const {
        if (!cull) return true;
        float hw = r.w * 0.5f, hh = r.h * 0.5f;
        if (degrees != 0.0) {
            float a = static_cast<float>(degrees * DEG_TO_RAD), c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
            float bw = hw * c + hh * s, bh = hw * s + hh * c;
            hw = bw;
            hh = bh;
        }
        // A pixel of slack: the renderer rounds edges outwards as well as in.
        float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
        return cx + hw > view.x - 1.f && cx - hw < view.x + view.w + 1.f && cy + hh > view.y - 1.f &&
               cy - hh < view.y + view.h + 1.f;
    }
};

inline void fillRect(Pen& pen, const Rect& rect, Color c) {
    if (c.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f || !pen.shows(rect)) return;
    SDL_Renderer* r = pen.sdl;
    SDL_SetRenderDrawColor(r, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
    // Opaque fills need no blending, which a software renderer pays for per pixel.
    bool opaque = c.a >= 1.f;
    if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(r, &f);
    if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++pen.counts.fills;
    pen.counts.filledPixels += pen.visibleArea(rect);
}

/// Where a texture lands: `rect` snapped to the texture's own size when it is
/// within half a pixel of it, so a software renderer copies it instead of
/// scaling it.
inline SDL_FRect landing(SDL_Texture* texture, const Rect& rect, bool& unscaled) {
    SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    unscaled = std::fabs(f.w - static_cast<float>(tw)) < 0.5f && std::fabs(f.h - static_cast<float>(th)) < 0.5f;
    if (unscaled) {
        f.w = static_cast<float>(tw);
        f.h = static_cast<float>(th);
    }
    return f;
}

/// Copies an unscaled, unturned picture band by band: clear bands are left
/// out, solid ones (at full alpha) copied without blending. Whole rows to
/// whole rows, so every pixel it writes is the one a whole copy writes.
inline void drawBands(Pen& pen, SDL_Texture* texture, const SDL_FRect& f, const Bands& bands, Uint8 alpha) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto mode = [&](std::size_t band) {
        Bands::Kind k = bands.kind(band);
        if (k == Bands::Clear) return 0;
        return k == Bands::Solid && alpha == 255 ? 1 : 2;
    };
    bool drawn = false;
    for (std::size_t i = 0; i < bands.size();) {
        const int m = mode(i);
        std::size_t j = i + 1;
        while (j < bands.size() && mode(j) == m) ++j;
        const int y0 = static_cast<int>(i) * Bands::ROWS, y1 = std::min(static_cast<int>(j) * Bands::ROWS, th);
        const Rect part{f.x, f.y + static_cast<float>(y0), f.w, static_cast<float>(y1 - y0)};
        if (m != 0 && pen.shows(part)) {
            SDL_SetTextureBlendMode(texture, m == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_Rect src{0, y0, tw, y1 - y0};
            SDL_FRect dst{part.x, part.y, part.w, part.h};
            SDL_RenderCopyF(pen.sdl, texture, &src, &dst);
            pen.counts.copiedPixels += pen.visibleArea(part);
            drawn = true;
        }
        i = j;
    }
    if (drawn) ++pen.counts.copies;
}

/// Draws `texture` tinted by `c` into `rect`, turned `degrees` clockwise on
/// screen about its centre. With the picture's `bands` known, an unscaled,
/// unturned copy leaves out its clear rows and copies solid ones without
/// blending: the same pixels, for less work. (Scaled copies keep blending:
/// unblended, a software renderer would filter them differently.)
inline void drawTexture(Pen& pen, SDL_Texture* texture, const Rect& rect, Color c, double degrees = 0.0,
                        SDL_RendererFlip flip = SDL_FLIP_NONE, const Bands* bands = nullptr) {
    if (!texture || c.a <= 0.f || !pen.shows(rect, degrees)) return;
    SDL_Renderer* r = pen.sdl;
    const Uint8 alpha = channel(c.a);
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    bool unscaled = false;
    SDL_FRect f = landing(texture, rect, unscaled);
    const bool plain = degrees == 0.0 && flip == SDL_FLIP_NONE;
    const bool known = pen.unblendOpaque && bands && unscaled && plain;
    // Bands start on whole rows only where the copy does.
    if (known && bands->worthSplitting() && f.y == std::floor(f.y)) return drawBands(pen, texture, f, *bands, alpha);
    const bool solid = known && alpha == 255 && bands->solid();
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (plain)
        SDL_RenderCopyF(r, texture, nullptr, &f);
    else
        SDL_RenderCopyExF(r, texture, nullptr, &f, degrees, nullptr, flip);
    ++pen.counts.copies;
    pen.counts.copiedPixels += pen.visibleArea(Rect{f.x, f.y, f.w, f.h});
}

}  // namespace platform
