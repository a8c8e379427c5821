// Converting designations allocates nothing: global operator new is counted
// around a loop of DeviceConvert calls on every family. This file replaces
// the global allocation functions for the whole test binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "DesignationFixture.h"

namespace {
std::atomic<uint64_t> NewCalls{0};
}  // namespace

// Kept out of line: inlined, GCC would pair free() with operator new and warn
// of a mismatch that is none.
[[gnu::noinline]] void* operator new(size_t size) {
    NewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
    NewCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

struct Conversion {
    Family family;
    const char* text;
    int32_t count;
};

// Designations that convert, in every form, and a few that fail.
constexpr Conversion Conversions[] = {
    {Wren, "D100", -1},  {Wren, "X1F", 1},          {Wren, "K4M0", -1},     {Wren, "D100.F", -1},
    {Wren, "M9000", -1}, {Wren, "R5", 4},           {Finch, "TN5", -1},     {Heron, "W1ff", 3},
    {Egret, "XA0", -1},  {Lark, "ER1\\R100", 10},   {Lark, "ER01\\R5", -1}, {Plover, "W180", -1},
    {Plover, "X48", 7},  {Robin, "EM3\\EM100", -1}, {Robin, "ED100", 2},    {Wren, "D100", 5000},
    {Wren, "XG0", -1},   {Robin, "EM256\\EM0", -1},
};

TEST(DeviceConvertAllocation, ConvertingAllocatesNothing) {
    std::vector<CpuPtr> cpus;
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        SystemData1Record points;
        for (size_t offset = 0; offset + 1 < 41; offset += 2) points.u16(offset, 4096);
        SystemData1Set(cpu.get(), points.data());
        ParameterRecord parameter;
        parameter.u16(4, 1024);
        ParameterWorkSet(cpu.get(), parameter.data());
        CasetTypeSet(cpu.get(), 1);
        CpuCodeSet(cpu.get(), 148);
        BlockMapRecord map;
        map.u8(0, 0x02);  // block 1
        ExtendFileRSet(cpu.get(), map.data());
        cpus.push_back(std::move(cpu));
    }
    Record<38> plover;
    plover.u16(1, 0x100 << 1).u16(3, 0x200).u16(7, 0x40 >> 2).u8(9, 0x80 >> 4);
    SystemDataSet(cpus[Plover].get(), plover.data());

    std::vector<StringPtr> texts;
    for (const auto& c : Conversions) texts.push_back(StringMake(c.text));

    // Every converting row must convert, or the loop proves nothing.
    uint32_t converted = 0;
    uint64_t before = NewCalls.load();
    for (int round = 0; round < 100; ++round) {
        for (size_t i = 0; i < std::size(Conversions); ++i) {
            KoString designation = texts[i].get();
            uint8_t address[4] = {};
            int32_t count = Conversions[i].count;
            int32_t deviceType = 0;
            int32_t deviceNumber = 0;
            DeviceConvertRequest request{&designation, address, &count, &deviceType, &deviceNumber};
            if (DeviceConvert(cpus[Conversions[i].family].get(), &request) == 0) ++converted;
        }
    }
    uint64_t calls = NewCalls.load() - before;
    EXPECT_EQ(calls, 0u);
    // The counter sees the allocations it is meant to see. The pointer goes
    // through a volatile, or Clang drops the unused pair of new and delete.
    int* volatile probe = new int(1);
    EXPECT_EQ(NewCalls.load() - before, 1u);
    delete probe;
    EXPECT_EQ(converted, 100u * (std::size(Conversions) - 3));
}

// Device address records render into fixed buffers under the converter lock.
TEST(DeviceConvertAllocation, DeviceAddressConvertAllocatesNothing) {
    std::vector<CpuPtr> cpus;
    for (Family family : Families) cpus.push_back(CpuCreate(family));
    const DeviceAddressRecord records[] = {
        {0xA8, 0, 100, 0, 0, 0},       // D100
        {0xA8, 0, 100, 0, 0x4001, 0},  // D100Z1
        {0x9C, 0, 0xA0, 0, 0, 0},      // X0A0
        {0xC2, 0, 5, 0, 0, 0},         // TN5
        {0xA8, 0, 100, 0, 0x0800, 0},  // @D100, refused
    };
    uint32_t converted = 0;
    uint64_t before = NewCalls.load();
    for (int round = 0; round < 100; ++round) {
        for (const auto& cpu : cpus) {
            for (const auto& record : records) {
                uint32_t value = 0;
                if (DeviceAddressConvert(cpu.get(), &record, &value) == 0) ++converted;
            }
        }
    }
    EXPECT_EQ(NewCalls.load() - before, 0u);
    EXPECT_GT(converted, 0u) << "some records must convert, or the loop proves nothing";
}

// The block-form name as usually typed (no leading zero) is an immortal
// string: DeviceCheckConvert allocates nothing for it, the host sees the same
// text and may release it as often as it received it. Any other typing still
// gets its name made as typed.
TEST(DeviceConvertAllocation, BlockNameAsUsuallyTypedAllocatesNothing) {
    CpuPtr cpu = CpuCreate(Lark);
    CpuCodeSet(cpu.get(), 148);
    CasetTypeSet(cpu.get(), 1);
    BlockMapRecord map;
    map.u8(0, 0x02);  // block 1
    ExtendFileRSet(cpu.get(), map.data());
    struct BlockNameCase {
        const char* text;
        const char* name;
        int32_t number;
        bool allocates;
    };
    const BlockNameCase cases[] = {
        {"ER1\\R100", "ER1\\R", 100, false},
        {"ER01\\R100", "ER01\\R", 100, true},
        {"ER001\\R5", "ER001\\R", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StringPtr designation = StringMake(c.text);
        for (int round = 0; round < 3; ++round) {
            DeviceDesignationRecord record{designation.get(), -1, 1, nullptr, 0, 0, 0};
            const uint64_t before = NewCalls.load();
            ASSERT_EQ(DeviceCheckConvert(cpu.get(), &record), 0u);
            const uint64_t calls = NewCalls.load() - before;
            if (c.allocates) {
                EXPECT_GE(calls, 1u);
            } else {
                EXPECT_EQ(calls, 0u);
            }
            EXPECT_STREQ(KoStringTextGet(record.deviceName), c.name);
            EXPECT_EQ(record.deviceNumber, c.number);
            KoStringRelease(record.deviceName);
        }
    }
}

}  // namespace
