// Every device's base address and device code on every family, written out
// as the literals the controllers' memory maps give, and checked through what
// a host sees: DeviceConvert of the device's first number for the address,
// the device code lookup of its name for the code. A wrong cell in one
// family's table shows here even where the conversion rules are right.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "designation/DesignationFixture.h"
#include "cpu/KoCommunicationCPUPlover.h"
#include "cpu/KoCommunicationCPUWren.h"

namespace {

// 256 points for every device, so that number 0 (9000 for SM and SD)
// converts; a cassette of 0x4000 bytes holding 1024 words of file registers
// and no comments, so R0 lies at 0x20000 + 0x4000 - 2 x 1024.
CpuPtr TableCpuMake(Family family) {
    CpuPtr cpu = CpuCreate(family);
    SystemData1Record points;
    for (size_t offset : {0, 2, 4, 6, 8, 10, 12, 14, 18, 20, 22, 35, 37}) points.u16(offset, 256);
    SystemData1Set(cpu.get(), points.data());
    ParameterRecord parameter;
    parameter.u16(4, 1024);  // file register words, also the points of R
    ParameterWorkSet(cpu.get(), parameter.data());
    CasetTypeSet(cpu.get(), 1);
    return cpu;
}
constexpr uint32_t FileRAreaStart = 0x23800;

// Families in the order of the five model device tables.
constexpr std::array<Family, 5> TableFamilies = {Wren, Finch, Lark, Heron, Egret};

struct DeviceLiteral {
    const char* first;                    // designation of the device's first number
    const char* name;                     // the name the code lookup is asked for
    std::array<uint32_t, 5> baseAddress;  // Wren, Finch, Lark, Heron, Egret
    uint32_t codeWrenFinchLark;           // also Plover's, from its Finch table
    uint32_t codeHeron;                   // Egret's codes are all 0
    bool egretKnows;                      // Egret's index table reaches the device
};

// clang-format off
// first     name  base: Wren     Finch     Lark      Heron     Egret      code W/F/L  Heron   Egret
constexpr DeviceLiteral DeviceLiterals[] = {
    {"SM9000", "SM", {0x008740, 0x008740, 0x081380, 0x091980, 0x091980}, 0x09C0, 0x0CC0, true},
    {"TS0",    "TS", {0x008780, 0x008780, 0x080F00, 0x091500, 0},        0x0780, 0x0A80, false},
    {"CS0",    "CS", {0x0087C0, 0x0087C0, 0x081200, 0x091800, 0},        0x0900, 0x0C00, false},
    {"TN0",    "TN", {0x009800, 0x009800, 0x087000, 0x09A800, 0},        0x3800, 0x5400, false},
    {"CN0",    "CN", {0x009A00, 0x009A00, 0x081800, 0x092000, 0},        0x0C00, 0x1000, false},
    {"TC0",    "TC", {0x009C00, 0x009C00, 0x081000, 0x091600, 0},        0x0800, 0x0B00, false},
    {"TB0",    "TB", {0x009C00, 0x009C20, 0x081100, 0x091700, 0},        0x0880, 0x0B80, false},  // Wren: TC's address
    {"CC0",    "CC", {0x009C40, 0x009C40, 0x081280, 0x091880, 0},        0x0940, 0x0C40, false},
    {"CB0",    "CB", {0x009C40, 0x009C60, 0x081300, 0x091900, 0},        0x0980, 0x0C80, false},  // Wren: CC's address
    {"SD9000", "SD", {0x009D00, 0x009D00, 0x081400, 0x091A00, 0x091A00}, 0x0A00, 0x0D00, true},
    {"X0",     "X",  {0x008000, 0x008000, 0x080000, 0x090000, 0x090000}, 0x0000, 0x0000, true},
    {"Y0",     "Y",  {0x008200, 0x008200, 0x080400, 0x090800, 0x090800}, 0x0200, 0x0400, true},
    {"M0",     "M",  {0x008400, 0x008400, 0x080800, 0x090C00, 0x090C00}, 0x0400, 0x0600, true},
    {"L0",     "L",  {0x008400, 0x008400, 0x080800, 0x090C00, 0},        0x0400, 0x0600, false},  // M's address
    {"S0",     "S",  {0x008400, 0x008400, 0x080800, 0x090C00, 0},        0x0400, 0x0600, false},  // M's address
    {"B0",     "B",  {0x008600, 0x008600, 0x080C00, 0x091000, 0x091000}, 0x0600, 0x0800, true},
    {"F0",     "F",  {0x008700, 0x008700, 0x080E00, 0x091400, 0},        0x0700, 0x0A00, false},
    {"D0",     "D",  {0x008800, 0x008800, 0x084000, 0x096800, 0x096800}, 0x2000, 0x3400, true},
    {"W0",     "W",  {0x009000, 0x009000, 0x082000, 0x092800, 0x092800}, 0x1000, 0x1400, true},
    {"A0",     "A",  {0x009FF8, 0x009FF8, 0x0813FC, 0x0919FC, 0},        0x09FE, 0x0CFE, false},
    {"Z0",     "Z",  {0x009FFC, 0x009FFC, 0x0F0002, 0x0F0002, 0},        0xFF01, 0xFF01, false},
    {"V0",     "V",  {0x009FFE, 0x009FFE, 0x0F0012, 0x0F0012, 0},        0xFF09, 0xFF09, false},
    {"R0",     "R",  {0,        0,        0,        0,        0},        0x4000, 0x8000, false},  // plus the file register area
};
// clang-format on

TEST(DeviceTableLiteral, FirstNumberOfEveryDeviceLiesAtItsBaseAddress) {
    for (size_t column = 0; column < TableFamilies.size(); ++column) {
        const Family family = TableFamilies[column];
        CpuPtr cpu = TableCpuMake(family);
        for (const DeviceLiteral& device : DeviceLiterals) {
            SCOPED_TRACE(std::string(FamilyNames[family]) + " " + device.first);
            const ConvertOutcome out = HostDeviceConvert(cpu.get(), device.first);
            if (family == Egret && !device.egretKnows) {
                EXPECT_EQ(out.result, ResultDeviceNameError) << "no device of the Egret model";
                continue;
            }
            ASSERT_EQ(out.result, 0u);
            uint32_t expected = device.baseAddress[column];
            if (std::string(device.name) == "R") expected += FileRAreaStart;
            EXPECT_EQ(out.Address(), expected) << std::hex << out.Address();
        }
    }
}

// The code lookup is asked for the bare name, which is how it finds TB and
// CB as well: no device address record renders to them.
TEST(DeviceTableLiteral, EveryDeviceNameHasItsFamilysDeviceCode) {
    for (Family family : {Wren, Finch, Lark, Heron, Egret, Plover}) {
        CpuPtr cpu = TableCpuMake(family);
        auto* model = static_cast<KoCommunicationCPUWren*>(cpu.get());
        for (const DeviceLiteral& device : DeviceLiterals) {
            SCOPED_TRACE(std::string(FamilyNames[family]) + " " + device.name);
            uint32_t code = 0xDEADBEEF;
            const uint32_t result = model->DeviceCodeGet(device.name, &code);
            if (family == Egret) {
                EXPECT_EQ(result, device.egretKnows ? 0u : ResultDeviceNameError);
                EXPECT_EQ(code, device.egretKnows ? 0u : 0xDEADBEEF);
                continue;
            }
            ASSERT_EQ(result, 0u);
            EXPECT_EQ(code, family == Heron ? device.codeHeron : device.codeWrenFinchLark)
                << std::hex << code;
        }
    }
}

// Robin's own table holds the two extension memories: EM from 0xBC0000 and ED
// from 0xC00000, usable on a new object with their fixed 8192 points.
TEST(DeviceTableLiteral, RobinExtensionMemoriesStartAtTheirBases) {
    CpuPtr cpu = CpuCreate(Robin);
    const ConvertOutcome em = HostDeviceConvert(cpu.get(), "EM0");
    const ConvertOutcome ed = HostDeviceConvert(cpu.get(), "ED0");
    ASSERT_EQ(em.result, 0u);
    ASSERT_EQ(ed.result, 0u);
    EXPECT_EQ(em.Address(), 0xBC0000u);
    EXPECT_EQ(ed.Address(), 0xC00000u);
    EXPECT_EQ(em.deviceType, 1);
    EXPECT_EQ(ed.deviceType, 2);
}

// Every point count of system data 1 gets a value of its own, so a device
// that reads another device's count shows at its last number or one past it.
// The last numbers of B, W, X and Y hold hex letters, and those of the decimal
// devices from 10 up pass their counts when read in hexadecimal, so a device
// read in the wrong radix shows too.
struct CountSlot {
    size_t offset;
    uint16_t points;
};
constexpr CountSlot CountSlots[] = {
    {0, 0x1B0},   // X and Y
    {2, 1000},    // M, L and S
    {4, 0x2C0},   // B
    {6, 120},     // F
    {8, 200},     // the timers
    {10, 180},    // the counters
    {12, 3000},   // D
    {14, 0x3A0},  // W
    {18, 2},      // A
    {20, 10},     // Z
    {22, 7},      // V
    {35, 100},    // SM, forced to 256 on Wren
    {37, 60},     // SD, forced to 256 on Wren
};
constexpr uint16_t RPoints = 1000;  // the file register size, in words

CpuPtr CountsCpuMake(Family family) {
    CpuPtr cpu = CpuCreate(family);
    SystemData1Record points;
    for (const CountSlot& slot : CountSlots) points.u16(slot.offset, slot.points);
    SystemData1Set(cpu.get(), points.data());
    ParameterRecord parameter;
    parameter.u16(4, RPoints);
    ParameterWorkSet(cpu.get(), parameter.data());
    CasetTypeSet(cpu.get(), 1);
    return cpu;
}

struct DeviceFacts {
    const char* name;
    const char* reported;  // the name the conversion hands back
    int32_t first;         // the first number the device is written with
    int32_t points;        // with CountSlots; Wren's SM and SD hold 256
    int32_t unit;          // Wren's X reports 5
    int32_t radix;
    bool egretKnows;
};

// clang-format off
// name  reported first  points   unit radix egret
constexpr DeviceFacts DeviceFactsTable[] = {
    {"SM", "M",  9000, 100,     1, 10, true},   // numbered from 9000 on
    {"TS", "TS", 0,    200,     1, 10, false},  // the timers' count
    {"CS", "CS", 0,    180,     1, 10, false},  // the counters' count
    {"TN", "TN", 0,    200,     2, 10, false},
    {"CN", "CN", 0,    180,     2, 10, false},
    {"TC", "TC", 0,    200,     1, 10, false},
    {"TB", "TB", 0,    200,     1, 10, false},
    {"CC", "CC", 0,    180,     1, 10, false},
    {"CB", "CB", 0,    180,     1, 10, false},
    {"SD", "D",  9000, 60,      2, 10, true},
    {"X",  "X",  0,    0x1B0,   1, 16, true},   // X and Y share a count
    {"Y",  "Y",  0,    0x1B0,   1, 16, true},
    {"M",  "M",  0,    1000,    1, 10, true},   // M, L and S share a count
    {"L",  "L",  0,    1000,    1, 10, false},
    {"S",  "S",  0,    1000,    1, 10, false},
    {"B",  "B",  0,    0x2C0,   1, 16, true},
    {"F",  "F",  0,    120,     1, 10, false},
    {"D",  "D",  0,    3000,    2, 10, true},
    {"W",  "W",  0,    0x3A0,   2, 16, true},
    {"A",  "A",  0,    2,       2, 10, false},
    {"Z",  "Z",  0,    10,      2, 10, false},
    {"V",  "V",  0,    7,       2, 10, false},
    {"R",  "R",  0,    RPoints, 2, 10, false},
};
// clang-format on

std::string NumberText(const char* name, int64_t number, int32_t radix) {
    char digits[16];
    std::snprintf(digits, sizeof digits, radix == 16 ? "%llX" : "%lld",
                  static_cast<long long>(number));
    return std::string(name) + digits;
}

TEST(DeviceTableLiteral, EveryDeviceReadsItsOwnCountUnitAndRadix) {
    for (Family family : TableFamilies) {
        CpuPtr cpu = CountsCpuMake(family);
        for (const DeviceFacts& device : DeviceFactsTable) {
            const bool forced = family == Wren && device.first == 9000;
            const int64_t end = device.first + (forced ? 256 : device.points);
            const std::string last = NumberText(device.name, end - 1, device.radix);
            const std::string past = NumberText(device.name, end, device.radix);
            SCOPED_TRACE(std::string(FamilyNames[family]) + " " + last);
            const CheckOutcome out = HostDeviceCheckConvert(cpu.get(), last);
            if (family == Egret && !device.egretKnows) {
                EXPECT_EQ(out.result, ResultDeviceNameError);
                continue;
            }
            ASSERT_EQ(out.result, 0u);
            EXPECT_EQ(out.deviceName, device.reported);
            EXPECT_EQ(out.deviceNumber, end - 1);
            const bool wrenX = family == Wren && std::string(device.name) == "X";
            EXPECT_EQ(out.deviceType, wrenX ? 5 : device.unit);
            EXPECT_EQ(out.radix, device.radix);
            EXPECT_EQ(HostDeviceCheckConvert(cpu.get(), past).result, ResultDeviceNumberError)
                << past;
        }
    }
}

// Robin's extension memories count 8192 points per block whatever the
// system data says.
TEST(DeviceTableLiteral, RobinExtensionMemoriesCountTheirOwnPoints) {
    CpuPtr cpu = CountsCpuMake(Robin);
    struct Case {
        const char* text;
        uint32_t result;
        int32_t type;
    };
    for (const Case& c : {Case{"EM8191", 0, 1}, Case{"EM8192", ResultDeviceNumberError, 0},
                          Case{"ED8191", 0, 2}, Case{"ED8192", ResultDeviceNumberError, 0}}) {
        const CheckOutcome out = HostDeviceCheckConvert(cpu.get(), c.text);
        EXPECT_EQ(out.result, c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(out.deviceType, c.type) << c.text;
            EXPECT_EQ(out.radix, 10) << c.text;
        }
    }
}

// A new Plover object starts from the constant range table: W, X and Y in
// that order, no range anywhere, and the second-range address of X and Y all
// ones.
TEST(DeviceTableLiteral, PloverStartsFromItsConstantRangeTable) {
    CpuPtr cpu = CpuCreate(Plover);
    const PloverRangeRecord* ranges =
        static_cast<KoCommunicationCPUPlover*>(cpu.get())->PloverRangeTableGet();
    struct Range {
        const char* name;
        uint32_t baseAddress2;
        uint32_t unit;
    };
    constexpr Range Expected[] = {{"W", 0, 2}, {"X", 0xFFFFFFFF, 1}, {"Y", 0xFFFFFFFF, 1}};
    for (size_t i = 0; i < std::size(Expected); ++i) {
        SCOPED_TRACE(Expected[i].name);
        EXPECT_EQ(std::string(ranges[i].name, 3), std::string(Expected[i].name) + '\0' + '\0');
        EXPECT_EQ(ranges[i].baseAddress1, 0u);
        EXPECT_EQ(ranges[i].baseAddress2, Expected[i].baseAddress2);
        EXPECT_EQ(ranges[i].start1, 0);
        EXPECT_EQ(ranges[i].start2, 0);
        EXPECT_EQ(ranges[i].size1, 0u);
        EXPECT_EQ(ranges[i].size2, 0u);
        EXPECT_EQ(ranges[i].unit, Expected[i].unit);
        EXPECT_EQ(ranges[i].radix, 16u);
    }
}

// Every name record's unit and count, with every count a value of its own,
// so that a record pointing at another device's count shows.
struct NameFacts {
    const char* name;
    uint32_t unit;
    uint16_t points;  // with CountSlots
};
// clang-format off
constexpr NameFacts WrenNameFacts[] = {
    {"TS0", 1, 200},  {"CS0", 1, 180},  {"TN0", 2, 200},   {"CN0", 2, 180},
    {"TC0", 1, 200},  {"TB0", 1, 200},  {"CC0", 1, 180},   {"CB0", 1, 180},
    {"M0",  1, 1000}, {"B0",  1, 0x2C0}, {"F0", 1, 120},   {"D0",  2, 3000},
    {"W0",  2, 0x3A0}, {"A0", 2, 2},    {"Z0",  2, 10},    {"V0",  2, 7},
};
constexpr NameFacts EgretNameFacts[] = {{"B0", 1, 0x2C0}, {"W0", 2, 0x3A0}};
// clang-format on

template <size_t N>
void NameRecordsCheck(Family family, const NameFacts (&expected)[N]) {
    SCOPED_TRACE(FamilyNames[family]);
    CpuPtr cpu = CountsCpuMake(family);
    std::array<DeviceNameRecord, N> records{};
    ASSERT_EQ(DeviceNameGet(cpu.get(), records.data()), 0u);
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(std::string(records[i].name), expected[i].name);
        EXPECT_EQ(records[i].unit, expected[i].unit);
        const uint16_t* count = records[i].pointCount;
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(*count, expected[i].points);
    }
}

TEST(DeviceTableLiteral, NameRecordsReadTheirDevicesCounts) {
    for (Family family : {Wren, Finch, Lark, Heron, Robin}) NameRecordsCheck(family, WrenNameFacts);
    NameRecordsCheck(Egret, EgretNameFacts);
}

}  // namespace
