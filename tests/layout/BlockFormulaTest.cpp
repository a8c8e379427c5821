// The two formulas that decide at a boundary whether a designation still
// fits: the bits of a digit designation (Kd) rounded up to whole bytes against
// the point count, and the extended file register blocks 1 ... 9 that the
// free space of the cassette holds. Each case sits exactly on a boundary or
// one step past it, where an off-by-one or a wrong rounding shows.
#include <gtest/gtest.h>

#include <string>

#include "designation/DesignationFixture.h"

namespace {

// ---- Digit span ---------------------------------------------------------------

// Kd from M number n covers 4d bits; the bits are read in whole groups of 8
// points, so 8 x ceil((n + 4d) / 8) must not pass the point count.
struct DigitSpanCase {
    uint16_t points;  // points of M, L and S
    const char* text;
    uint32_t result;
    const char* reason;
};

// clang-format off
// points text      result                    reason
constexpr DigitSpanCase DigitSpanCases[] = {
    {2048, "K4M2032", 0,                       "16 bits end at the last point"},
    {2048, "K4M2033", ResultDeviceNumberError, "one bit past the end, rounded up to 2056"},
    {2048, "K8M2016", 0,                       "32 bits end at the last point"},
    {2048, "K8M2017", ResultDeviceNumberError, "one bit past the end"},
    {2048, "K1M2044", 0,                       "4 bits end at 2048"},
    {2048, "K1M2045", ResultDeviceNumberError, "4 bits end at 2049"},
    {2048, "K4M2047", ResultDeviceNumberError, "the number is in range, the span is not"},
    {2048, "M2047",   0,                       "last point, plain"},
    {2048, "M2048",   ResultDeviceNumberError, "one point past the end, plain"},
    {2044, "K1M2036", 0,                       "4 bits end at 2040, a whole byte inside 2044"},
    {2044, "K1M2040", ResultDeviceNumberError, "4 bits end at 2044, but their byte ends at 2048"},
    {2044, "M2043",   0,                       "the plain number only needs its own point"},
    {2044, "K8M2008", 0,                       "32 bits end at 2040"},
    {2044, "K8M2009", ResultDeviceNumberError, "rounded up to 2048"},
    {16,   "K4M0",    0,                       "the whole device"},
    {15,   "K4M0",    ResultDeviceNumberError, "one point short of the 16 bits"},
};
// clang-format on

// The Wren-family parser, whatever table the family reads it with.
TEST(DigitSpan, RoundedBytesAgainstThePointCount) {
    for (Family family : {Wren, Finch, Lark, Heron, Egret}) {
        for (const DigitSpanCase& c : DigitSpanCases) {
            SCOPED_TRACE(std::string(FamilyNames[family]) + " " + c.text + ": " + c.reason);
            CpuPtr cpu = CpuCreate(family);
            SystemData1Set(cpu.get(), SystemData1Record{}.u16(2, c.points).data());
            const CheckOutcome out = HostDeviceCheckConvert(cpu.get(), c.text);
            EXPECT_EQ(out.result, c.result);
            EXPECT_EQ(HostDeviceConvert(cpu.get(), c.text).result, c.result);
            if (c.result == 0 && c.text[0] == 'K') {
                const int32_t digits = c.text[1] - '0';
                EXPECT_EQ(out.deviceType, 0x10000 + 0x100 * digits + 1);
            }
        }
    }
}

// ---- Blocks 1 ... 9 in the cassette ---------------------------------------------

// What occupies a 64 KB cassette (type 5) of a CPU with code 130, whose block
// numbers up to 28 are allowed.
struct CassetteFill {
    uint32_t selector;      // RomRamOperationSet: 1 mode 1 (the main program occupies
                            // the cassette), 0 mode 2
    uint16_t mainProgram;   // words
    uint16_t mainMicon;     // bytes
    uint16_t sub1Program;   // words
    uint16_t sub1Micon;     // bytes
    uint16_t comment;       // words
    uint8_t statusLatch;    // bit 0: 8192 bytes of status latch data
    uint8_t samplingTrace;  // 0xFF: 8192 bytes of sampling trace
};

struct InCassetteBlockCase {
    CassetteFill fill;
    int32_t block;
    uint32_t result;
    uint32_t address;  // start of the block, on success
    const char* reason;
};

// Free space = 65536 - (2 x (main + 2048) + main micon, in mode 1)
//                    - (2 x (sub 1 + 3072) + sub 1 micon, with a sub program)
//                    - 2 x comment - status latch data - sampling trace;
// it holds free div 16384 blocks. Block k starts at 0x30000 - 2 x comment -
// status latch data - sampling trace - 16384 k.
// clang-format off
constexpr InCassetteBlockCase InCassetteBlockCases[] = {
    {{1, 6144, 0, 0, 0, 0, 0, 0},       3, 0,                      0x24000, "main takes 16384: exactly 3 blocks free"},
    {{1, 6144, 0, 0, 0, 0, 0, 0},       4, ResultBlockNumberError, 0,       "the fourth does not fit"},
    {{1, 6144, 2, 0, 0, 0, 0, 0},       3, ResultBlockNumberError, 0,       "a 2-byte micon program: 2 bytes short of 3"},
    {{1, 6144, 2, 0, 0, 0, 0, 0},       2, 0,                      0x28000, "2 blocks still fit"},
    {{0, 6144, 2, 0, 0, 0, 0, 0},       4, 0,                      0x20000, "mode 2: the main program is elsewhere"},
    {{0, 0, 0, 1024, 8190, 0, 0, 0},    3, 0,                      0x24000, "sub program takes 16382: 2 bytes to spare"},
    {{0, 0, 0, 1024, 8194, 0, 0, 0},    3, ResultBlockNumberError, 0,       "sub program takes 16386: 2 bytes short"},
    {{0, 0, 0, 0, 0, 1, 0, 0},          3, 0,                      0x23FFE, "one comment word: 65534 free"},
    {{0, 0, 0, 0, 0, 1, 0, 0},          4, ResultBlockNumberError, 0,       "2 bytes short of the fourth"},
    {{0, 0, 0, 0, 0, 0, 0x01, 0xFF},    3, 0,                      0x20000, "status latch and trace take one block"},
    {{0, 0, 0, 0, 0, 1, 0x01, 0xFF},    3, ResultBlockNumberError, 0,       "and a comment word: 2 bytes short"},
    {{0, 0, 0, 0, 0, 1, 0x01, 0xFF},    2, 0,                      0x23FFE, "the blocks start below the top areas"},
};
// clang-format on

CpuPtr CassetteCpuMake(Family family, const CassetteFill& fill) {
    CpuPtr cpu = CpuCreate(family);
    CpuCodeSet(cpu.get(), 130);
    RomRamOperationSet(cpu.get(), fill.selector);
    CasetTypeSet(cpu.get(), 5);  // 0x10000 bytes
    ParameterRecord parameter;
    parameter.u16(0, fill.mainProgram).u16(2, fill.sub1Program).u16(6, fill.comment);
    parameter.u16(8, fill.mainMicon).u16(10, fill.sub1Micon);
    parameter.u8(12, fill.statusLatch).u8(16, fill.samplingTrace);
    ParameterWorkSet(cpu.get(), parameter.data());
    return cpu;
}

// Wren and Finch decide by the free space; the designation ERk\R0 asks.
TEST(InCassetteBlocks, FreeSpaceHoldsWholeBlocksOnly) {
    for (Family family : {Wren, Finch}) {
        for (const InCassetteBlockCase& c : InCassetteBlockCases) {
            const std::string text = "ER" + std::to_string(c.block) + "\\R0";
            SCOPED_TRACE(std::string(FamilyNames[family]) + " " + text + ": " + c.reason);
            CpuPtr cpu = CassetteCpuMake(family, c.fill);
            const ConvertOutcome out = HostDeviceConvert(cpu.get(), text);
            EXPECT_EQ(out.result, c.result);
            if (c.result == 0) {
                EXPECT_EQ(out.Address(), c.address) << std::hex << out.Address();
            }
        }
    }
}

// The later families take presence from the block map, but the start of a
// cassette block follows the same layout, and only that exact address names
// the block.
TEST(InCassetteBlocks, StartAddressNamesItsBlockExactly) {
    for (const InCassetteBlockCase& c : InCassetteBlockCases) {
        if (c.result != 0) continue;
        SCOPED_TRACE(c.reason);
        CpuPtr cpu = CassetteCpuMake(Lark, c.fill);
        uint32_t address = 0;
        ASSERT_EQ(ExtendFileRBlockNumberAddressGet(cpu.get(), c.block, &address), 0u);
        EXPECT_EQ(address, c.address) << std::hex << address;
        uint32_t block = 0xDEADBEEF;
        EXPECT_EQ(ExtendFileRBlockNumberGet(cpu.get(), static_cast<int32_t>(c.address), &block),
                  0u);
        EXPECT_EQ(block, static_cast<uint32_t>(c.block));
        for (uint32_t near : {c.address - 2, c.address + 2}) {
            block = 0xDEADBEEF;
            EXPECT_EQ(ExtendFileRBlockNumberGet(cpu.get(), static_cast<int32_t>(near), &block),
                      ResultBlockAddressError)
                << std::hex << near;
            EXPECT_EQ(block, 0xDEADBEEF);
        }
    }
}

}  // namespace
