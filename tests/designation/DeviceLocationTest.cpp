// The address lookup through DeviceLocationGet, as a host calls it: every
// designation that converts is found again at its address, shared bytes list
// every device, and the lookup follows the live settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DesignationFixture.h"

namespace {

// Points 2048 for X and Y and for M, L and S, 1024 for B, 256 for F, the
// timers and the counters, 1024 for D and W, 2 for A and Z, 1 for V, 256 for
// SM and SD, 1024 for R; a cassette of 0x24000 bytes, so that Wren and Finch
// hold blocks 1 to 8 and 10 to 28; the block map marks 1, 10 and 29 present.
CpuPtr LocationCpuMake(Family family) {
    CpuPtr cpu = CpuCreate(family);
    SystemData1Record points;
    points.u16(0, 2048).u16(2, 2048).u16(4, 1024).u16(6, 256).u16(8, 256).u16(10, 256);
    points.u16(12, 1024).u16(14, 1024).u16(18, 2).u16(20, 2).u16(22, 1);
    points.u16(35, 256).u16(37, 256);
    if (family == Plover) {
        // W 0x100 ... 0x2FF from 0x4000 and 0x1000 ... 0x10FF from 0x6000,
        // X 0x40 ... 0xBF from 0x100, Y 0x0 ... 0x7F from 0x200.
        Record<38> data = PloverSystemData();
        data.u16(18, 0).u8(20, 0x80 >> 4).u16(21, 0x200);  // Y range
        SystemDataSet(cpu.get(), data.data());
    } else {
        SystemData1Set(cpu.get(), points.data());
    }
    // After system data 1, which holds the points of R too.
    ParameterRecord parameter;
    parameter.u16(4, 1024);  // file register words, also the points of R
    ParameterWorkSet(cpu.get(), parameter.data());
    CasetTypeSet(cpu.get(), 0);
    BlockMapRecord map;
    for (int32_t block : {1, 10, 29}) BlockPresentSet(map, block);
    ExtendFileRSet(cpu.get(), map.data());
    return cpu;
}

std::vector<DeviceLocation> LocationsGet(KoCommunicationCPU* cpu, uint32_t address) {
    int32_t found = -1;
    EXPECT_EQ(DeviceLocationGet(cpu, address, nullptr, 0, &found), 0u);
    std::vector<DeviceLocation> locations(static_cast<size_t>(std::max(found, 0)));
    int32_t again = -1;
    EXPECT_EQ(DeviceLocationGet(cpu, address, locations.data(),
                                static_cast<int32_t>(locations.size()), &again),
              0u);
    EXPECT_EQ(again, found);
    return locations;
}

// Designations at the first, a middle and the last number of each device,
// worked out from the fixture's counts; the families column says where each
// must convert. On the other families a designation that converts all the
// same (W100 on Plover and Wren alike) takes the round trip too.
struct RoundTripCase {
    const char* designation;
    uint32_t families;
};

constexpr uint32_t WrenFamily = AllFamilies & ~(FamilyBit(Plover) | FamilyBit(Robin));
constexpr uint32_t NotEgret = WrenFamily & ~FamilyBit(Egret);

const RoundTripCase RoundTripCases[] = {
    {"SM9000", WrenFamily},
    {"SM9128", WrenFamily},
    {"SM9255", WrenFamily},
    {"M9000", WrenFamily},  // SM written from M
    {"TS0", NotEgret},
    {"TS128", NotEgret},
    {"TS255", NotEgret},
    {"CS0", NotEgret},
    {"CS100", NotEgret},
    {"CS255", NotEgret},
    {"TN0", NotEgret},
    {"TN77", NotEgret},
    {"TN255", NotEgret},
    {"CN0", NotEgret},
    {"CN9", NotEgret},
    {"CN255", NotEgret},
    {"TC0", NotEgret},
    {"TC13", NotEgret},
    {"TC255", NotEgret},
    {"TB0", NotEgret},
    {"TB200", NotEgret},
    {"TB255", NotEgret},
    {"CC0", NotEgret},
    {"CC31", NotEgret},
    {"CC255", NotEgret},
    {"CB0", NotEgret},
    {"CB64", NotEgret},
    {"CB255", NotEgret},
    {"SD9000", WrenFamily},
    {"SD9100", WrenFamily},
    {"SD9255", WrenFamily},
    {"D9255", WrenFamily},  // SD written from D
    {"X0", WrenFamily},
    {"X3A7", WrenFamily},
    {"X7FF", WrenFamily},
    {"Y0", WrenFamily},
    {"YA1", WrenFamily},
    {"Y7FF", WrenFamily},
    {"M0", WrenFamily},
    {"M1001", WrenFamily},
    {"M2047", WrenFamily},
    {"L0", NotEgret},
    {"L1234", NotEgret},
    {"L2047", NotEgret},
    {"S0", NotEgret},
    {"S999", NotEgret},
    {"S2047", NotEgret},
    {"B0", WrenFamily},
    {"B1FF", WrenFamily},
    {"B3FF", WrenFamily},
    {"F0", NotEgret},
    {"F129", NotEgret},
    {"F255", NotEgret},
    {"D0", WrenFamily},
    {"D511", WrenFamily},
    {"D1023", WrenFamily},
    {"W0", WrenFamily},
    {"W1F0", WrenFamily},
    {"W3FF", WrenFamily},
    {"A0", NotEgret},
    {"A1", NotEgret},
    {"Z0", NotEgret},
    {"Z1", NotEgret},
    {"V0", NotEgret},
    {"R0", NotEgret},
    {"R500", NotEgret},
    {"R1023", NotEgret},
    // Blocks: the cassette holds 1 to 8 and 10 to 28 on Wren and Finch; the
    // block map marks 1, 10 and 29 on the others, and only Heron allows 29.
    {"ER1\\R0", NotEgret},
    {"ER1\\R4000", NotEgret},
    {"ER1\\R8191", NotEgret},
    {"ER8\\R17", FamilyBit(Wren) | FamilyBit(Finch)},
    {"ER10\\R0", NotEgret},
    {"ER10\\R8191", NotEgret},
    {"ER28\\R5", FamilyBit(Wren) | FamilyBit(Finch)},
    {"ER29\\R0", FamilyBit(Heron)},
    {"ER29\\R8191", FamilyBit(Heron)},
    // Plover's ranges, each end of each.
    {"W100", FamilyBit(Plover)},
    {"W1C3", FamilyBit(Plover)},
    {"W2FF", FamilyBit(Plover)},
    {"W1000", FamilyBit(Plover)},
    {"W10FF", FamilyBit(Plover)},
    {"X40", FamilyBit(Plover)},
    {"X77", FamilyBit(Plover)},
    {"XBF", FamilyBit(Plover)},
    {"Y0", FamilyBit(Plover)},
    {"Y7F", FamilyBit(Plover)},
    // Robin's blocks, block 0 written with and without its head.
    {"EM0", FamilyBit(Robin)},
    {"EM4095", FamilyBit(Robin)},
    {"EM8191", FamilyBit(Robin)},
    {"EM0\\EM17", FamilyBit(Robin)},
    {"EM3\\EM100", FamilyBit(Robin)},
    {"EM255\\EM8191", FamilyBit(Robin)},
    {"ED0", FamilyBit(Robin)},
    {"ED8191", FamilyBit(Robin)},
    {"ED3\\ED100", FamilyBit(Robin)},
    {"ED255\\ED8191", FamilyBit(Robin)},
};

// The point a designation names, as DeviceCheckConvert normalises it.
struct NamedPoint {
    std::string name;
    int32_t number;
};

NamedPoint NamedPointGet(KoCommunicationCPU* cpu, const std::string& designation) {
    CheckOutcome check = HostDeviceCheckConvert(cpu, designation);
    EXPECT_EQ(check.result, 0u) << designation;
    return {check.deviceName, check.deviceNumber};
}

// Each byte of the designated point (both bytes of a word) lists the point,
// and every designation listed converts back to the byte.
TEST(DeviceLocations, EveryDesignationIsFoundAtItsAddress) {
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = LocationCpuMake(family);
        for (const auto& c : RoundTripCases) {
            SCOPED_TRACE(c.designation);
            const ConvertOutcome convert = HostDeviceConvert(cpu.get(), c.designation);
            if ((c.families & FamilyBit(family)) != 0) {
                ASSERT_EQ(convert.result, 0u);
            } else if (convert.result != 0) {
                continue;
            }
            const NamedPoint original = NamedPointGet(cpu.get(), c.designation);
            const bool word = (convert.deviceType & 0xFF) == 2;
            for (uint32_t byte = 0; byte < (word ? 2u : 1u); ++byte) {
                const uint32_t address = convert.Address() + byte;
                bool originalListed = false;
                for (const DeviceLocation& location : LocationsGet(cpu.get(), address)) {
                    const std::string listed = location.designation;
                    const ConvertOutcome back = HostDeviceConvert(cpu.get(), listed);
                    EXPECT_EQ(back.result, 0u) << listed;
                    EXPECT_EQ(back.Address(), convert.Address()) << listed;
                    const NamedPoint named = NamedPointGet(cpu.get(), listed);
                    EXPECT_EQ(named.number, location.deviceNumber) << listed;
                    EXPECT_EQ(location.unit, word ? 2u : 1u) << listed;
                    if (named.name == original.name && named.number <= original.number &&
                        original.number < named.number + location.pointCount) {
                        originalListed = true;
                        EXPECT_EQ(location.byteOffset, word ? static_cast<int32_t>(byte) : 0);
                    }
                }
                EXPECT_TRUE(originalListed) << "byte " << byte;
            }
        }
    }
}

