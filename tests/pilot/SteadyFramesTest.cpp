// Steady play allocates nothing: a shipped stage flown by the pilot and
// drawn as a window draws it, with every heap allocation of our own code
// counted (operator new, and malloc called from our code), frame by frame.
// A frame that spawns or loads a scene may allocate, and so may the next
// one (what was spawned starts); every other frame may not, counting score
// texts included.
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

// `frames` steady frames of the pilot flying Stage01 (drawn: as a window
// draws them); the allocations they made.
long steadyAllocations(bool drawn, int frames) {
    testing_support::TestWorld tw({}, 3);
    platform::Display display(platform::Display::Options{true});
    EXPECT_TRUE(display.ok()) << display.error();
    platform::Renderer renderer(display.renderer(), *tw.assets);
    EXPECT_TRUE(tw->loadSceneNow("Stage01").empty());
    pilot::engageAutopilot(tw.world());
    auto frame = [&](bool draw) {
        tw->input().beginFrame();
        tw->update(0.00125);
        if (draw) renderer.draw(tw.world(), {});
        renderer.endFrame(tw->time().clock());
        tw->endFrame();
    };
    // The craft is in and the pilot has looked about; the last 0.6 s drawn,
    // so the pictures held at one size have their own textures.
    for (int i = 0; i < 2400; ++i) frame(drawn && i >= 1920);
    for (int i = 0; i < 1000000 && renderer.sprites().preparing() > 0; ++i) {
        std::this_thread::yield();
        renderer.endFrame(tw->time().clock());
    }
    int steady = 0;
    long total = 0;
    uint64_t lastSerial = tw->objects().back()->serial();
    bool spawnedLastFrame = true;
    for (int f = 0; f < 2 * frames && steady < frames; ++f) {
        std::size_t scenes = tw->scenesLoaded().size();
        allocations = 0;
        counting = true;
        frame(drawn);
        counting = false;
        uint64_t serial = tw->objects().back()->serial();
        bool spawned = serial != lastSerial || tw->scenesLoaded().size() != scenes;
        if (!spawned && !spawnedLastFrame) {
            ++steady;
            total += allocations;
        }
        lastSerial = serial;
        spawnedLastFrame = spawned;
    }
    EXPECT_GE(steady, frames);
    return total;
}

TEST(SteadyFrames, AShippedStageFlownByThePilotAllocatesNothingBetweenSpawns) {
    EXPECT_EQ(steadyAllocations(false, 10000), 0);
}

TEST(SteadyFrames, DrawingItAllocatesNothingEither) { EXPECT_EQ(steadyAllocations(true, 1000), 0); }

}  // namespace
