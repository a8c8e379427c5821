// A global allocator for a test program of its own: while armed, it counts
// the allocations, fails the one asked for, and tracks each block allocated
// until it is freed, so a block still tracked after a run is one the code
// under test kept. The test's own allocations (and gtest's) happen unarmed and
// stay out of it. Include it in exactly one file of the program: it replaces
// the global operator new and delete. The tests run on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

bool Armed = false;
int64_t AllocationsBeforeFailure = -1;  // negative: none fails
bool FailureInjected = false;
constexpr size_t TrackedRoom = 256;
void* Tracked[TrackedRoom];
size_t TrackedCount = 0;
bool TrackedOverflow = false;

void* BlockGet(size_t size) noexcept {
    if (!Armed) return std::malloc(size == 0 ? 1 : size);
    if (AllocationsBeforeFailure == 0) {
        AllocationsBeforeFailure = -1;
        FailureInjected = true;
        return nullptr;
    }
    if (AllocationsBeforeFailure > 0) --AllocationsBeforeFailure;
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        if (TrackedCount < TrackedRoom) {
            Tracked[TrackedCount++] = block;
        } else {
            TrackedOverflow = true;
        }
    }
    return block;
}

void BlockFree(void* block) noexcept {
    for (size_t i = 0; i < TrackedCount; ++i) {
        if (Tracked[i] == block) {
            Tracked[i] = Tracked[--TrackedCount];
            break;
        }
    }
    std::free(block);
}

// Armed around the call under test only.
struct ArmedCall {
    ArmedCall() { Armed = true; }
    ~ArmedCall() { Armed = false; }
    ArmedCall(const ArmedCall&) = delete;
    ArmedCall& operator=(const ArmedCall&) = delete;
};

}  // namespace

// Kept out of line: inlined, GCC would pair free() with operator new and warn
// of a mismatch that is none.
[[gnu::noinline]] void* operator new(size_t size) {
    if (void* block = BlockGet(size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return BlockGet(size);
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return BlockGet(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { BlockFree(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { BlockFree(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { BlockFree(p); }
[[gnu::noinline]] void operator delete[](void* p, size_t) noexcept { BlockFree(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { BlockFree(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { BlockFree(p); }
