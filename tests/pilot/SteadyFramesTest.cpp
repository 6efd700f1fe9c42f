// Play allocates nothing: a shipped stage flown by the pilot and drawn as a
// window draws it, with every heap allocation of our own code counted
// (operator new, and malloc called from our code), frame by frame. Steady
// frames never allocate, counting score texts included. Frames that spawn
// shots, bombs, enemies and effects (and the frame after, when what was
// spawned starts) allocate nothing either once the game is warm: once each
// kind has been made and removed, its objects and components are made again
// in the room the removed ones left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <thread>

#include "pilot/Autopilot.hpp"
#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "support/TestWorld.hpp"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The form std::stable_sort's buffer comes from; left to the runtime, a
// sanitizer's own new would hand out what the delete below frees.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}
// The replacement pair: memory from the news above goes back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

#if !defined(__SANITIZE_ADDRESS__)
// malloc too, when this program's own code calls it (the engine and the game
// are linked into it; SDL and the C++ runtime are not). The sanitizers keep
// malloc to themselves, so there only operator new is counted.
extern "C" char __executable_start, etext;
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
namespace {
void countFrom(const void* caller) {
    if (counting && caller >= &__executable_start && caller < &etext) ++allocations;
}
}  // namespace
extern "C" void* malloc(std::size_t n) {
    countFrom(__builtin_return_address(0));
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    countFrom(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
    countFrom(__builtin_return_address(0));
    return __libc_realloc(p, n);
}
#endif

namespace {

// Allocations the pilot's flight over Stage01 made: in `frames` steady
// frames, and in the frames that spawned (or followed a spawn) among them.
struct Flight {
    int steady = 0, spawning = 0;
    long steadyAllocations = 0, spawningAllocations = 0;
};

// The pilot flies Stage01 (drawn: as a window draws it) and the frames after
// the start are counted; it flies the same stretch `before` times first, from
// a fresh load each time, and the last flight is counted.
Flight fly(bool drawn, int frames, int before) {
    testing_support::TestWorld tw({}, 3);
    platform::Display display(platform::Display::Options{true});
    EXPECT_TRUE(display.ok()) << display.error();
    platform::Renderer renderer(display.renderer(), *tw.assets);
    auto frame = [&](bool draw) {
        tw->input().beginFrame();
        tw->update(0.00125);
        if (draw) renderer.draw(tw.world(), {});
        renderer.endFrame(tw->time().clock());
        tw->endFrame();
    };
    Flight flight;
    for (int flown = 0; flown <= before; ++flown) {
        EXPECT_TRUE(tw->loadSceneNow("Stage01").empty());
        pilot::engageAutopilot(tw.world());
        // The craft is in and the pilot has looked about; the last 0.6 s drawn,
        // so the pictures held at one size have their own textures.
        for (int i = 0; i < 2400; ++i) frame(drawn && i >= 1920);
        for (int i = 0; i < 1000000 && renderer.sprites().preparing() > 0; ++i) {
            std::this_thread::yield();
            renderer.endFrame(tw->time().clock());
        }
        // The frame after the wait has textures to make (a steady game has
        // none): it is flown first, uncounted.
        frame(drawn);
        flight = {};
        uint64_t lastSerial = tw->objects().back()->serial();
        bool spawnedLastFrame = false;
        for (int f = 0; f < 2 * frames && flight.steady < frames; ++f) {
            std::size_t scenes = tw->scenesLoaded().size();
            allocations = 0;
            counting = true;
            frame(drawn);
            counting = false;
            EXPECT_EQ(tw->scenesLoaded().size(), scenes) << "the flight is of one stage";
            uint64_t serial = tw->objects().back()->serial();
            bool spawned = serial != lastSerial;
            if (!spawned && !spawnedLastFrame) {
                ++flight.steady;
                flight.steadyAllocations += allocations;
            } else {
                ++flight.spawning;
                flight.spawningAllocations += allocations;
            }
            lastSerial = serial;
            spawnedLastFrame = spawned;
        }
        EXPECT_GE(flight.steady, frames);
    }
    return flight;
}

TEST(SteadyFrames, AShippedStageFlownByThePilotAllocatesNothingBetweenSpawns) {
    EXPECT_EQ(fly(false, 10000, 0).steadyAllocations, 0);
}

TEST(SteadyFrames, DrawingItAllocatesNothingEither) { EXPECT_EQ(fly(true, 1000, 0).steadyAllocations, 0); }

// The long stretch spawns the craft's shots and bombs, enemies' shots, bonus
// items, explosions, trails and score popups; the short one, drawn, those of
// its half second. Flown twice before, the long one has had its busiest
// moments (a flight is not exactly the last one).
TEST(SteadyFrames, FramesThatSpawnAllocateNothingOnceWarm) {
    const struct {
        bool drawn;
        int frames, before;
    } flights[] = {{false, 40000, 2}, {true, 400, 1}};
    for (const auto& f : flights) {
        const Flight flight = fly(f.drawn, f.frames, f.before);
        EXPECT_GE(flight.spawning, f.frames / 40) << "drawn " << f.drawn;
        EXPECT_EQ(flight.spawningAllocations, 0) << "drawn " << f.drawn;
        EXPECT_EQ(flight.steadyAllocations, 0) << "drawn " << f.drawn;
    }
}

}  // namespace
