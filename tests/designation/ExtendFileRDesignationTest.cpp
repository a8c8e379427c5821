// Extended file register designations (ER12\R100) on a Lark object with a
// block map, and the device code lookup behind the device address conversion.
#include <gtest/gtest.h>

#include "DesignationFixture.h"
#include "cpu/KoCommunicationCPURobin.h"

namespace {

// A Lark that reaches every block number (CPU code 148), with blocks 0, 1, 9,
// 10, 28, 29 and 256 present, 3 present but excluded, 2 absent.
CpuPtr BlockCpuMake() {
    CpuPtr cpu = CpuCreate(Lark);
    CpuCodeSet(cpu.get(), 148);
    CasetTypeSet(cpu.get(), 1);
    BlockMapRecord map;
    for (int32_t block : {0, 1, 9, 10, 28, 29, 256}) BlockPresentSet(map, block);
    BlockPresentSet(map, 3, true);
    ExtendFileRSet(cpu.get(), map.data());
    return cpu;
}

uint32_t BlockStart(KoCommunicationCPU* cpu, int32_t block) {
    uint32_t address = 0;
    EXPECT_EQ(ExtendFileRBlockNumberAddressGet(cpu, block, &address), 0u);
    return address;
}

TEST(ExtendFileRDesignations, BlockFormOnLark) {
    CpuPtr cpu = BlockCpuMake();
    const uint32_t block1 = BlockStart(cpu.get(), 1);
    const DesignationCase cases[] = {
        {"ER1\\R100", 0, -1, 1, "ER1\\R", 100, 2, 10, block1 + 200},  // two bytes a point
        {"ER01\\R5", 0, -1, 1, "ER01\\R", 5, 2, 10, block1 + 10},     // the prefix as typed
        {"ER1\\R8191", 0, -1, 1, "ER1\\R", 8191, 2, 10, block1 + 16382},
        {"ER1\\R8192", ResultDeviceNumberError},  // 8192 points a block, whatever R's count
        {"ER1\\R8000", ResultDevicePointsError, 200, 1, nullptr, 0, 0, 0, 0, 192},
        {"ER1\\R1", ResultDevicePointsError, 0x7FFFFFFF, 1, nullptr, 0, 0, 0, 0, 8191},
        {"ER1\\D0", ResultDeviceNameError},  // only R has blocks
        {"ER1\\R", ResultDeviceNameError},   // no number after the block part
        {"ER\\R0", ResultDeviceNameError},   // no block number
        {"er1\\R0", ResultDeviceNameError},
        {"E1\\R0", ResultDeviceNameError},
        {"ERA\\R0", ResultDeviceNameError},
        {"ER1A\\R0", ResultDeviceNameError},  // not the number error of the digits
        {"ER0\\R0", ResultBlockNumberError},  // present in the map, yet no block
        {"ER2\\R0", ResultBlockNumberError},  // absent
        {"ER3\\R0", ResultBlockNumberError},  // excluded
        {"ER257\\R0", ResultBlockNumberError},
        {"ER99999\\R0", ResultBlockNumberError},
        {"ER99999999999\\R0", ResultBlockNumberError},  // read as 2147483647
        {"\\R0", ResultDeviceNameError},
        {"\\", ResultDeviceNameError},
    };
    for (const auto& c : cases) DesignationCaseCheck(cpu.get(), c);
}

// The block head is read first, but a bit suffix behind the full stop comes
// before the block's answer, and the block's answer before R's number: the
// result is the first fault in that order, and a record keeps the type word
// the reading had by then (the bit form of .5, or 0).
TEST(ExtendFileRDesignations, BlockFormStepsKeepTheirOrder) {
    CpuPtr cpu = BlockCpuMake();
    const uint32_t block1 = BlockStart(cpu.get(), 1);
    constexpr int32_t WordBit5 = (2 << 16) + (5 << 8);
    const DesignationCase cases[] = {
        {"ER1\\R100.5", 0, -1, 1, "ER1\\R", 100, WordBit5 + 2, 10, block1 + 200},
        {"ER2\\R0.G", ResultDeviceNameError},    // the bit number, not the absent block
        {"ER2\\R0.5", ResultBlockNumberError},   // a sound bit suffix: the block answers
        {"ER2\\R1\\2", ResultBlockNumberError},  // the block before R's number text
        {"ER1\\R1\\2", ResultDeviceNumberError},
        {"ER2\\X0", ResultBlockNumberError},
        {"ER1\\X0", ResultDeviceNameError},
        {"ER1\\", ResultDeviceNameError},
        {"ER1\\.5", ResultDeviceNameError},
        {"K4ER1\\R0", ResultDeviceNameError},  // R takes no digit prefix
        {"E", ResultDeviceNameError},
        {"ER1", ResultDeviceNameError},
    };
    for (const auto& c : cases) DesignationCaseCheck(cpu.get(), c);

    const struct {
        const char* text;
        int32_t type;
    } typed[] = {{"ER2\\R0", 0}, {"ER2\\R0.5", WordBit5}, {"ER2\\R1\\2", 0}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HostDeviceCheckConvert(cpu.get(), c.text).deviceType, c.type);
    }
}

