// Every device's base address and device code on every family, written out
// as the literals the controllers' memory maps give, and checked through what
// a host sees: DeviceConvert of the device's first number for the address,
// the device code lookup of its name for the code. A wrong cell in one
// family's table shows here even where the conversion rules are right.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "DesignationFixture.h"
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

}  // namespace
