// Sprites kept on disk between starts come back pixel for pixel as drawn; a
// damaged, foreign or stale entry is said, drawn again and replaced; the
// folder stays within its size; an unwritable one costs nothing but the saving.
#include "platform/render/RasterStore.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/RasterWorker.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/SvgFile.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Checks a disk store of rasterised sprites, both directly and through the worker that fills it.
// Expected pixels come from rasterising and converting an SVG on the spot, and surfaces from the
// worker or the store are flattened to the same packed bytes, so one vector comparison settles a
// picture. Where a test goes on to examine the folder or the messages, the worker lives in an
// inner scope, because its saves are finished once it has been destroyed.
constexpr uint32_t FORMAT = SDL_PIXELFORMAT_ARGB8888;  // the software renderer's

// What the worker hands out with no store: drawn, then converted.
std::vector<uint8_t> drawn(const SvgFile& file, int w, int h) {
    SDL_Surface* s = file.rasterise(w, h, SvgFile::MAX_SIDE);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, FORMAT, 0);
    SDL_FreeSurface(s);
    std::vector<uint8_t> out;
    // Copied row by row because a surface's pitch may be larger than its width times 4, and
    // padding bytes must not enter the comparison.
    for (int y = 0; y < c->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        out.insert(out.end(), row, row + c->w * 4);
    }
    SDL_FreeSurface(c);
    return out;
}

// Takes ownership of the surface and frees it. A null surface gives an empty vector, so a failed
// load shows up as a mismatch with the expected pixels and not as a crash.
std::vector<uint8_t> pixels(SDL_Surface* s) {
    std::vector<uint8_t> out;
    if (!s) return out;
    EXPECT_EQ(s->format->format, FORMAT);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// The request holds a pointer to the file, and the wait must name the same file and size as the
// post to get that picture back.
std::vector<uint8_t> fromWorker(RasterWorker& worker, const SvgFile& file, int w, int h) {
    worker.post({&file, w, h}, SvgFile::MAX_SIDE);
    RasterWorker::Done done;
    EXPECT_TRUE(worker.waitFor({&file, w, h}, done));
    return pixels(done.surface);
}

std::size_t entries(const fs::path& folder) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".raster";
    return n;
}

// Large enough to be kept, in the picture's own proportions.
std::pair<int, int> keptSize(const SvgFile& file) {
    // Scales the shorter side up to about 160 pixels and leaves larger pictures alone: 100 x 50
    // grows by 160 / 50 = 3.2 to 320 x 160.
    const double grow = std::max(1.0, 160.0 / std::min(file.width, file.height));
    return {static_cast<int>(file.width * grow), static_cast<int>(file.height * grow)};
}

TEST(RasterStore, EveryShippedSpriteComesBackAsDrawn) {
    TestWorld tw;
    const fs::path folder = tempDir("raster-store");
    const std::vector<std::string> names = tw.assets->list("sprites", ".svg");
    // Without a minimum, an empty asset list would let the loops below pass without testing
    // anything.
    ASSERT_GE(names.size(), 20u);
    std::vector<std::vector<uint8_t>> cold;
    {
        RasterWorker worker(FORMAT, folder);
        for (const std::string& name : names) {
            const SvgFile& file = *tw.assets->sprite(name);
            const auto [w, h] = keptSize(file);
            cold.push_back(fromWorker(worker, file, w, h));
        }
    }  // its stores finish as it stops
    // One entry for each name also shows that no two sprites shared a key and overwrote each
    // other.
    EXPECT_EQ(entries(folder), names.size());
    RasterWorker warm(FORMAT, folder);
    // The store is read directly as well, since a worker that missed an entry would draw the
    // sprite again and still return the right pixels.
    const RasterStore store(folder);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const SvgFile& file = *tw.assets->sprite(names[i]);
        const auto [w, h] = keptSize(file);
        const std::vector<uint8_t> expected = drawn(file, w, h);
        EXPECT_EQ(cold[i], expected) << names[i];
        EXPECT_EQ(pixels(store.load(RasterStore::key(file, w, h, SvgFile::MAX_SIDE, FORMAT))), expected) << names[i];
        EXPECT_EQ(fromWorker(warm, file, w, h), expected) << names[i];
    }
}

