// The designation parser of the Wren family, through DeviceConvert and
// DeviceCheckConvert: every form, every failure and what each leaves behind.
#include <gtest/gtest.h>

#include "DesignationFixture.h"

namespace {

const DesignationCase WrenCases[] = {
    // Plain word and bit devices.
    {"D100", 0, -1, 1, "D", 100, 2, 10, 0x88C8},    // word device: base + 2n
    {"D1023", 0, -1, 1, "D", 1023, 2, 10, 0x8FFE},  // last number of the count
    {"D1024", NumberError},                         // first number past the count
    {"X1F", 0, -1, 1, "X", 31, 5, 16, 0x8006},      // Wren spaces bit bytes two apart
    {"XA0", 0, -1, 1, "X", 160, 5, 16, 0x8028},     // hex letter after X still finds X
    {"Xa0", 0, -1, 1, "X", 160, 5, 16, 0x8028},     // lowercase hex digits
    {"X1f", 0, -1, 1, "X", 31, 5, 16, 0x8006},
    {"XG0", NameError},  // no XG device
    {"xA0", NameError},  // names are case-sensitive
    {"x10", NameError},
    {"d100", NameError},
    {"\xC4"
     "100",
     NameError},                                // a byte above 0x7F is no capital letter
    {"M\xC1", NameError},                       // nor a digit
    {"TN5", 0, -1, 1, "TN", 5, 2, 10, 0x980A},  // two-letter device
    {"T5", NameError},                          // T alone is no device
    {"R5", 0, -1, 1, "R", 5, 2, 10, 0x2380A},   // 0x20000 + 0x4000 - 2 x 1024 + 10
    // A lone name stands for number 0.
    {"X", 0, -1, 1, "X", 0, 5, 16, 0x8000},
    {"M", 0, -1, 1, "M", 0, 1, 10, 0x8400},
    {"D.5", 0, -1, 1, "D", 0, 0x20502, 10, 0x8800},
    // Special relays and registers from 9000 up.
    {"M9000", 0, -1, 1, "M", 9000, 1, 10, 0x8740},  // SM's base
    {"M9255", 0, -1, 1, "M", 9255, 1, 10, 0x877E},  // last SM point
    {"M9256", NumberError},                         // past the 256 SM points
    {"SM9000", 0, -1, 1, "M", 9000, 1, 10, 0x8740},
    {"SM5", NumberError},  // SM numbers are taken less 9000
    {"SD0", NumberError},
    {"D9000", 0, -1, 1, "D", 9000, 2, 10, 0x9D00},
    {"D12000", NumberError},  // SD number 3000, whatever the points of D
    // Digit designations.
    {"K4M0", 0, -1, 1, "M", 0, 0x10401, 10, 0x8400},
    {"K4M2032", 0, -1, 1, "M", 2032, 0x10401, 10, 0x85FC},  // 16 bits end at 2048
    {"K4M2040", NumberError},                               // would end at 2056
    {"K1M2044", 0, -1, 1, "M", 2044, 0x10101, 10, 0x85FE},  // rounded up to 2048
    {"K2M2044", NumberError},
    {"K0M0", NameError},  // digit count 1 ... 8
    {"K9M0", NameError},
    {"KAM0", NameError},
    {"K4M", NameError},      // shorter than 4 characters
    {"K4X0", NameError, 1},  // no count with a digit designation
    {"K4D0", NameError},     // a digit designation needs a bit device
    // Word-bit designations.
    {"D100.F", 0, -1, 1, "D", 100, 0x20F02, 10, 0x88C8},
    {"D100.10", NameError},  // bit above 15
    {"D100.G", NameError},   // not hexadecimal
    {"M0.1", NameError},     // a bit suffix needs a word device
    {"D100.1", NameError, 1},
    {"K4D0.1", 0, -1, 1, "D", 0, 0x20102, 10, 0x8800},  // the suffix replaces the prefix
    {"D100.", NameError},                               // empty bit number
    {".5", NameError},                                  // nothing in front of the suffix
    // Malformed numbers.
    {"D100Z1", NumberError},
    {"D100 ", NumberError},
    {"DA", NameError},
    {"D-1", NameError},
    {" D100", NameError},
    {"D1\\R0", NumberError},  // M and D numbers are read before the backslash
    {"", NameError},
    // Counts: bit devices count words of 16 points, word devices points.
    {"D100", PointsError, 1000, 1, nullptr, 0, 0, 0, 0, 924},
    {"D100", 0, 924, 1, "D", 100, 2, 10, 0x88C8},
    {"Y7F0", 0, 1, 1, "Y", 0x7F0, 1, 16, 0x83FC},  // 16 points from 2032 end at 2048
    {"Y7F1", PointsError, 1, 1, nullptr, 0, 0, 0, 0, 0},
    {"M9000", PointsError, 17, 1, nullptr, 0, 0, 0, 0, 16},  // SM's own 256 points
    // Word access: plain bit devices only at multiples of 16.
    {"M5", 0, -1, 1, "M", 5, 1, 10, 0x8400},
    {"M5", NumberError, -1, 0},
    {"M16", 0, -1, 0, "M", 16, 1, 10},
    {"K4M5", 0, -1, 0, "M", 5, 0x10401, 10},
    {"D5", 0, -1, 0, "D", 5, 2, 10},
};

TEST(WrenDesignations, EveryFormAndFailure) {
    CpuPtr cpu = PointsCpuMake(Wren);
    for (const auto& c : WrenCases) DesignationCaseCheck(cpu.get(), c);
}

// Sums that a 32-bit count check would overflow and let pass.
const DesignationCase CountOverflowCases[] = {
    {"D1", PointsError, 0x7FFFFFFF, 1, nullptr, 0, 0, 0, 0, 1023},  // c + n past 2^31
    {"Y0", PointsError, 0x10000000, 1, nullptr, 0, 0, 0, 0, 128},   // 16c is 2^32
    {"X10", PointsError, 0x7FFFFFFF, 1, nullptr, 0, 0, 0, 0, 127},
};

TEST(WrenDesignations, HugeCountsDoNotFit) {
    CpuPtr cpu = PointsCpuMake(Wren);
    for (const auto& c : CountOverflowCases) DesignationCaseCheck(cpu.get(), c);
}

TEST(WrenDesignations, EmptyTextLeavesTheTypeWord) {
    CpuPtr cpu = PointsCpuMake(Wren);
    CheckOutcome out = HostDeviceCheckConvert(cpu.get(), "");
    EXPECT_EQ(out.result, ResultDeviceNameError);
    EXPECT_EQ(out.deviceType, Untouched);
}

TEST(WrenDesignations, FailuresLeaveThePartsBuiltSoFar) {
    CpuPtr cpu = PointsCpuMake(Wren);
    // The number was read before the range check failed.
    CheckOutcome range = HostDeviceCheckConvert(cpu.get(), "D1024");
    EXPECT_EQ(range.deviceNumber, 1024);
    EXPECT_EQ(range.deviceType, 2);
    // The unit is in the type word, the number was never read.
    CheckOutcome number = HostDeviceCheckConvert(cpu.get(), "DA");
    EXPECT_EQ(number.deviceNumber, Untouched);
    EXPECT_EQ(number.deviceType, 0);
    CheckOutcome form = HostDeviceCheckConvert(cpu.get(), "K4D0");
    EXPECT_EQ(form.deviceType, 0x10400) << "the form is built before the unit is refused";
}

// The common shapes (a name, its digits, a bit suffix) and every other text
// must leave the same parts behind: the form a bit suffix built, the unit,
// and a number read to its saturated value.
struct PartsCase {
    const char* text;
    uint32_t result;
    int32_t type;
    int32_t number;
};

constexpr PartsCase PartsCases[] = {
    {"M0.1", NameError, 0x20100, Untouched},  // the suffix's form stays when M refuses it
    {"TN.1", NameError, 0x20102, Untouched},  // a two-letter name and no number
    {"TN", NameError, 2, Untouched},
    {"D99999999999", NumberError, 2, 2147483647},   // an SD number, saturated
    {"X80000000", NumberError, 5, 2147483647},      // saturated in hexadecimal too
    {"XFFFFFFF", NumberError, 5, 0x0FFFFFFF},       // seven digits, read without saturation
    {"D12345678", NumberError, 2, 12345678},        // eight digits, read with it
    {"D1234567.1", NumberError, 0x20102, 1234567},  // seven digits and a bit suffix behind
    {"D100.f", 0, 0x20F02, 100},                    // lowercase bit number
    {"D100.00F", 0, 0x20F02, 100},                  // leading zeros in the bit number
    {"D9000.1", 0, 0x20102, 9000},                  // a bit of SD 0
    {"D1.\\5", NameError, 0, Untouched},            // a backslash behind the full stop
};

TEST(WrenDesignations, EveryShapeLeavesTheSameParts) {
    CpuPtr cpu = PointsCpuMake(Wren);
    for (const auto& c : PartsCases) {
        CheckOutcome out = HostDeviceCheckConvert(cpu.get(), c.text);
        EXPECT_EQ(out.result, c.result) << c.text;
        EXPECT_EQ(out.deviceType, c.type) << c.text;
        EXPECT_EQ(out.deviceNumber, c.number) << c.text;
    }
}

TEST(WrenDesignations, NewObjectHasNoPoints) {
    CpuPtr cpu = CpuCreate(Wren);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "D0").result, ResultDeviceNumberError);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "D100").result, ResultDeviceNumberError);
}