// Each block range has its own address operation.
TEST(ExtendFileRDesignations, EachBlockRangeHasItsAddress) {
    CpuPtr cpu = BlockCpuMake();
    for (int32_t block : {9, 10, 28, 29, 256}) {
        std::string text = "ER" + std::to_string(block) + "\\R3";
        ConvertOutcome out = HostDeviceConvert(cpu.get(), text);
        EXPECT_EQ(out.result, 0u) << text;
        EXPECT_EQ(out.Address(), (BlockStart(cpu.get(), block) + 6) & 0xFFFFFF) << text;
    }
}

// The model's number check answers before the range test.
TEST(ExtendFileRDesignations, ModelChecksComeFirst) {
    CpuPtr cpu = CpuCreate(Wren);
    CpuCodeSet(cpu.get(), 160);  // no extended file registers
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "ER0\\R0").result, ResultDeviceNameError);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "ER300\\R0").result, ResultDeviceNameError);

    CpuPtr full = CpuCreate(Wren);
    CasetTypeSet(full.get(), 1);
    ParameterRecord parameter;
    parameter.u16(4, 1024);  // the file registers leave no room for block 1
    ParameterWorkSet(full.get(), parameter.data());
    EXPECT_EQ(HostDeviceConvert(full.get(), "ER1\\R0").result, ResultBlockNumberError);

    CpuPtr finch = CpuCreate(Finch);  // Finch allows blocks up to 28 only
    EXPECT_EQ(HostDeviceConvert(finch.get(), "ER29\\R0").result, ResultBlockNumberError);
}

TEST(ExtendFileRDesignations, EgretHasNoFileRegisterDevice) {
    CpuPtr cpu = CpuCreate(Egret);
    BlockMapRecord map;
    BlockPresentSet(map, 1);
    ExtendFileRSet(cpu.get(), map.data());
    CasetTypeSet(cpu.get(), 0);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "ER1\\R0").result, ResultDeviceNameError);
}

// DeviceCodeGet has no export of its own; the device address conversion
// calls it on the object.
struct DeviceCodeCase {
    Family family;
    const char* name;
    uint32_t result;
    uint32_t code;
};

constexpr DeviceCodeCase DeviceCodeCases[] = {
    {Wren, "D100", 0, 0x2000},
    {Wren, "d100", ResultDeviceNameError, 0},
    {Wren, "M", 0, 0x0400},  // one character
    {Wren, "X", 0, 0x0000},
    {Wren, "XF", 0, 0x0000},  // hex digit letters follow X
    {Wren, "Y5", 0, 0x0200},
    {Wren, "SM5", 0, 0x09C0},
    {Wren, "S5", 0, 0x0400},
    {Wren, "SB", ResultDeviceNameError, 0},
    {Wren, "", ResultDeviceNameError, 0},
    {Wren, "R", 0, 0x4000},
    {Heron, "D", 0, 0x3400},
    {Heron, "TN0", 0, 0x5400},
    {Egret, "D", 0, 0},  // Egret reports no codes
    {Egret, "TN", ResultDeviceNameError, 0},
    {Plover, "TN", 0, 0x3800},  // Plover looks codes up in Finch's table
    // Robin's table holds EM, ED and the terminator under the Wren-family
    // index: SM and TS land on EM and ED, CS on the terminator, and every
    // later record lies past the table.
    {Robin, "SM", 0, 0},
    {Robin, "TS", 0, 0},
    {Robin, "CS", 0, 0},
    {Robin, "TN", ResultDeviceNameError, 0},
    {Robin, "R", ResultDeviceNameError, 0},
    {Robin, "Z", ResultDeviceNameError, 0},
};

TEST(DeviceCodes, FoundByTheFirstTwoCharacters) {
    for (const auto& c : DeviceCodeCases) {
        SCOPED_TRACE(std::string(FamilyNames[c.family]) + " \"" + c.name + "\"");
        CpuPtr cpu = CpuCreate(c.family);
        auto* model = static_cast<KoCommunicationCPUWren*>(cpu.get());
        uint32_t code = 0xDEAD;
        EXPECT_EQ(model->DeviceCodeGet(c.name, &code), c.result);
        EXPECT_EQ(code, c.result == 0 ? c.code : 0xDEAD);
    }
}

}  // namespace
