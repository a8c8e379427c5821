// The diagnosis when memory runs out: each allocation it makes fails in turn,
// and every time the answer is ResultNoMemory, the host's diagnosis keeps what
// it held and nothing stays allocated. A program of its own, since it replaces
// the global allocation functions with ones that fail on demand.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "HostFixture.h"

namespace {
// Allocations still to succeed before one fails; negative: none fails.
std::atomic<int64_t> AllocationsBeforeFailure{-1};
std::atomic<int64_t> LiveAllocations{0};
std::atomic<int64_t> FailedAllocations{0};

void* Allocate(size_t size) noexcept {
    if (AllocationsBeforeFailure.load() == 0) {
        FailedAllocations.fetch_add(1);
        return nullptr;
    }
    if (AllocationsBeforeFailure.load() > 0) AllocationsBeforeFailure.fetch_sub(1);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) LiveAllocations.fetch_add(1);
    return p;
}
void Free(void* p) noexcept {
    if (p == nullptr) return;
    LiveAllocations.fetch_sub(1);
    std::free(p);
}
}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { Free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { Free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { Free(p); }
[[gnu::noinline]] void operator delete[](void* p, size_t) noexcept { Free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

namespace {

struct FailureCase {
    Family family;
    const char* text;
    bool suggested;  // the path that makes and checks a suggestion
};

const FailureCase FailureCases[] = {
    {Wren, "D100", false},       // the message of an accepted designation
    {Wren, "d100", true},        // a suggestion, converted before it is offered
    {Wren, "D1F", true},         // the number in the other radix
    {Wren, "XG0", false},        // a refusal without suggestion
    {Lark, "ER1\\R100", false},  // the block-form name the reading makes
};

TEST(DiagnosisAllocationFailure, EveryFailedAllocationAnswersNoMemoryAndKeepsNothing) {
    for (const auto& c : FailureCases) {
        SCOPED_TRACE(c.text);
        CpuPtr cpu = CpuCreate(c.family);
        SystemData1Record points;
        points.u16(0, 2048).u16(2, 2048).u16(12, 1024);
        SystemData1Set(cpu.get(), points.data());
        CpuCodeSet(cpu.get(), 148);
        CasetTypeSet(cpu.get(), 1);
        BlockMapRecord map;
        map.u8(0, 0x02);  // block 1
        ExtendFileRSet(cpu.get(), map.data());
        StringPtr designation = StringMake(c.text);
        DeviceDesignationRecord record{designation.get(), -1, 1, nullptr, 0, 0, 0};

        bool completed = false;
        int failuresSeen = 0;
        for (int64_t allowed = 0; !completed && allowed < 64; ++allowed) {
            DeviceDesignationDiagnosis diagnosis;
            std::memset(&diagnosis, 0x5A, sizeof diagnosis);
            const DeviceDesignationDiagnosis before = diagnosis;
            const int64_t live = LiveAllocations.load();
            const int64_t failedBefore = FailedAllocations.load();
            AllocationsBeforeFailure.store(allowed);
            const uint32_t answer = DeviceDesignationDiagnose(cpu.get(), &record, &diagnosis);
            AllocationsBeforeFailure.store(-1);
            const bool failureInjected = FailedAllocations.load() != failedBefore;
            if (answer == ResultNoMemory) {
                ++failuresSeen;
                EXPECT_TRUE(failureInjected) << "no memory, yet every allocation succeeded";
                EXPECT_EQ(std::memcmp(&diagnosis, &before, sizeof diagnosis), 0)
                    << "diagnosis written with allocation " << allowed << " failing";
                EXPECT_EQ(LiveAllocations.load(), live) << "a leak with allocation " << allowed;
                continue;
            }
            EXPECT_FALSE(failureInjected)
                << "allocation " << allowed << " failed, answer " << std::hex << answer;
            EXPECT_EQ(diagnosis.suggestion != nullptr, c.suggested);
            KoStringRelease(diagnosis.message);
            KoStringRelease(diagnosis.suggestion);
            EXPECT_EQ(LiveAllocations.load(), live);
            completed = !failureInjected;
        }
        EXPECT_TRUE(completed) << "the diagnosis never completed";
        EXPECT_GT(failuresSeen, 0) << "no allocation was ever failed";
        EXPECT_EQ(record.deviceName, nullptr);
    }
}

}  // namespace
