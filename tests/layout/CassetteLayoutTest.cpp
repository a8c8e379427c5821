// Extended file register blocks: start addresses, the block at an address,
// the block numbers a CPU allows and the blocks its memory holds.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "cpu/KoCommunicationCPUHeron.h"

namespace {

uint32_t BlockAddress(KoCommunicationCPU* cpu, int32_t block) {
    uint32_t address = 0xDEADBEEF;
    EXPECT_EQ(ExtendFileRBlockNumberAddressGet(cpu, block, &address), 0u) << block;
    return address;
}

struct BlockAddressCase {
    int32_t block;
    uint32_t address;
};

// Cassette type 0 (0x24000 bytes) with no top areas.
constexpr BlockAddressCase LargeCassetteBlocks[] = {
    {1, 0x40000},   {9, 0x20000},  // in the cassette, stacked downwards
    {10, 0xEC000},  {11, 0xE8000},   {12, 0xE4000},
    {13, 0xDC000},  {14, 0xD8000},   {28, 0xA0000},  // a block's gap between 12 and 13
    {29, 0x800000}, {256, 0xB8C000},                 // the extension memory
};

TEST(BlockAddresses, LargeCassetteWithoutTopAreas) {
    CpuPtr cpu = CpuCreate(Lark);
    CasetTypeSet(cpu.get(), 0);
    for (const auto& c : LargeCassetteBlocks) {
        EXPECT_EQ(BlockAddress(cpu.get(), c.block), c.address) << c.block;
        uint32_t block = 0;
        EXPECT_EQ(ExtendFileRBlockNumberGet(cpu.get(), static_cast<int32_t>(c.address), &block),
                  0u);
        EXPECT_EQ(block, static_cast<uint32_t>(c.block)) << std::hex << c.address;
    }
}

TEST(BlockAddresses, TopAreasPushTheCassetteBlocksDown) {
    CpuPtr cpu = CpuCreate(Heron);
    CasetTypeSet(cpu.get(), 5);  // 0x10000 bytes, top at 0x30000
    ParameterRecord parameter;
    parameter.u16(4, 0x100).u16(6, 0x80).u8(12, 0x03).u8(16, 0xFF);  // R, C, both latches, trace
    ParameterWorkSet(cpu.get(), parameter.data());
    // top - 2(C + R + L) - D - S - 16384k with L = R
    uint32_t below = 0x30000 - 2 * (0x80 + 0x100 + 0x100) - 8192 - 8192;
    EXPECT_EQ(BlockAddress(cpu.get(), 1), below - 0x4000);
    EXPECT_EQ(BlockAddress(cpu.get(), 2), below - 0x8000);
    EXPECT_EQ(BlockAddress(cpu.get(), 10), 0x3C000u) << "the small cassettes' base";
    EXPECT_EQ(BlockAddress(cpu.get(), 13), 0x3C000u - 0x10000);
}

TEST(BlockAddresses, NumbersOutsideOneTo256AreRefused) {
    CpuPtr cpu = CpuCreate(Robin);
    for (int32_t block : {0, 257, -1, INT32_MIN, INT32_MAX}) {
        uint32_t address = 0x1234;
        EXPECT_EQ(ExtendFileRBlockNumberAddressGet(cpu.get(), block, &address),
                  ResultBlockNumberError)
            << block;
        EXPECT_EQ(address, 0x1234u) << "output untouched";
    }
}

struct BlockNumberCase {
    const char* why;
    uint32_t casetType;
    int32_t address;
    uint32_t result;
    uint32_t block;
};

constexpr BlockNumberCase BlockNumberCases[] = {
    {"the gap before block 13", 0, 0xE0000, ResultBlockAddressError, 0},
    {"small cassette: 0x3C000 is block 10", 6, 0x3C000, 0, 10},
    {"small cassette: 0x38000 is block 11", 6, 0x38000, 0, 11},
    {"small cassette: 0x34000 is found among blocks 1 to 9", 6, 0x34000, 0, 1},
    {"large cassette: 0x3C000 searched in blocks 1 to 9", 0, 0x3C000, 0, 2},
    {"large cassette: 0x3E000 is no block", 0, 0x3E000, ResultBlockAddressError, 0},
    {"inside an extension block", 0, 0x800000 + 0x4001, ResultBlockAddressError, 0},
    {"past block 256", 0, 0xB90000, ResultBlockAddressError, 0},
    {"below the cassette", 0, 0x1C000, ResultBlockAddressError, 0},
    {"negative addresses are below everything", 0, -0x4000, ResultBlockAddressError, 0},
    {"between the cassette and the fixed blocks", 0, 0x50000, ResultBlockAddressError, 0},
};

TEST(BlockNumbers, FromAddresses) {
    for (const auto& c : BlockNumberCases) {
        CpuPtr cpu = CpuCreate(Egret);
        CasetTypeSet(cpu.get(), c.casetType);
        uint32_t block = 0xAAAA;
        EXPECT_EQ(ExtendFileRBlockNumberGet(cpu.get(), c.address, &block), c.result) << c.why;
        EXPECT_EQ(block, c.result == 0 ? c.block : 0xAAAAu) << c.why;
    }
}

TEST(BlockNumbers, WrenFamilyHasNoConversions) {
    for (Family family : {Wren, Finch, Plover}) {
        CpuPtr cpu = CpuCreate(family);
        uint32_t out = 77;
        EXPECT_EQ(ExtendFileRBlockNumberGet(cpu.get(), 0x800000, &out), ResultNotSupported);
        EXPECT_EQ(ExtendFileRBlockNumberAddressGet(cpu.get(), 29, &out), ResultNotSupported);
        EXPECT_EQ(out, 77u);
    }
}

// The internal checks run on objects made directly: the block logic is
// reached by the designation parser, not by an export of its own.
struct NumberCheckCase {
    const char* why;
    uint32_t cpuCode;
    uint32_t nestcpuCode;
    uint32_t casetType;
    int32_t block;
    uint32_t result;
};

constexpr NumberCheckCase WrenNumberChecks[] = {
    {"CPU 160 has no blocks", 160, 130, 0, 1, ResultDeviceNameError},
    {"CPU 161 has no blocks", 161, 130, 0, 1, ResultDeviceNameError},
    {"162 under series 130: 20 allowed", 162, 130, 0, 20, 0},
    {"162 under series 130: 21 not", 162, 130, 0, 21, ResultBlockNumberError},
    {"163 under series 112, large cassette: 8", 163, 112, 0, 8, 0},
    {"163 under series 112, large cassette: 9 not", 163, 112, 0, 9, ResultBlockNumberError},
    {"162 under series 113, small cassette: 28", 162, 113, 5, 28, 0},
    {"162 under another series: 28", 162, 7, 0, 28, 0},
    {"other CPUs: 28", 146, 130, 0, 28, 0},
    {"other CPUs: 29 not", 146, 130, 0, 29, ResultBlockNumberError},
    {"negative numbers pass the limit", 146, 130, 0, -5, 0},
};

TEST(BlockNumberCheck, WrenLimitsByCpuAndSeries) {
    for (const auto& c : WrenNumberChecks) {
        KoCommunicationCPUWren wren;
        wren.CpuCodeSet(c.cpuCode);
        wren.NestcpuCodeSet(c.nestcpuCode);
        wren.CasetTypeSet(c.casetType);
        EXPECT_EQ(wren.ExtendFileRBlockNumberCheck(c.block), c.result) << c.why;
    }
}

// Finch and Plover allow blocks up to 28 on any CPU; Lark too, but for CPU
// code 148, which reaches every block; Heron and the families built on it
// leave the number to the groups.
struct LaterLimitCase {
    Family family;
    uint32_t cpuCode;
    int32_t block;
    uint32_t result;
};

constexpr LaterLimitCase LaterLimitChecks[] = {
    {Finch, 160, 28, 0},  // Finch knows no CPU 160 rule
    {Finch, 160, 29, ResultBlockNumberError},
    {Plover, 146, 28, 0},
    {Plover, 146, 29, ResultBlockNumberError},
    {Lark, 148, 256, 0},
    {Lark, 148, 1000, 0},
    {Lark, 146, 28, 0},
    {Lark, 146, 29, ResultBlockNumberError},
    {Heron, 146, 1000, 0},
    {Egret, 146, 256, 0},
    {Robin, 146, 256, 0},
};

TEST(BlockNumberCheck, LaterFamilies) {
    for (const auto& c : LaterLimitChecks) {
        const CpuPtr cpu = CpuCreate(c.family);
        cpu->CpuCodeSet(c.cpuCode);
        EXPECT_EQ(
            static_cast<KoCommunicationCPUWren*>(cpu.get())->ExtendFileRBlockNumberCheck(c.block),
            c.result)
            << FamilyNames[c.family] << " CPU " << c.cpuCode << " block " << c.block;
    }
}

// Lark and every later family read the block map; Finch and Plover the free
// space of the cassette, where the large cassette holds blocks 10 ... 28.
TEST(BlockCheck, EachFamilyReadsItsPresenceRule) {
    for (const Family family : {Finch, Plover, Lark, Heron, Egret, Robin}) {
        const CpuPtr cpu = CpuCreate(family);
        cpu->CasetTypeSet(0);
        const bool map = family != Finch && family != Plover;
        EXPECT_EQ(static_cast<KoCommunicationCPUWren*>(cpu.get())->ExtendFileRBlockCheck(10),
                  map ? ResultBlockNumberError : 0u)
            << FamilyNames[family] << ": an empty map, or a large cassette";
    }
}

TEST(BlockCheck, CassetteBlocksFitInTheFreeSpace) {
    // Mode 1, 64 KB, main program of 4096 words and no sub program:
    // main = 2(4096 + 2048) = 12288, free = 65536 - 12288 = 53248, 3 blocks.
    KoCommunicationCPUFinch cpu;
    cpu.CpuCodeSet(146);
    cpu.RomRamOperationSet(1);
    cpu.CasetTypeSet(5);
    cpu.ParameterWorkSet(ParameterRecord{}.u16(0, 4096).data());
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(3), 0u);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(4), ResultBlockNumberError);
    // Outside mode 1 the main program does not occupy the cassette.
    cpu.RomRamOperationSet(0);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(4), 0u);
    // A sub program takes its size plus 3072 words plus its micon program.
    cpu.ParameterWorkSet(ParameterRecord{}.u16(2, 1).u16(10, 2).data());
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(3), 0u);  // 65536 - 6148 = 59388: 3 blocks
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(4), ResultBlockNumberError);
}