TEST(RasterStore, ABadEntryIsSaidDrawnAgainAndReplaced) {
    TestWorld tw;
    const SvgFile& file = *tw.assets->sprite("chopper");
    const SvgFile& other = *tw.assets->sprite("enemy0");
    const RasterStore::Key key = RasterStore::key(file, 256, 128, SvgFile::MAX_SIDE, FORMAT);
    const std::vector<uint8_t> expected = drawn(file, 256, 128);
    // Makes the bytes of a well-formed entry for a given picture and key, so the cases below can
    // spoil one thing at a time or file a sound entry under the wrong key.
    auto entryOf = [](const SvgFile& f, const RasterStore::Key& k) {
        SDL_Surface* s = f.rasterise(k.w, k.h, k.maxSide);
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, FORMAT, 0);
        std::string bytes = RasterStore::entry(k, *c);
        SDL_FreeSurface(s);
        SDL_FreeSurface(c);
        return bytes;
    };
    const std::string good = entryOf(file, key);
    const struct {
        const char* name;
        const char* said;
        std::string bytes;
    } cases[] = {
        {"empty", "is cut short", ""},
        {"cut in its header", "is cut short", good.substr(0, 20)},
        {"cut in its pixels", "is cut short", good.substr(0, good.size() / 2)},
        {"a pixel changed", "is damaged",
         [&] {
             std::string b = good;
             // Flips one bit near the end and keeps the length, so the entry cannot be told from a
             // good one by its size.
             b[b.size() - 3] ^= 0x10;
             return b;
         }()},
        {"not an entry", "is not a stored sprite", std::string(4096, 'x')},
        {"another version", "is from another version",
         [&] {
             std::string b = good;
             // Changes a single byte near the start; the message expected is about the version,
             // not about damage.
             b[11] ^= 0x7f;
             return b;
         }()},
        {"another sprite's", "holds another picture",
         entryOf(other, RasterStore::key(other, 256, 128, SvgFile::MAX_SIDE, FORMAT))},
        {"another size's", "holds another picture",
         entryOf(file, RasterStore::key(file, 128, 128, SvgFile::MAX_SIDE, FORMAT))},
    };
    for (const auto& c : cases) {
        const fs::path folder = tempDir("raster-bad");
        const RasterStore store(folder);
        { std::ofstream(store.pathOf(key), std::ios::binary) << c.bytes; }
        // Capturing starts before the worker exists and is read after its scope closes, so
        // whatever it prints in its lifetime is included and the replacement entry is on disk for
        // the load below.
        testing::internal::CaptureStderr();
        {
            RasterWorker worker(FORMAT, folder);
            EXPECT_EQ(fromWorker(worker, file, 256, 128), expected) << c.name;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("sprite store: " + store.pathOf(key).string() + " " + c.said + "; drawn again"),
                  std::string::npos)
            << c.name << ": " << said;
        // A second capture around a direct load shows that the entry was rewritten: the right
        // pixels come back and nothing is reported.
        testing::internal::CaptureStderr();
        EXPECT_EQ(pixels(store.load(key)), expected) << c.name << ": not replaced";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
}

TEST(RasterStore, TheFolderKeepsToItsSizeTheOldestGoingFirst) {
    TestWorld tw;
    const SvgFile& file = *tw.assets->sprite("chopper");
    const fs::path folder = tempDir("raster-bounded");
    auto keyAt = [&](int side) { return RasterStore::key(file, side, side, SvgFile::MAX_SIDE, FORMAT); };
    // A blank surface is enough here, because only the size of the entries and the order of saving
    // matter.
    auto entryAt = [&](int side) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, FORMAT);
        std::string bytes = RasterStore::entry(keyAt(side), *s);
        SDL_FreeSurface(s);
        return bytes;
    };
    const std::size_t one = entryAt(200).size();
    // The limit is two and a half entries of side 200. Side 204 has only about 4% more pixels, so
    // two entries fit and a third does not, which gives the count of 2 below.
    RasterStore store(folder, one * 5 / 2);
    for (int side = 200; side < 205; ++side) {
        store.save(keyAt(side), entryAt(side));
        std::uintmax_t total = 0;
        // Sums every file in the folder, whatever its extension, after each save, so going over
        // the limit for a while between saves would also fail.
        for (const auto& e : fs::directory_iterator(folder)) total += e.file_size();
        EXPECT_LE(total, one * 5 / 2) << "after " << side;
    }
    EXPECT_EQ(entries(folder), 2u);
    for (int side : {203, 204}) EXPECT_TRUE(fs::exists(store.pathOf(keyAt(side)))) << side;
}

TEST(RasterStore, AFolderThatCannotBeWrittenIsSaidOnceAndPicturesStillCome) {
    TestWorld tw;
    // An ordinary file stands where the folder should be, so no entry can be created beneath it.
    const fs::path blocked = tempDir("raster-blocked") / "a-file";
    { std::ofstream(blocked) << "not a folder"; }
    const SvgFile& file = *tw.assets->sprite("chopper");
    testing::internal::CaptureStderr();
    {
        RasterWorker worker(FORMAT, blocked);
        EXPECT_EQ(fromWorker(worker, file, 256, 128), drawn(file, 256, 128));
        // The second size is a new picture with its own save to attempt, yet the whole captured
        // text must equal one line.
        EXPECT_EQ(fromWorker(worker, file, 300, 150), drawn(file, 300, 150));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "sprite store: cannot write " + blocked.string() + "; sprites are drawn at every start\n";
    EXPECT_EQ(said, line);
    // The file in the way must keep its length, so it was neither replaced nor appended to.
    EXPECT_EQ(fs::file_size(blocked), std::string("not a folder").size());
}

}  // namespace
