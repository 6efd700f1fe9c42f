#pragma once
// Small drawing helpers shared by the world and widget painters, written
// down through a Pen.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/render/Bands.hpp"
#include "platform/render/Pen.hpp"
#include "platform/widgets/StageView.hpp"

namespace platform {

struct SpriteTiles {
    /// Tiles across the widest picture (SpriteCache::MAX_SIDE / Bands::ROWS).
    static constexpr std::size_t MAX_COLUMNS = 256;
    /// Solid runs shorter than this beside blended tiles are blended with them.
    static constexpr std::size_t MIN_SOLID_RUN = 4;
};

inline Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

inline Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline void fillRect(Pen& pen, const Rect& rect, Color c) {
    if (c.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f || !pen.shows(rect)) return;
    pen.fill(rect, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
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

/// Copies an unscaled, unturned picture band by band: clear bands and those
/// in `hidden` (bit b: band b, wholly under solid pictures drawn later) are
/// left out, solid ones (at full alpha) copied without blending. Whole rows to
/// whole rows, so every pixel it writes is the one a whole copy writes.
inline void drawBands(Pen& pen, SDL_Texture* texture, const SDL_FRect& f, const Bands& bands, const SDL_Color& tint,
                      uint64_t hidden) {
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &th);
    const Uint8 alpha = tint.a;
    auto mode = [&](std::size_t band) {
        Bands::Kind k = bands.kind(band);
        if (k == Bands::Clear || (band < 64 && (hidden >> band & 1u))) return 0;
        return k == Bands::Solid && alpha == 255 ? 1 : 2;
    };
    // A software renderer puts the copy's left edge on the truncated pixel,
    // so a part of a mixed band goes there too, tile by tile: clear tiles
    // left out, solid ones unblended. A short solid run beside blended
    // tiles is blended with them (a solid pixel blends to itself), and mixed
    // bands alike tile for tile go as one: fewer, longer copies.
    constexpr std::size_t MAX_COLUMNS = SpriteTiles::MAX_COLUMNS;
    const bool byTiles = pen.software() && bands.columns() > 1 && bands.columns() <= MAX_COLUMNS;
    const int left = static_cast<int>(f.x);
    int tw = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, nullptr);
    std::array<uint8_t, MAX_COLUMNS> here{}, next{};
    auto tileModes = [&](std::size_t band, std::array<uint8_t, MAX_COLUMNS>& out) {
        const std::size_t n = bands.columns();
        for (std::size_t t = 0; t < n; ++t) {
            Bands::Kind k = bands.tile(band, t);
            out[t] = k == Bands::Clear ? 0 : k == Bands::Solid && alpha == 255 ? 1 : 2;
        }
        for (std::size_t t = 0; t < n;) {
            std::size_t u = t + 1;
            while (u < n && out[u] == out[t]) ++u;
            const bool besideBlended = (t > 0 && out[t - 1] == 2) || (u < n && out[u] == 2);
            if (out[t] == 1 && u - t < SpriteTiles::MIN_SOLID_RUN && besideBlended)
                for (std::size_t v = t; v < u; ++v) out[v] = 2;
            t = u;
        }
    };
    bool drawn = false;
    for (std::size_t i = 0; i < bands.size();) {
        const int m = mode(i);
        const bool tiled = m == 2 && byTiles;
        if (tiled) tileModes(i, here);
        std::size_t j = i + 1;
        while (j < bands.size() && mode(j) == m) {
            if (tiled) {
                tileModes(j, next);
                if (!std::equal(here.begin(), here.begin() + static_cast<std::ptrdiff_t>(bands.columns()),
                                next.begin()))
                    break;
            }
            ++j;
        }
        const int y0 = static_cast<int>(i) * Bands::ROWS, y1 = std::min(static_cast<int>(j) * Bands::ROWS, th);
        const Rect part{f.x, f.y + static_cast<float>(y0), f.w, static_cast<float>(y1 - y0)};
        if (tiled && pen.shows(part)) {
            for (std::size_t t = 0; t < bands.columns();) {
                const int tm = here[t];
                std::size_t u = t + 1;
                while (u < bands.columns() && here[u] == tm) ++u;
                const int x0 = static_cast<int>(t) * Bands::ROWS, x1 = std::min(static_cast<int>(u) * Bands::ROWS, tw);
                const Rect piece{static_cast<float>(left + x0), part.y, static_cast<float>(x1 - x0), part.h};
                if (tm != 0 && pen.shows(piece)) {
                    pen.copy(texture, y0, y1 - y0, SDL_FRect{piece.x, piece.y, piece.w, piece.h}, tint, tm == 2, 0.0,
                             SDL_FLIP_NONE, x0, x1 - x0);
                    drawn = true;
                }
                t = u;
            }
        } else if (m != 0 && pen.shows(part)) {
            pen.copy(texture, y0, y1 - y0, SDL_FRect{part.x, part.y, part.w, part.h}, tint, m == 2, 0.0, SDL_FLIP_NONE);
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
                        SDL_RendererFlip flip = SDL_FLIP_NONE, const Bands* bands = nullptr, uint64_t hidden = 0) {
    if (!texture || c.a <= 0.f || !pen.shows(rect, degrees)) return;
    const SDL_Color tint{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    const Uint8 alpha = tint.a;
    bool unscaled = false;
    SDL_FRect f = landing(texture, rect, unscaled);
    const bool plain = degrees == 0.0 && flip == SDL_FLIP_NONE;
    const bool known = pen.unblendOpaque && bands && unscaled && plain;
    // Bands start on whole rows only where the copy does.
    if (known && (bands->worthSplitting() || hidden) && f.y == std::floor(f.y))
        return drawBands(pen, texture, f, *bands, tint, hidden);
    const bool solid = known && alpha == 255 && bands->solid();
    pen.copy(texture, 0, 0, f, tint, !solid, degrees, flip);
    ++pen.counts.copies;
}

}  // namespace platform