// The families differ in the tables they hand the parser.
struct FamilyCase {
    Family family;
    const char* text;
    uint32_t result;
    int32_t type;
    uint32_t address;
};

constexpr FamilyCase FamilyCases[] = {
    {Finch, "X1F", 0, 1, 0x8003},  // unit 1 and a byte per eight bits
    {Finch, "TB0", 0, 1, 0x9C20},  // Finch's TB has its own address
    {Wren, "TB0", 0, 1, 0x9C00},   // Wren's TB shares TC's
    {Finch, "CB8", 0, 1, 0x9C61},  // and so does CB
    {Lark, "Z1", 0, 2, 0x0F0004},  // index registers outside the device area
    {Lark, "TN5", 0, 2, 0x08700A},
    {Heron, "D100", 0, 2, 0x0968C8},
    {Heron, "M9000", 0, 1, 0x091980},  // SM
    {Egret, "D100", 0, 2, 0x0968C8},
    {Egret, "SD1", ResultDeviceNumberError, 0, 0},
    {Egret, "D9001", 0, 2, 0x091A02},  // SD
    {Egret, "XA0", 0, 1, 0x090014},
    {Egret, "TN0", ResultDeviceNameError, 0, 0},  // no timers
    {Egret, "L0", ResultDeviceNameError, 0, 0},
    {Egret, "F0", ResultDeviceNameError, 0, 0},
    {Egret, "R0", ResultDeviceNameError, 0, 0},
};

