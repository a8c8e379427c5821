// The parsers of Plover (W, X, Y in ranges set by its system data) and Robin
// (EM and ED in 256 blocks), through DeviceConvert and DeviceCheckConvert.
#include <gtest/gtest.h>

#include "DesignationFixture.h"

namespace {

// The W and X ranges of PloverSystemData; Y has no range.
CpuPtr PloverCpuMake() {
    CpuPtr cpu = CpuCreate(Plover);
    const Record<38> data = PloverSystemData();
    SystemDataSet(cpu.get(), data.data());
    return cpu;
}

const DesignationCase PloverCases[] = {
    {"W180", 0, -1, 1, "W", 0x180, 2, 16, 0x4100},    // offset from the range start
    {"W1010", 0, -1, 1, "W", 0x1010, 2, 16, 0x6020},  // second range, own base
    {"W1ff", 0, -1, 1, "W", 0x1FF, 2, 16, 0x41FE},
    {"W300", NumberError},                                  // between the ranges
    {"W", NumberError},                                     // read as W0, below the first range
    {"W2F0", PointsError, 32, 1, nullptr, 0, 0, 0, 0, 16},  // up to the range end
    {"W2F0", 0, 16, 1, "W", 0x2F0, 2, 16, 0x43E0},
    {"W100", PointsError, 0x7FFFFFFF, 1, nullptr, 0, 0, 0, 0, 0x200},  // c + n past 2^31
    {"X48", 0, -1, 1, "X", 0x48, 1, 16, 0x101},  // a byte per eight bits from the start
    {"XA0", 0, -1, 1, "X", 0xA0, 1, 16, 0x10C},  // hex letter after X still finds X
    {"X48", NumberError, -1, 0},                 // word access: the number itself
    {"X40", 0, -1, 0, "X", 0x40, 1, 16},
    {"X48", PointsError, 8, 1, nullptr, 0, 0, 0, 0, 7},
    {"X48", 0, 7, 1, "X", 0x48, 1, 16, 0x101},
    {"X40", PointsError, 0x10000000, 1, nullptr, 0, 0, 0, 0, 8},  // 16c is 2^32
    {"XC0", NumberError},                                         // past the end of the range
    {"Y0", NumberError},                                          // no range set
    {"D100", NameError},                                          // W, X and Y only
    {"K4X0", NameError},                                          // no digit designations
    {"ER1\\W0", NameError},
    {"w10", NameError},
    {"", NameError},
    {"W1\\W0", NumberError},  // a backslash is no digit
    {"X0.1", NumberError},    // nor is a dot
};

TEST(PloverDesignations, RangesOfTheSystemData) {
    CpuPtr cpu = PloverCpuMake();
    for (const auto& c : PloverCases) DesignationCaseCheck(cpu.get(), c);
}

TEST(PloverDesignations, SecondRangeWinsWhereTheyOverlap) {
    CpuPtr cpu = CpuCreate(Plover);
    Record<38> data;
    data.u16(1, 0x100 << 1).u16(3, 0x200).u16(5, 0x4000);
    data.u16(12, 0x200 << 1).u16(14, 0x200).u16(16, 0x6000);  // 0x200 ... 0x3FF
    SystemDataSet(cpu.get(), data.data());
    DesignationCaseCheck(cpu.get(), {"W1FF", 0, -1, 1, "W", 0x1FF, 2, 16, 0x41FE});
    DesignationCaseCheck(cpu.get(), {"W200", 0, -1, 1, "W", 0x200, 2, 16, 0x6000});
    DesignationCaseCheck(cpu.get(), {"W3F0", PointsError, 32, 1, nullptr, 0, 0, 0, 0, 16});
}

TEST(PloverDesignations, NewObjectHasNoRanges) {
    CpuPtr cpu = CpuCreate(Plover);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "X0").result, ResultDeviceNumberError);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), "W0").result, ResultDeviceNumberError);
}

