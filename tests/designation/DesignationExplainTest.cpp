// The explained reading behind the diagnosis: the same result and record as
// DeviceCheckConvert, the reason and the bytes at fault, the facts read.
#include <gtest/gtest.h>

#include <string>

#include "DesignationFixture.h"
#include "cpu/KoCommunicationCPUWren.h"
#include "designation/DesignationFault.h"
#include "designation/DesignationReader.h"

namespace {

// A Lark reaching every block (CPU code 148) with blocks 0, 1 and 29
// present; block 0 passes the map and still names no block.
CpuPtr BlockCpuMake() {
    CpuPtr cpu = CpuCreate(Lark);
    CpuCodeSet(cpu.get(), 148);
    CasetTypeSet(cpu.get(), 1);
    BlockMapRecord map;
    map.u8(0, 0x03);  // blocks 0 and 1
    map.u8(3, 0x20);  // block 29
    ExtendFileRSet(cpu.get(), map.data());
    return cpu;
}

// W range 1 holds 0x100 ... 0x2FF from 0x4000; X range 1 0x40 ... 0xBF.
CpuPtr PloverCpuMake() {
    CpuPtr cpu = CpuCreate(Plover);
    Record<38> data;
    data.u16(1, 0x100 << 1).u16(3, 0x200).u16(5, 0x4000);
    data.u16(7, 0x40 >> 2).u8(9, 0x80 >> 4).u16(10, 0x100);
    SystemDataSet(cpu.get(), data.data());
    return cpu;
}

struct Explained {
    uint32_t result;
    DesignationFault fault;
    DeviceDesignationRecord record;
};

Explained Explain(KoCommunicationCPU* cpu, const std::string& text, int32_t count = -1,
                  int32_t accessMode = 1) {
    StringPtr designation = StringMake(text);
    Explained out{};
    out.record = {designation.get(), count, accessMode, nullptr, Untouched, Untouched, Untouched};
    out.fault.reason = 0xDEAD;  // the reading must overwrite it
    const auto* model = static_cast<KoCommunicationCPUWren*>(cpu);
    out.result = DesignationExplain(model->DesignationTablesGet(), model->SettingsGet(),
                                    &out.record, &out.fault);
    KoStringRelease(out.record.deviceName);
    out.record.designation = nullptr;
    out.record.deviceName = nullptr;
    return out;
}

struct FaultCase {
    Family family;
    const char* text;
    int32_t count;
    int32_t accessMode;
    uint32_t result;
    uint32_t reason;
    int32_t position;
    int32_t length;
};

// clang-format off
//  family  text          count access result       reason                 position length
constexpr FaultCase FaultCases[] = {
    {Wren,  "",            -1, 1, NameError,   ReasonEmpty,           -1, 0},
    {Wren,  "d100",        -1, 1, NameError,   ReasonLowerCase,        0, 1},  // D100 is known
    {Wren,  "xA0",         -1, 1, NameError,   ReasonLowerCase,        0, 1},
    {Wren,  "SB0",         -1, 1, NameError,   ReasonDigitRadix,       1, 1},  // S is decimal
    {Wren,  "QQ1",         -1, 1, NameError,   ReasonDeviceUnknown,    0, 2},
    {Wren,  "G5",          -1, 1, NameError,   ReasonDeviceUnknown,    0, 1},
    {Wren,  "_D100",       -1, 1, NameError,   ReasonTextInvalid,      0, 1},
    {Wren,  "XG0",         -1, 1, NameError,   ReasonDigitRadix,       1, 1},  // X is hexadecimal
    {Wren,  "D1F",         -1, 1, NumberError, ReasonDigitRadix,       2, 1},  // D is decimal
    {Wren,  "D100Z1",      -1, 1, NumberError, ReasonDigitRadix,       4, 1},
    {Wren,  "D 100",       -1, 1, NameError,   ReasonTextInvalid,      1, 1},
    {Wren,  "TN",          -1, 1, NameError,   ReasonNumberMissing,    0, 2},
    {Wren,  "K9M0",        -1, 1, NameError,   ReasonDigitCount,       1, 1},
    {Wren,  "K0M0",        -1, 1, NameError,   ReasonDigitCount,       1, 1},
    {Wren,  "K4D0",        -1, 1, NameError,   ReasonDigitDevice,      0, 2},
    {Wren,  "K8M2044",     -1, 1, NumberError, ReasonDigitSpan,        3, 4},  // 32 bits from 2044
    {Wren,  "K4M0",         1, 1, NameError,   ReasonFormCount,        0, 2},
    {Wren,  "D0.1",         1, 1, NameError,   ReasonFormCount,        2, 2},
    {Wren,  "D100.G",      -1, 1, NameError,   ReasonBitNumber,        5, 1},
    {Wren,  "D100.1G",     -1, 1, NameError,   ReasonBitNumber,        6, 1},
    {Wren,  "D100.10",     -1, 1, NameError,   ReasonBitNumber,        5, 2},  // bit 16
    {Wren,  "D100.",       -1, 1, NameError,   ReasonBitNumber,        4, 1},
    {Wren,  "X0.1",        -1, 1, NameError,   ReasonBitDevice,        2, 2},
    // Of the faults with the result's code the leftmost is named, though the
    // bit suffix behind the full stop is read before the device part.
    {Wren,  "QQ5.G",       -1, 1, NameError,   ReasonDeviceUnknown,    0, 2},  // not the G at 4
    {Wren,  "d100.x",      -1, 1, NameError,   ReasonLowerCase,        0, 1},  // not the x at 5
    {Wren,  "QQ5.1",        1, 1, NameError,   ReasonDeviceUnknown,    0, 2},  // not the count at 3
    {Wren,  "X0.G",        -1, 1, NameError,   ReasonBitDevice,        2, 2},  // X takes no bit
    // The form is checked before the number text it stands in front of.
    {Wren,  "X_.0",        -1, 1, NameError,   ReasonTextInvalid,      1, 1},  // not the .0 at 2
    {Wren,  "K4Dx",        -1, 1, NameError,   ReasonDigitDevice,      0, 2},  // not the x at 3
    // M's number is read before the block head in front of it.
    {Wren,  "M\\R0",      -1, 1, NameError,   ReasonBlockForm,        0, 1},  // not the \ at 1
    // A fault further left with another code leaves the reason as it is.
    {Wren,  "X1G.0",       -1, 1, NameError,   ReasonBitDevice,        3, 2},  // 1G: a number fault
    {Wren,  "D99999.G",    -1, 1, NameError,   ReasonBitNumber,        7, 1},  // SD 90999: too
    {Wren,  "D1024",       -1, 1, NumberError, ReasonNumberRange,      1, 4},
    {Wren,  "M9256",       -1, 1, NumberError, ReasonNumberRange,      1, 4},  // SM 256
    {Wren,  "SM5",         -1, 1, NumberError, ReasonNumberRange,      2, 1},  // SM counts from 9000
    {Wren,  "M5",          -1, 0, NumberError, ReasonWordAccess,       1, 1},
    {Wren,  "D100",      1000, 1, ResultDevicePointsError, ReasonCountAvailable, -1, 0},
    {Wren,  "D100",        -1, 1, 0,           ReasonAccepted,        -1, 0},
    {Wren,  "ER1\\D0",     -1, 1, BlockError,  ReasonBlockNotPresent,  0, 3},  // no block map
    {Lark,  "ER2\\R0",     -1, 1, BlockError,  ReasonBlockNotPresent,  0, 3},
    {Lark,  "ER0\\R0",     -1, 1, BlockError,  ReasonBlockNotAllowed,  0, 3},
    {Lark,  "ER257\\R0",   -1, 1, BlockError,  ReasonBlockNotAllowed,  0, 5},
    {Lark,  "ERA\\R0",     -1, 1, NameError,   ReasonBlockForm,        0, 3},
    {Lark,  "ER1\\D0",     -1, 1, NameError,   ReasonBlockDevice,      4, 1},
    {Lark,  "ER1\\R8192",  -1, 1, NumberError, ReasonNumberRange,      5, 4},
    {Plover, "w180",       -1, 1, NameError,   ReasonLowerCase,        0, 1},
    {Plover, "W300",       -1, 1, NumberError, ReasonRangeAbsent,      1, 3},
    {Plover, "X48",        -1, 0, NumberError, ReasonWordAccess,       1, 2},
    {Plover, "X0.1",       -1, 1, NumberError, ReasonDigitRadix,       2, 1},
    {Plover, "D100",       -1, 1, NameError,   ReasonDeviceUnknown,    0, 1},
    {Robin, "em100",       -1, 1, NameError,   ReasonLowerCase,        0, 2},
    {Robin, "EM",          -1, 1, NameError,   ReasonNumberMissing,    0, 2},
    {Robin, "EM8192",      -1, 1, NumberError, ReasonNumberRange,      2, 4},
    {Robin, "EM256\\EM0",  -1, 1, BlockError,  ReasonBlockNotAllowed,  2, 3},
    {Robin, "ED3\\EM100",  -1, 1, NameError,   ReasonBlockDevice,      4, 2},
    {Robin, "EM5",         -1, 0, NumberError, ReasonWordAccess,       2, 1},
};
// clang-format on

CpuPtr CaseCpuMake(Family family) {
    if (family == Lark) return BlockCpuMake();
    if (family == Plover) return PloverCpuMake();
    return PointsCpuMake(family);
}

TEST(DesignationExplain, ReasonAndBytesAtFault) {
    for (const FaultCase& c : FaultCases) {
        SCOPED_TRACE(std::string(FamilyNames[c.family]) + " \"" + c.text + "\"");
        CpuPtr cpu = CaseCpuMake(c.family);
        const Explained explained = Explain(cpu.get(), c.text, c.count, c.accessMode);
        EXPECT_EQ(explained.result, c.result);
        EXPECT_EQ(explained.fault.result, c.result);
        EXPECT_EQ(explained.fault.reason, c.reason)
            << DesignationReasonNameGet(explained.fault.reason);
        EXPECT_EQ(explained.fault.position, c.position);
        EXPECT_EQ(explained.fault.length, c.length);
    }
}

TEST(DesignationExplain, FactsOfTheReading) {
    CpuPtr wren = PointsCpuMake(Wren);
    Explained d = Explain(wren.get(), "D100");
    EXPECT_EQ(d.fault.number, 100);
    EXPECT_EQ(d.fault.pointCount, 1024);
    EXPECT_EQ(d.fault.address, 0x88C8);  // the D base 0x8800 + 2n
    Explained hexadecimal = Explain(wren.get(), "X1F");
    EXPECT_EQ(hexadecimal.fault.number, 0x1F) << "X numbers are hexadecimal";
    EXPECT_EQ(hexadecimal.fault.address, 0x8006);  // the X base 0x8000 + 2 bytes per 8 bits

    Explained special = Explain(wren.get(), "M9000");
    EXPECT_EQ(special.fault.recordNumber, 0) << "M from 9000 up is SM, record 0";
    EXPECT_EQ(special.fault.number, 9000);
    EXPECT_EQ(special.fault.pointCount, 256);
    EXPECT_EQ(special.fault.address, 0x8740);

    EXPECT_EQ(Explain(wren.get(), "K4M0").fault.digitCount, 4);
    EXPECT_EQ(Explain(wren.get(), "K9M0").fault.digitCount, 9);
    EXPECT_EQ(Explain(wren.get(), "D100.F").fault.bitNumber, 15);
    EXPECT_EQ(Explain(wren.get(), "D0.11").fault.bitNumber, 17);
    Explained count = Explain(wren.get(), "D100", 1000);
    EXPECT_EQ(count.fault.available, 924);
    EXPECT_EQ(count.fault.address, -1) << "no address unless accepted";

    CpuPtr lark = BlockCpuMake();
    uint32_t block29 = 0;
    ASSERT_EQ(ExtendFileRBlockNumberAddressGet(lark.get(), 29, &block29), 0u);
    Explained block = Explain(lark.get(), "ER29\\R100");
    EXPECT_EQ(block.fault.blockNumber, 29);
    EXPECT_EQ(block.fault.address, block29 + 200);
    EXPECT_EQ(Explain(lark.get(), "ER2\\R0").fault.blockNumber, 2);

    CpuPtr robin = CpuCreate(Robin);
    Explained extension = Explain(robin.get(), "EM3\\EM100");
    EXPECT_EQ(extension.fault.blockNumber, 3);
    EXPECT_EQ(extension.fault.address, 0xBC0000 + 3 * 1024 + 12);  // 1024 bytes a block
}

// Whatever the text, the explained reading answers what DeviceCheckConvert
// answers and leaves the record as DeviceCheckConvert leaves it.
TEST(DesignationExplain, AgreesWithDeviceCheckConvert) {
    const char* texts[] = {
        "D100",
        "X1F",
        "K4M0",
        "K8M2044",
        "D100.F",
        "D.5",
        "X",
        "M9000",
        "D9000",
        "SM9000",
        "ER1\\R100",
        "ER01\\R5",
        "ER2\\R0",
        "ER1\\D0",
        "W180",
        "W1010",
        "X48",
        "EM3\\EM100",
        "ED255\\ED8191",
        "EM-1\\EM0",
        "d100",
        "XG0",
        "K9M0",
        "D100.G",
        "",
        "K",
        "K4",
        "K4M",
        "\\",
        "ER\\R0",
        "D1\\R0",
        ".",
        "..",
        "M.\\",
        "\xC4"
        "100",
        "ER1\\R",
        "TN5",
        "R5",
    };
    for (Family family : Families) {
        CpuPtr cpu = CaseCpuMake(family);
        for (const char* text : texts) {
            for (int32_t count : {-1, 1, 20000}) {
                for (int32_t accessMode : {0, 1}) {
                    SCOPED_TRACE(std::string(FamilyNames[family]) + " \"" + text + "\" count " +
                                 std::to_string(count) + " access " + std::to_string(accessMode));
                    StringPtr designation = StringMake(text);
                    DeviceDesignationRecord record{designation.get(), count,     accessMode,
                                                   nullptr,           Untouched, Untouched,
                                                   Untouched};
                    const uint32_t result = DeviceCheckConvert(cpu.get(), &record);
                    const Explained explained = Explain(cpu.get(), text, count, accessMode);
                    EXPECT_EQ(explained.result, result);
                    EXPECT_EQ(explained.fault.result, result);
                    EXPECT_EQ(explained.record.deviceNumber, record.deviceNumber);
                    EXPECT_EQ(explained.record.deviceType, record.deviceType);
                    EXPECT_EQ(explained.record.radix, record.radix);
                    EXPECT_EQ(explained.fault.reason == ReasonAccepted, result == 0);
                    KoStringRelease(record.deviceName);
                }
            }
        }
    }
}

}  // namespace