// What a byte holds, in the documented order. Addresses from the base
// addresses of each family's devices: Wren spaces bit bytes two apart, the
// others keep eight bits a byte; words take two bytes.
struct Expected {
    const char* designation;
    int32_t deviceNumber;
    int32_t pointCount;
    int32_t byteOffset;
    uint32_t unit;
    uint32_t radix;
};

struct SharedByteCase {
    Family family;
    uint32_t address;
    std::vector<Expected> expected;
    const char* why;
};

const SharedByteCase SharedByteCases[] = {
    {Wren,
     0x8400,
     {{"M0", 0, 8, 0, 1, 10}, {"L0", 0, 8, 0, 1, 10}, {"S0", 0, 8, 0, 1, 10}},
     "M, L and S share their area"},
    {Lark,
     0x080800,
     {{"M0", 0, 8, 0, 1, 10}, {"L0", 0, 8, 0, 1, 10}, {"S0", 0, 8, 0, 1, 10}},
     "Lark's M, L and S"},
    {Heron,
     0x090C01,
     {{"M8", 8, 8, 0, 1, 10}, {"L8", 8, 8, 0, 1, 10}, {"S8", 8, 8, 0, 1, 10}},
     "the second byte holds points 8 to 15"},
    {Egret, 0x090C00, {{"M0", 0, 8, 0, 1, 10}}, "Egret has no L and S"},
    {Egret, 0x0, {}, "the rows Egret's designations cannot reach keep address 0"},
    {Wren, 0x8401, {}, "Wren leaves the odd bytes of a bit device empty"},
    {Wren,
     0x9C00,
     {{"TC0", 0, 8, 0, 1, 10}, {"TB0", 0, 8, 0, 1, 10}},
     "Wren's TC and TB share an address"},
    {Wren, 0x9C42, {{"CC8", 8, 8, 0, 1, 10}, {"CB8", 8, 8, 0, 1, 10}}, "and CC and CB"},
    {Finch, 0x9C00, {{"TC0", 0, 8, 0, 1, 10}}, "Finch's TB has its own address"},
    {Finch, 0x9C20, {{"TB0", 0, 8, 0, 1, 10}}, ""},
    {Wren, 0x807E, {{"X1F8", 0x1F8, 8, 0, 1, 16}}, "2 x (0x1F8 / 8), hexadecimal, unit 5 as 1"},
    {Finch, 0x803F, {{"X1F8", 0x1F8, 8, 0, 1, 16}}, "0x1F8 / 8"},
    {Wren, 0x88C9, {{"D100", 100, 1, 1, 2, 10}}, "the high byte of D100"},
    {Wren, 0x8740, {{"SM9000", 9000, 8, 0, 1, 10}}, "special relays from 9000"},
    {Wren, 0x9D02, {{"SD9001", 9001, 1, 0, 2, 10}}, "special registers from 9000"},
    {Heron, 0x092800 + 0x3FE, {{"W1FF", 0x1FF, 1, 0, 2, 16}}, "W in hexadecimal"},
    {Wren, 0x2000000 + 0x8400, {}, "past 24 bits nothing lies, whatever the low bits"},
    {Wren, 0xFFFFFFFF, {}, "the top of the address range"},
    {Plover, 0x4100, {{"W180", 0x180, 1, 0, 2, 16}}, "offset from the range start"},
    {Plover, 0x6021, {{"W1010", 0x1010, 1, 1, 2, 16}}, "the second range's own base"},
    {Plover, 0x101, {{"X48", 0x48, 8, 0, 1, 16}}, "a byte per eight bits from the start"},
    {Plover, 0x4000 - 1, {}, "below the range"},
    {Robin, 0xBC000C, {{"EM96", 96, 8, 0, 1, 10}}, "block 0 needs no head"},
    {Robin, 0xBC0000 + 3 * 1024 + 12, {{"EM3\\EM96", 96, 8, 0, 1, 10}}, "1024 bytes a block"},
    {Robin, 0xFFFFFF, {{"ED255\\ED8191", 8191, 1, 1, 2, 10}}, "the last byte of the last block"},
    {Robin, 0xC00000 + 16384, {{"ED1\\ED0", 0, 1, 0, 2, 10}}, "16384 bytes an ED block"},
};

