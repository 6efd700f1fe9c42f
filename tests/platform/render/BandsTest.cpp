// How a picture's bands and their tiles look, found row by row as it is
// copied into its texture: what drawing leaves out (clear) or copies
// unblended (solid) rests on it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Bands.hpp"

using platform::Bands;

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// 40 x 40 pixels (three tiles across, the last 8 wide): band 0 clear but for
// one translucent pixel in tile 1, band 1 solid, band 2 (8 rows) solid in
// tile 0, clear in tile 1, half solid in tile 2.
std::unique_ptr<SDL_Surface, SurfaceFree> picture() {
    std::unique_ptr<SDL_Surface, SurfaceFree> s(
        SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
    auto put = [&](int x, int y, Uint32 argb) { static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = argb; };
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) put(x, y, 0);
    put(20, 7, 0x80ffffffu);
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 40; ++x) put(x, y, 0xff102030u);
    for (int y = 32; y < 40; ++y) {
        for (int x = 0; x < 16; ++x) put(x, y, 0xff405060u);
        for (int x = 32; x < 36; ++x) put(x, y, 0xff708090u);
    }
    return s;
}

TEST(Bands, BandsAndTheirTilesAreClearSolidOrMixedHoweverTheRowsComeIn) {
    auto s = picture();
    ASSERT_TRUE(s);
    Bands whole, pieces;
    whole.add(*s, 0, 40);
    // In the order a texture is filled a few rows a frame, and out of order.
    pieces.add(*s, 20, 13);
    pieces.add(*s, 0, 20);
    pieces.add(*s, 33, 100);
    for (const Bands* b : {&whole, &pieces}) {
        ASSERT_EQ(b->size(), 3u);
        ASSERT_EQ(b->columns(), 3u);
        EXPECT_EQ(b->kind(0), Bands::Mixed);
        EXPECT_EQ(b->kind(1), Bands::Solid);
        EXPECT_EQ(b->kind(2), Bands::Mixed);
        const Bands::Kind tiles[3][3] = {{Bands::Clear, Bands::Mixed, Bands::Clear},
                                         {Bands::Solid, Bands::Solid, Bands::Solid},
                                         {Bands::Solid, Bands::Clear, Bands::Mixed}};
        for (std::size_t band = 0; band < 3; ++band)
            for (std::size_t t = 0; t < 3; ++t)
                EXPECT_EQ(b->tile(band, t), tiles[band][t]) << "band " << band << ", tile " << t;
        EXPECT_FALSE(b->solid());
        EXPECT_TRUE(b->worthSplitting());
    }
}

}  // namespace
