// Whether a write to an address range is refused: the cassette protect
// switches, the fixed range of CPU 161, and the Kite memories.
#include <gtest/gtest.h>

#include "HostFixture.h"

namespace {

struct ProtectCase {
    const char* why;
    Family family;
    uint32_t cpuCode;
    uint32_t casetProtect;
    uint32_t kiteProtect;
    uint8_t kiteFlag;  // byte 51 of system data 3
    int32_t first, last;
    uint32_t result;
};

constexpr uint32_t Protected = ResultWriteProtected;

// clang-format off
constexpr ProtectCase ProtectCases[] = {
    // CPU 161: one fixed range, wholly inside, under protect bits of exactly 1.
    {"161: inside the fixed range", Wren, 161, 1, 0, 0, 0x10000, 0x13FFF, Protected},
    {"161: one byte past it", Wren, 161, 1, 0, 0, 0x10000, 0x14000, 0},
    {"161: protect bits 3 are not 1", Wren, 161, 3, 0, 0, 0x10000, 0x13FFF, 0},
    {"161: a negative last address is below 0x14000", Finch, 161, 1, 0, 0, 0x10000, -1, Protected},
    {"161: the cassette ranges are not consulted", Finch, 161, 1, 0, 0, 0x20000, 0x20FFF, 0},
    {"161: nor the Kite ranges", Heron, 161, 1, 0xFF, 1, 0x800000, 0x800001, 0},
    // The cassette ranges, for a write wholly between 0x20000 and 0x43FFF.
    {"inside range 3", Lark, 146, 0x04, 0, 0, 0x29000, 0x29FFF, Protected},
    {"overlapping the end of range 3", Lark, 146, 0x04, 0, 0, 0x2B000, 0x2C000, Protected},
    {"overlapping its start", Lark, 146, 0x04, 0, 0, 0x27FFF, 0x28000, Protected},
    {"beginning below 0x20000 is not compared", Lark, 146, 0x04, 0, 0, 0x1F000, 0x29000, 0},
    {"the next range is not guarded by bit 0x04", Lark, 146, 0x04, 0, 0, 0x2C000, 0x2CFFF, 0},
    {"the last switch guards 32 KB", Plover, 146, 0x80, 0, 0, 0x40000, 0x43FFF, Protected},
    {"ending past 0x43FFF is not compared", Plover, 146, 0x80, 0, 0, 0x40000, 0x44000, 0},
    {"every other switch on, the one that matters off", Egret, 0, 0x7F, 0, 0, 0x3C000, 0x3C000, 0},
    {"no switch on", Egret, 0, 0, 0, 0, 0x20000, 0x43FFF, 0},
    {"reversed range: the overlap test as it stands", Egret, 0, 0x08, 0, 0, 0x30000, 0x2F000, 0},
    // CPU codes 130 ... 133 also ask the Kite check.
    {"Wren has no Kite check to ask", Wren, 131, 0, 0, 0, 0x20000, 0x20001, ResultNotSupported},
    {"Finch neither", Finch, 133, 0, 0, 0, 0x20000, 0x20001, ResultNotSupported},
    {"a protected cassette range answers first", Wren, 130, 0x01, 0, 0, 0x20000, 0x20001, Protected},
    {"Heron: Kite check disarmed answers 0", Heron, 131, 0, 0x20, 0, 0xA8000, 0xA8FFF, 0},
    {"Heron: armed, bit 0x20 guards 0xA0000 up", Heron, 131, 0, 0x20, 1, 0xA8000, 0xA8FFF, Protected},
    {"Robin: and 0x800000 up", Robin, 132, 0, 0x20, 1, 0x800000, 0x800001, Protected},
    {"a flag of 2 does not arm it", Egret, 130, 0, 0x20, 2, 0xA8000, 0xA8FFF, 0},
    {"other CPU codes do not ask the Kite check", Heron, 146, 0, 0x20, 1, 0xA8000, 0xA8FFF, 0},
};
// clang-format on

TEST(WriteProtect, CheckInOrder) {
    for (const auto& c : ProtectCases) {
        CpuPtr cpu = CpuCreate(c.family);
        CpuCodeSet(cpu.get(), c.cpuCode);
        CasetProtectSet(cpu.get(), c.casetProtect);
        KiteCasetProtectSet(cpu.get(), c.kiteProtect);
        SystemData3Set(cpu.get(), Record<56>{}.u8(51, c.kiteFlag).data());
        EXPECT_EQ(WriteProtectCheck(cpu.get(), c.first, c.last), c.result) << c.why;
    }
}

// Each cassette switch guards its own 16 KB from 0x20000 (the last one 32 KB),
// and nothing of its neighbours.
TEST(WriteProtect, EachCassetteSwitchGuardsItsRange) {
    CpuPtr cpu = CpuCreate(Finch);
    CpuCodeSet(cpu.get(), 146);
    for (int32_t bit = 0; bit < 8; ++bit) {
        int32_t first = 0x20000 + 0x4000 * bit;
        int32_t last = bit == 7 ? 0x43FFF : first + 0x3FFF;
        CasetProtectSet(cpu.get(), 1u << bit);
        EXPECT_EQ(WriteProtectCheck(cpu.get(), first, first), Protected) << bit;
        EXPECT_EQ(WriteProtectCheck(cpu.get(), last, last), Protected) << bit;
        if (bit > 0) {
            EXPECT_EQ(WriteProtectCheck(cpu.get(), first - 1, first - 1), 0u) << bit;
        }
        if (bit < 7) {
            EXPECT_EQ(WriteProtectCheck(cpu.get(), last + 1, last + 1), 0u) << bit;
        }
    }
}

struct KiteRange {
    uint32_t mask;
    int32_t first, last;
};

constexpr KiteRange KiteRanges[] = {
    {0x01, 0x010000, 0x01FFFF}, {0x01, 0xB90000, 0xBBFFFF}, {0x02, 0x870000, 0x88FFFF},
    {0x04, 0x850000, 0x86FFFF}, {0x08, 0x830000, 0x84FFFF}, {0x10, 0x810000, 0x82FFFF},
    {0x20, 0x800000, 0x80FFFF}, {0x20, 0x0A0000, 0x0AFFFF}, {0x40, 0x0B0000, 0x0CFFFF},
    {0x80, 0x0D0000, 0x0DFFFF}, {0x80, 0x0E4000, 0x0EFFFF},
};

// Under its switch alone, each Kite range is guarded from its first to its
// last byte and not a byte beyond; the neighbours belong to other switches.
TEST(KiteWriteProtect, EachSwitchGuardsItsRanges) {
    CpuPtr cpu = CpuCreate(Heron);
    SystemData3Set(cpu.get(), Record<56>{}.u8(51, 1).data());
    for (const auto& range : KiteRanges) {
        KiteCasetProtectSet(cpu.get(), range.mask);
        EXPECT_EQ(KiteWriteProtectCheck(cpu.get(), range.first, range.first), Protected)
            << std::hex << range.first;
        EXPECT_EQ(KiteWriteProtectCheck(cpu.get(), range.last, range.last), Protected)
            << std::hex << range.last;
        EXPECT_EQ(KiteWriteProtectCheck(cpu.get(), range.first - 1, range.first - 1), 0u)
            << std::hex << range.first;
        EXPECT_EQ(KiteWriteProtectCheck(cpu.get(), range.last + 1, range.last + 1), 0u)
            << std::hex << range.last;
        KiteCasetProtectSet(cpu.get(), 0xFF & ~range.mask);
        EXPECT_EQ(KiteWriteProtectCheck(cpu.get(), range.first, range.last), 0u)
            << std::hex << range.first << ": every other switch on";
    }
}

struct KiteCase {
    const char* why;
    uint8_t kiteFlag;
    int32_t first, last;
    uint32_t result;
};

constexpr KiteCase KiteCases[] = {
    {"armed only by a flag of exactly 1", 0x81, 0x800000, 0x800001, 0},
    {"a range from below 0x10000 is not compared", 1, 0xFFFF, 0x10000, 0},
    {"nor one ending at 0xBC0000", 1, 0xBBFFFF, 0xBC0000, 0},
    {"negative first address is below 0x10000", 1, -1, 0x20000, 0},
    {"a range spanning a guarded one is protected", 1, 0x20000, 0xBBFFFF, Protected},
};

TEST(KiteWriteProtect, Bounds) {
    CpuPtr cpu = CpuCreate(Robin);
    KiteCasetProtectSet(cpu.get(), 0xFF);
    for (const auto& c : KiteCases) {
        SystemData3Set(cpu.get(), Record<56>{}.u8(51, c.kiteFlag).data());
        EXPECT_EQ(KiteWriteProtectCheck(cpu.get(), c.first, c.last), c.result) << c.why;
    }
}

}  // namespace