void LocationsExpect(const std::vector<DeviceLocation>& locations,
                     const std::vector<Expected>& expected) {
    ASSERT_EQ(locations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].designation);
        EXPECT_STREQ(locations[i].designation, expected[i].designation);
        EXPECT_EQ(locations[i].deviceNumber, expected[i].deviceNumber);
        EXPECT_EQ(locations[i].pointCount, expected[i].pointCount);
        EXPECT_EQ(locations[i].byteOffset, expected[i].byteOffset);
        EXPECT_EQ(locations[i].unit, expected[i].unit);
        EXPECT_EQ(locations[i].radix, expected[i].radix);
    }
}

TEST(DeviceLocations, SharedBytesListEveryDevice) {
    for (const auto& c : SharedByteCases) {
        SCOPED_TRACE(std::string(FamilyNames[c.family]) + " " + c.why);
        CpuPtr cpu = LocationCpuMake(c.family);
        LocationsExpect(LocationsGet(cpu.get(), c.address), c.expected);
    }
}

// M9000 on is SM: the byte of the 9000th M point is reached through L and S
// only (and here D, whose area the large M count reaches into).
TEST(DeviceLocations, MStopsWhereTheSpecialRelaysBegin) {
    CpuPtr cpu = CpuCreate(Wren);
    SystemData1Record points;
    points.u16(2, 9200).u16(12, 1024);
    SystemData1Set(cpu.get(), points.data());
    // 0x8400 + 2 x (9000 / 8) = 0x8CCA; D613 lies at 0x8800 + 2 x 613.
    LocationsExpect(
        LocationsGet(cpu.get(), 0x8CCA),
        {{"L9000", 9000, 8, 0, 1, 10}, {"S9000", 9000, 8, 0, 1, 10}, {"D613", 613, 1, 0, 2, 10}});
    LocationsExpect(LocationsGet(cpu.get(), 0x8CC8), {{"M8992", 8992, 8, 0, 1, 10},
                                                      {"L8992", 8992, 8, 0, 1, 10},
                                                      {"S8992", 8992, 8, 0, 1, 10},
                                                      {"D612", 612, 1, 0, 2, 10}});
}

