// Steady play allocates nothing: a shipped stage flown by the pilot, with
// every heap allocation counted, frame by frame. A frame that spawns or loads
// a scene may allocate, and so may the next one (what was spawned starts);
// every other frame may not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "pilot/Autopilot.hpp"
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

namespace {

TEST(SteadyFrames, AShippedStageFlownByThePilotAllocatesNothingBetweenSpawns) {
    testing_support::TestWorld tw({}, 3);
    ASSERT_TRUE(tw->loadSceneNow("Stage01").empty());
    pilot::engageAutopilot(tw.world());
    tw.run(2400, 0.00125);  // the craft is in, the pilot has looked about

    int steady = 0;
    long steadyAllocations = 0;
    uint64_t lastSerial = tw->objects().back()->serial();
    bool spawnedLastFrame = true;
    for (int frame = 0; frame < 20000 && steady < 10000; ++frame) {
        std::size_t scenes = tw->scenesLoaded().size();
        allocations = 0;
        counting = true;
        tw->input().beginFrame();
        tw->runFrame(0.00125);
        counting = false;
        uint64_t serial = tw->objects().back()->serial();
        bool spawned = serial != lastSerial || tw->scenesLoaded().size() != scenes;
        if (!spawned && !spawnedLastFrame) {
            ++steady;
            steadyAllocations += allocations;
        }
        lastSerial = serial;
        spawnedLastFrame = spawned;
    }
    EXPECT_GE(steady, 10000);
    EXPECT_EQ(steadyAllocations, 0);
}

}  // namespace
