/*
 * Classifies a picture's pixels by alpha alone, so painters can skip or cheaply copy parts of it.
 * Each row is cut into tile-wide pieces; a piece's kind is folded into its tile, and the row's
 * into its band. Results build up over calls, so the surface must keep its size between them.
 */
#include "platform/render/Bands.hpp"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

// How pixels `x0` .. `x1` of row `y` look.
Bands::Kind rowKind(const SDL_Surface& s, int y, int x0, int x1) {
    const Uint32 amask = s.format->Amask;
    if (!amask) return Bands::Solid;
    // The scan below reads 32-bit pixels, so other formats with alpha get the kind that is still
    // blended.
    if (s.format->BytesPerPixel != 4) return Bands::Mixed;
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    const Uint32 first = p[x0] & amask;
    if (first != 0 && first != amask) return Bands::Mixed;
    for (int x = x0 + 1; x < x1; ++x)
        if ((p[x] & amask) != first) return Bands::Mixed;
    return first ? Bands::Solid : Bands::Clear;
}

// Unknown yields to the first row seen; after that a disagreement gives Mixed, which no later row
// undoes.
Bands::Kind merged(Bands::Kind was, Bands::Kind row) {
    return was == Bands::Unknown || was == row ? row : Bands::Mixed;
}

}  // namespace

void Bands::add(const SDL_Surface& surface, int from, int rows) {
    // Rounds up: 40 rows give (40 + 15) / 16 = 3 bands, the last 8 rows high.
    const auto bands = static_cast<std::size_t>((surface.h + ROWS - 1) / ROWS);
    columns_ = static_cast<std::size_t>((surface.w + ROWS - 1) / ROWS);
    kinds_.resize(bands, Unknown);
    tiles_.resize(bands * columns_, Unknown);
    for (int y = from; y < std::min(from + rows, surface.h); ++y) {
        const auto b = static_cast<std::size_t>(y / ROWS);
        Kind* tiles = &tiles_[b * columns_];
        Kind row = Unknown;
        for (std::size_t t = 0; t < columns_; ++t) {
            // Both are already Mixed, so these pixels cannot change either.
            if (tiles[t] == Mixed && row == Mixed) continue;
            const int x0 = static_cast<int>(t) * ROWS;
            // A row is clear or solid only if each of its tiles' pieces is.
            const Kind piece = rowKind(surface, y, x0, std::min(x0 + ROWS, surface.w));
            tiles[t] = merged(tiles[t], piece);
            row = merged(row, piece);
        }
        kinds_[b] = merged(kinds_[b], row);
    }
}

bool Bands::solid() const {
    return !kinds_.empty() && std::all_of(kinds_.begin(), kinds_.end(), [](Kind k) { return k == Solid; });
}

// Unsplit is cheaper for a lone band, and a wholly solid picture can be copied unblended in one
// go.
bool Bands::worthSplitting() const {
    return kinds_.size() > 1 && !solid() &&
           std::any_of(kinds_.begin(), kinds_.end(), [](Kind k) { return k == Clear || k == Solid; });
}

}  // namespace platform