TEST(WrenDesignations, EachFamilyReadsItsOwnTables) {
    for (const auto& c : FamilyCases) {
        SCOPED_TRACE(std::string(FamilyNames[c.family]) + " " + c.text);
        CpuPtr cpu = PointsCpuMake(c.family);
        ConvertOutcome out = HostDeviceConvert(cpu.get(), c.text);
        EXPECT_EQ(out.result, c.result);
        if (c.result != 0) continue;
        EXPECT_EQ(out.deviceType, c.type);
        EXPECT_EQ(out.Address(), c.address) << std::hex << out.Address();
    }
}

// Every device of the Wren-family index: the record reached from its name,
// checked by the name handed back and the device's own unit and radix.
struct RecordCase {
    const char* text;
    const char* name;
    int32_t type;
    int32_t radix;
};

constexpr RecordCase RecordCases[] = {
    {"SM9000", "M", 1, 10}, {"TS0", "TS", 1, 10},   {"CS0", "CS", 1, 10}, {"TN0", "TN", 2, 10},
    {"CN0", "CN", 2, 10},   {"TC0", "TC", 1, 10},   {"TB0", "TB", 1, 10}, {"CC0", "CC", 1, 10},
    {"CB0", "CB", 1, 10},   {"SD9000", "D", 2, 10}, {"X0", "X", 5, 16},   {"Y0", "Y", 1, 16},
    {"M0", "M", 1, 10},     {"L0", "L", 1, 10},     {"S0", "S", 1, 10},   {"B0", "B", 1, 16},
    {"BF", "B", 1, 16},     {"F0", "F", 1, 10},     {"D0", "D", 2, 10},   {"W0", "W", 2, 16},
    {"WA", "W", 2, 16},     {"A0", "A", 2, 10},     {"Z0", "Z", 2, 10},   {"V0", "V", 2, 10},
    {"R0", "R", 2, 10},
};

TEST(WrenDesignations, EveryDeviceIsReachedByItsName) {
    CpuPtr cpu = PointsCpuMake(Wren);
    for (const auto& c : RecordCases) {
        CheckOutcome out = HostDeviceCheckConvert(cpu.get(), c.text);
        EXPECT_EQ(out.result, 0u) << c.text;
        EXPECT_EQ(out.deviceName, c.name) << c.text;
        EXPECT_EQ(out.deviceType, c.type) << c.text;
        EXPECT_EQ(out.radix, c.radix) << c.text;
    }
}

// The tables refer to the object's counts: a new setting is seen at once.
TEST(WrenDesignations, PointCountsAreLive) {
    CpuPtr cpu = PointsCpuMake(Wren);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "L2047").result, 0u);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "S2048").result, ResultDeviceNumberError);
    SystemData1Record points;
    points.u16(2, 4096);
    SystemData1Set(cpu.get(), points.data());
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "S2048").result, 0u);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "M9255").result, 0u) << "SM stays forced to 256";
    ParameterRecord parameter;
    parameter.u16(4, 8192);
    ParameterWorkSet(cpu.get(), parameter.data());
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "R8191").result, 0u);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "R8192").result, ResultDeviceNumberError);
}

}  // namespace