// A point count that is no multiple of 8 leaves the last byte of a bit device
// part full: the run there holds only the points below the count.
TEST(DeviceLocations, TheLastByteOfABitDeviceHoldsOnlyItsPoints) {
    CpuPtr wren = CpuCreate(Wren);
    SystemData1Record points;
    points.u16(2, 1001);  // M, L and S: 0 ... 1000
    SystemData1Set(wren.get(), points.data());
    // Wren spaces bit bytes two apart: 0x8400 + 2 x (1000 / 8) = 0x84FA.
    LocationsExpect(
        LocationsGet(wren.get(), 0x84FA),
        {{"M1000", 1000, 1, 0, 1, 10}, {"L1000", 1000, 1, 0, 1, 10}, {"S1000", 1000, 1, 0, 1, 10}});
    LocationsExpect(
        LocationsGet(wren.get(), 0x84F8),
        {{"M992", 992, 8, 0, 1, 10}, {"L992", 992, 8, 0, 1, 10}, {"S992", 992, 8, 0, 1, 10}});
    EXPECT_TRUE(LocationsGet(wren.get(), 0x84FC).empty()) << "the byte after the last point";

    CpuPtr lark = CpuCreate(Lark);
    SystemData1Record xy;
    xy.u16(0, 0x7FB);  // X and Y: 0x0 ... 0x7FA
    SystemData1Set(lark.get(), xy.data());
    // Eight bits a byte: 0x7F8 / 8 = 0xFF from each base; 0x7F8 to 0x7FA.
    LocationsExpect(LocationsGet(lark.get(), 0x0800FF), {{"X7F8", 0x7F8, 3, 0, 1, 16}});
    LocationsExpect(LocationsGet(lark.get(), 0x0804FF), {{"Y7F8", 0x7F8, 3, 0, 1, 16}});
}

