#include "platform/render/Bands.hpp"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

Bands::Kind rowKind(const SDL_Surface& s, int y) {
    const Uint32 amask = s.format->Amask;
    if (!amask) return Bands::Solid;
    if (s.format->BytesPerPixel != 4) return Bands::Mixed;
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    const Uint32 first = p[0] & amask;
    if (first != 0 && first != amask) return Bands::Mixed;
    for (int x = 1; x < s.w; ++x)
        if ((p[x] & amask) != first) return Bands::Mixed;
    return first ? Bands::Solid : Bands::Clear;
}

}  // namespace

void Bands::add(const SDL_Surface& surface, int from, int rows) {
    kinds_.resize(static_cast<std::size_t>((surface.h + ROWS - 1) / ROWS), Unknown);
    for (int y = from; y < std::min(from + rows, surface.h); ++y) {
        Kind& band = kinds_[static_cast<std::size_t>(y / ROWS)];
        if (band == Mixed) continue;
        const Kind row = rowKind(surface, y);
        band = band == Unknown || band == row ? row : Mixed;
    }
}

bool Bands::solid() const {
    return !kinds_.empty() && std::all_of(kinds_.begin(), kinds_.end(), [](Kind k) { return k == Solid; });
}

bool Bands::worthSplitting() const {
    return kinds_.size() > 1 && !solid() &&
           std::any_of(kinds_.begin(), kinds_.end(), [](Kind k) { return k == Clear || k == Solid; });
}

}  // namespace platform