TEST(BlockCheck, OverfullCassetteHasNoBlocks) {
    KoCommunicationCPUWren cpu;
    cpu.RomRamOperationSet(1);
    cpu.CasetTypeSet(1);  // 16 KB
    cpu.ParameterWorkSet(ParameterRecord{}.u16(0, 0xFFFF).data());
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(1), ResultBlockNumberError) << "free space is negative";
}

struct FixedBlockCase {
    uint32_t casetType;
    int32_t block;
    uint32_t result;
};

constexpr FixedBlockCase FixedBlockChecks[] = {
    {0, 10, 0},
    {0, 28, 0},  // the large cassette holds them all
    {6, 10, 0},
    {6, 11, 0},
    {6, 12, ResultBlockNumberError},  // 96 KB: 10 and 11 only
    {5, 10, ResultBlockNumberError},  // smaller: none
    {5, 29, 0},
    {5, 256, 0},  // the extension memory is not checked
};

TEST(BlockCheck, FixedBlocksDependOnTheCassette) {
    for (const auto& c : FixedBlockChecks) {
        KoCommunicationCPUFinch cpu;
        cpu.CasetTypeSet(c.casetType);
        EXPECT_EQ(cpu.ExtendFileRBlockCheck(c.block), c.result)
            << "type " << c.casetType << " block " << c.block;
    }
}