// Block 256 is the last the block map describes; it starts at
// 0x800000 + 0x4000 x (256 - 29) = 0xB8C000.
TEST(DeviceLocations, TheLastBlockToItsLastPoint) {
    CpuPtr cpu = CpuCreate(Heron);  // every block number passes; the map decides
    BlockMapRecord map;
    BlockPresentSet(map, 256);
    ExtendFileRSet(cpu.get(), map.data());
    LocationsExpect(LocationsGet(cpu.get(), 0xB8C000), {{"ER256\\R0", 0, 1, 0, 2, 10}});
    LocationsExpect(LocationsGet(cpu.get(), 0xB8C000 + 16382),
                    {{"ER256\\R8191", 8191, 1, 0, 2, 10}});
    LocationsExpect(LocationsGet(cpu.get(), 0xB8C000 + 16383),
                    {{"ER256\\R8191", 8191, 1, 1, 2, 10}});
    EXPECT_TRUE(LocationsGet(cpu.get(), 0xB8C000 + 16384).empty()) << "no block after 256";
    EXPECT_TRUE(LocationsGet(cpu.get(), 0xB88000).empty()) << "block 255 is not marked";
}

TEST(DeviceLocations, CapacityBelowFoundWritesThatMany) {
    CpuPtr cpu = LocationCpuMake(Wren);
    DeviceLocation locations[3];
    std::memset(locations, 0x5A, sizeof locations);
    int32_t found = -1;
    EXPECT_EQ(DeviceLocationGet(cpu.get(), 0x8400, locations, 2, &found), 0u);
    EXPECT_EQ(found, 3);
    EXPECT_STREQ(locations[0].designation, "M0");
    EXPECT_STREQ(locations[1].designation, "L0");
    EXPECT_EQ(static_cast<uint8_t>(locations[2].designation[0]), 0x5A) << "written past capacity";

    for (int32_t capacity : {0, -1, INT32_MIN}) {
        found = -1;
        EXPECT_EQ(DeviceLocationGet(cpu.get(), 0x8400, locations + 2, capacity, &found), 0u);
        EXPECT_EQ(found, 3);
        EXPECT_EQ(static_cast<uint8_t>(locations[2].designation[0]), 0x5A) << capacity;
    }
}