const DesignationCase RobinCases[] = {
    {"EM100", 0, -1, 1, "EM", 100, 1, 10, 0xBC0000 + 12},
    {"ED100", 0, -1, 1, "ED", 100, 2, 10, 0xC00000 + 200},
    {"EM3\\EM100", 0, -1, 1, "EM", 100, 1, 10, 0xBC0000 + 3 * 1024 + 12},  // 1024 bytes a block
    {"ED3\\ED100", 0, -1, 1, "ED", 100, 2, 10, 0xC00000 + 3 * 16384 + 200},
    {"EM\\EM5", 0, -1, 1, "EM", 5, 1, 10, 0xBC0000},                 // no digits: block 0
    {"EM255\\EM8191", 0, -1, 1, "EM", 8191, 1, 10, 0xBFFFFF},        // the last bit
    {"ED255\\ED8191", 0, -1, 1, "ED", 8191, 2, 10, 0xFFFFFE},        // the last word
    {"EM 12\\EM0", 0, -1, 1, "EM", 0, 1, 10, 0xBC0000 + 12 * 1024},  // read as atol reads
    {"EM+2x\\EM0", 0, -1, 1, "EM", 0, 1, 10, 0xBC0000 + 2 * 1024},
    {"EM-0\\EM0", 0, -1, 1, "EM", 0, 1, 10, 0xBC0000},
    {"EM256\\EM0", ResultBlockNumberError},
    {"EM-1\\EM0", ResultBlockNumberError},
    {"EM65536\\EM0", ResultBlockNumberError},
    {"EM99999999999999999999\\EM0", ResultBlockNumberError},  // too long for 32 bits
    {"XY300\\EM0", ResultBlockNumberError},                   // the block before the device
    {"ED3\\EM100", NameError},                                // the head names another device
    {"E\\EM100", NameError},
    {"EM8191", 0, -1, 1, "EM", 8191, 1, 10, 0xBC0000 + 1023},
    {"EM8192", NumberError},
    {"EM8000", PointsError, 13, 1, nullptr, 0, 0, 0, 0, 12},  // words of 16 bits
    {"EM8000", 0, 12, 1, "EM", 8000, 1, 10, 0xBC0000 + 1000},
    {"ED8000", PointsError, 200, 1, nullptr, 0, 0, 0, 0, 192},
    {"EM0", PointsError, 0x10000000, 1, nullptr, 0, 0, 0, 0, 512},   // 16c is 2^32
    {"ED1", PointsError, 0x7FFFFFFF, 1, nullptr, 0, 0, 0, 0, 8191},  // c + n past 2^31
    {"EM", NameError},  // nothing is appended to a lone name
    {"em100", NameError},
    {"D100", NameError},
    {"X0", NameError},
    {"", NameError},
    {"EMA", NameError},
    {"EM1A", NumberError},
    {"EM5", NumberError, -1, 0},  // word access
    // Behind a block head the device's digits are read from its third byte on.
    {"EM3\\EM", NameError},        // no number behind the name
    {"EM3\\EMX", NameError},       // no digit right behind it
    {"EM3\\EM1X", NumberError},    // a byte behind the digits
    {"EM3\\EM8192", NumberError},  // past the block's points
    {"EM3\\", NameError},          // no device behind the head
    {"EM3\\E", NameError},
    {"EM3\\EM0000000000100", 0, -1, 1, "EM", 100, 1, 10, 0xBC0000 + 3 * 1024 + 12},
    {"ED0000000000100", 0, -1, 1, "ED", 100, 2, 10, 0xC00000 + 200},  // digits past seven
    {"ED12\\ED99999999999", NumberError},  // saturates, never wraps into the points
    {"EM16", 0, -1, 0, "EM", 16, 1, 10},
    {"ED5", 0, -1, 0, "ED", 5, 2, 10},
};

// Robin needs no settings: its counts are fixed.
TEST(RobinDesignations, ExtensionMemoriesAndBlocks) {
    CpuPtr cpu = CpuCreate(Robin);
    for (const auto& c : RobinCases) DesignationCaseCheck(cpu.get(), c);
}

}  // namespace