TEST(BlockCheck, LarkReadsTheBlockMap) {
    KoCommunicationCPULark cpu;
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(1), ResultBlockNumberError) << "empty map";
    BlockMapRecord map;
    map.u8(0, 0x02);          // block 1 present
    map.u8(8 * 8 + 3, 0x80);  // block 256 + 31 = 287, the last the map describes
    cpu.ExtendFileRSet(map.data());
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(1), 0u);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(2), ResultBlockNumberError);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(287), 0u);
    map.u8(4, 0x02);  // and excluded again
    cpu.ExtendFileRSet(map.data());
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(1), ResultBlockNumberError);
    std::array<uint8_t, 72> back{};
    EXPECT_EQ(cpu.ExtendFileRGet(back.data()), 0u);
    EXPECT_EQ(back, map.bytes);
}

TEST(BlockCheck, NumbersTheMapDoesNotDescribeAreAbsent) {
    KoCommunicationCPUHeron cpu;
    BlockMapRecord map;
    map.bytes.fill(0xFF);
    for (size_t group = 0; group < 9; ++group) {
        for (size_t i = 4; i < 8; ++i) map.u8(group * 8 + i, 0);  // nothing excluded
    }
    cpu.ExtendFileRSet(map.data());
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(0), 0u);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(288), ResultBlockNumberError);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(-1), ResultBlockNumberError);
    EXPECT_EQ(cpu.ExtendFileRBlockCheck(INT32_MAX), ResultBlockNumberError);
}

TEST(BitDeviceOffset, WrenSpacesBytesTwoApart) {
    KoCommunicationCPUWren wren;
    KoCommunicationCPUFinch finch;
    EXPECT_EQ(wren.BitDeviceOffsetGet("X", 17), 4);
    EXPECT_EQ(finch.BitDeviceOffsetGet("X", 17), 2);
    EXPECT_EQ(wren.BitDeviceOffsetGet("M", 7), 0);
    EXPECT_EQ(finch.BitDeviceOffsetGet("M", 8), 1);
}

}  // namespace