// A new object holds no points; Robin's are fixed.
TEST(DeviceLocations, NewObjectsHoldNothingButRobin) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        int32_t found = -1;
        EXPECT_EQ(DeviceLocationGet(cpu.get(), 0x8400, nullptr, 0, &found), 0u);
        EXPECT_EQ(found, 0) << FamilyNames[family];
    }
    CpuPtr robin = CpuCreate(Robin);
    LocationsExpect(LocationsGet(robin.get(), 0xBC0000), {{"EM0", 0, 8, 0, 1, 10}});
}

// A block is listed while the map marks it present and not excluded.
TEST(DeviceLocations, BlocksFollowTheBlockMap) {
    CpuPtr cpu = LocationCpuMake(Lark);
    uint32_t block1 = 0;
    ASSERT_EQ(ExtendFileRBlockNumberAddressGet(cpu.get(), 1, &block1), 0u);
    LocationsExpect(LocationsGet(cpu.get(), block1 + 3), {{"ER1\\R1", 1, 1, 1, 2, 10}});
    // Block 10 of a 0x24000-byte cassette starts at 0xEC000.
    LocationsExpect(LocationsGet(cpu.get(), 0xEC000 + 16382), {{"ER10\\R8191", 8191, 1, 0, 2, 10}});
    EXPECT_TRUE(LocationsGet(cpu.get(), 0xEC000 + 16384).empty()) << "one past block 10";

    BlockMapRecord map;
    BlockPresentSet(map, 1, true);  // block 1 present but excluded
    ExtendFileRSet(cpu.get(), map.data());
    EXPECT_TRUE(LocationsGet(cpu.get(), block1 + 3).empty());
    EXPECT_TRUE(LocationsGet(cpu.get(), 0xEC000).empty()) << "block 10 no longer marked";

    CpuPtr wren = LocationCpuMake(Wren);
    CpuCodeSet(wren.get(), 160);  // a CPU without extended file registers
    EXPECT_TRUE(LocationsGet(wren.get(), 0xEC000).empty());
}

// R lies below the comments at the top of the cassette and moves with them.
TEST(DeviceLocations, FileRegistersFollowTheCassette) {
    CpuPtr cpu = CpuCreate(Wren);
    ParameterRecord parameter;
    parameter.u16(4, 1024);
    ParameterWorkSet(cpu.get(), parameter.data());
    CasetTypeSet(cpu.get(), 1);  // 0x4000 bytes
    // 0x20000 + 0x4000 - 2 x 1024 + 2 x 5
    LocationsExpect(LocationsGet(cpu.get(), 0x2380A), {{"R5", 5, 1, 0, 2, 10}});

    parameter.u16(6, 256);  // 256 words of comments push R down 512 bytes
    ParameterWorkSet(cpu.get(), parameter.data());
    LocationsExpect(LocationsGet(cpu.get(), 0x2380A), {{"R261", 261, 1, 0, 2, 10}});
    LocationsExpect(LocationsGet(cpu.get(), 0x2360A), {{"R5", 5, 1, 0, 2, 10}});
}

// Where Plover's two W ranges overlap a number converts through the second,
// so the first range's byte for it holds nothing.
TEST(DeviceLocations, PloverSecondRangeTakesTheOverlap) {
    CpuPtr cpu = CpuCreate(Plover);
    Record<38> data;
    data.u16(1, 0x100 << 1).u16(3, 0x200).u16(5, 0x4000);     // 0x100 ... 0x2FF
    data.u16(12, 0x200 << 1).u16(14, 0x200).u16(16, 0x6000);  // 0x200 ... 0x3FF
    SystemDataSet(cpu.get(), data.data());
    LocationsExpect(LocationsGet(cpu.get(), 0x41FE), {{"W1FF", 0x1FF, 1, 0, 2, 16}});
    EXPECT_TRUE(LocationsGet(cpu.get(), 0x4200).empty());
    LocationsExpect(LocationsGet(cpu.get(), 0x6000), {{"W200", 0x200, 1, 0, 2, 16}});
}

}  // namespace
