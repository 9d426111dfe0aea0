/*
 * Rounds a size up to a multiple of 16 and serves it from that class's free list, or else from the
 * unused end of its chunk. Larger or zero sizes go to the global heap. Blocks store no size, so
 * Free must get the size given to Allocate.
 */
#include "engine/object/ComponentAllocator.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace Engine::ComponentAllocator {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

// A freed block holds this link in its own first bytes.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kClasses> classes{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

Pools& State() {
    static Pools* pools = new Pools();  // lives to the very end: components may die in static teardown
    return *pools;
}

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63, the last. Size 0 would wrap around, so
// callers sort it out first.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kMaxPooled) return ::operator new(size);
    Pools& pools = State();
    SizeClass& sc = pools.classes[ClassOf(size)];
    if (sc.free) {
        FreeBlock* b = sc.free;
        sc.free = b->next;
        return b;
    }
    const std::size_t block = (ClassOf(size) + 1) * kGranule;
    // A chunk serves one class; a rest too short for a block stays unused.
    if (sc.cursor == nullptr || sc.cursor + block > sc.end) {
        pools.chunks.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        sc.cursor = pools.chunks.back().get();
        sc.end = sc.cursor + kChunkBytes;
    }
    void* p = sc.cursor;
    sc.cursor += block;
    return p;
}

void Free(void* p, std::size_t size) {
    if (!p) return;
    if (!kPooled || size == 0 || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    SizeClass& sc = State().classes[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = sc.free;
    sc.free = b;
}

}  // namespace Engine::ComponentAllocator
