// Component memory, kept by size: a spawn's components take the blocks the
// last removed ones gave back, so a warm game spawns without the heap. Blocks
// are never returned (the most ever live at once is what is held).
#include <cstddef>
#include <mutex>
#include <new>

#include "platform/core/Component.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define RS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define RS_POISON(p, n) ((void)(p), (void)(n))
#define RS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {

namespace {

constexpr std::size_t STEP = alignof(std::max_align_t);
constexpr std::size_t CLASSES = 128;  // blocks up to 2 KB on 16-byte steps; larger ones use the heap
// Blocks taken from the heap at once when a size runs out: a game whose
// crowd grows a little past its busiest moment yet finds them there.
constexpr int AHEAD = 8;

struct FreeBlock {
    FreeBlock* next;
};

// Loaders on other threads make components too.
std::mutex guard;
FreeBlock* freeBlocks[CLASSES] = {};

std::size_t classOf(std::size_t size) { return (size + STEP - 1) / STEP; }

}  // namespace

void* Component::operator new(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= CLASSES) return ::operator new(size);
    std::lock_guard lock(guard);
    if (!freeBlocks[c])
        for (int i = 0; i < AHEAD; ++i) {
            auto* b = static_cast<FreeBlock*>(::operator new(c* STEP));
            b->next = freeBlocks[c];
            freeBlocks[c] = b;
            RS_POISON(b + 1, c * STEP - sizeof(FreeBlock));
        }
    FreeBlock* b = freeBlocks[c];
    RS_UNPOISON(b + 1, c * STEP - sizeof(FreeBlock));
    freeBlocks[c] = b->next;
    return b;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = classOf(size);
    if (c >= CLASSES) return ::operator delete(p);
    std::lock_guard lock(guard);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = freeBlocks[c];
    freeBlocks[c] = b;
    // A component used after it was freed still trips the sanitizer (past
    // the link, which the leak checker follows to find the block held).
    RS_POISON(b + 1, c * STEP - sizeof(FreeBlock));
}

}  // namespace platform
