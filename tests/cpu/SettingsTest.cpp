// The settings a host stores and what the object derives from them.
#include <gtest/gtest.h>

#include <cstring>

#include "HostFixture.h"

namespace {

// Drives the settings calls on freshly created objects and reads back both the stored records and
// the values derived from them. A setter can store its input unchanged, translate it into a size
// or mode, or refuse it because of what was stored earlier, so the order of calls is part of
// several cases. The cassette and mode cases are tables replayed in a fixed order, and the other
// tests write a record and compare its bytes or derived sizes. Every case creates its own object,
// so no setting carries over to the next one.
TEST(Settings, NewObjectStartsWithSeriesCode130AndCassetteType0) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        EXPECT_EQ(NestcpuCodeGet(cpu.get()), 130u) << FamilyNames[family];
        EXPECT_EQ(CasetTypeGet(cpu.get()), 0u) << FamilyNames[family];
        std::array<uint8_t, 41> data;
        // The array is longer than either record and starts with a non-zero filler, so the test
        // sees exactly how many bytes the call writes: zeros up to the record's end and 0xAA after
        // it.
        data.fill(0xAA);
        EXPECT_EQ(SystemData1Get(cpu.get(), data.data()), 0u);
        size_t returned = family == Plover ? 38 : 39;
        for (size_t i = 0; i < data.size(); ++i) {
            EXPECT_EQ(data[i], i < returned ? 0 : 0xAA) << FamilyNames[family] << " byte " << i;
        }
    }
}

struct CasetCase {
    const char* why;
    bool capacityFirst;             // system data 2 before the type
    uint32_t capacity;              // memory capacity code of system data 2, 0 for none
    std::array<uint32_t, 2> types;  // CasetTypeSet calls; 0xFFFFFFFF for none
    uint32_t casetType;
    uint32_t casetSize;
};

// Marks a call that is not made. Zero cannot do this, because cassette type 0 is itself a case
// under test.
constexpr uint32_t None = 0xFFFFFFFF;
// A type other than 0 stays once stored, so 5 followed by 1 leaves 5, while 0 still gives way to
// 4. System data 2 does replace a stored type, as capacity 1024 turns 4 into 9. The size follows
// the stored type when CasetTypeSet is called: after capacity 768 the call with 4 is refused, yet
// the size becomes the 0x24000 of type 8, not the 0x8000 of type 4.
constexpr CasetCase CasetCases[] = {
    {"type 5 is 64 KB", false, 0, {5, None}, 5, 0x10000},
    {"a stored type is kept", false, 0, {5, 1}, 5, 0x10000},
    {"type 0 stays 0 and is the large cassette", false, 0, {0, None}, 0, 0x24000},
    {"type 0 can still be replaced", false, 0, {0, 4}, 4, 0x8000},
    {"type 2 has no size", false, 0, {2, None}, 2, 0},
    {"types above 9 have no size", false, 0, {10, None}, 10, 0},
    {"type 1 and 3 are 16 KB", false, 0, {3, None}, 3, 0x4000},
    {"type 6 is 96 KB", false, 0, {6, None}, 6, 0x18000},
    {"capacity 768 implies type 8", true, 768, {4, None}, 8, 0x24000},
    {"capacity 448 implies type 7", true, 448, {None, None}, 7, 0},
    {"capacity 1024 after the type: size not recomputed", false, 1024, {4, None}, 9, 0x8000},
    {"other capacity codes leave the type", true, 512, {4, None}, 4, 0x8000},
};

TEST(Settings, CassetteTypeAndSize) {
    for (const auto& c : CasetCases) {
        CpuPtr cpu = CpuCreate(Heron);
        SystemData2Record systemData2;
        systemData2.u16(9, c.capacity);
        // System data 2 is handed over at most once, before or after the type calls as the row
        // asks. A capacity of 0 skips it altogether.
        if (c.capacityFirst && c.capacity != 0) SystemData2Set(cpu.get(), systemData2.data());
        for (uint32_t type : c.types) {
            if (type != None) CasetTypeSet(cpu.get(), type);
        }
        if (!c.capacityFirst && c.capacity != 0) SystemData2Set(cpu.get(), systemData2.data());
        EXPECT_EQ(CasetTypeGet(cpu.get()), c.casetType) << c.why;
        EXPECT_EQ(CasetSizeGet(cpu.get()), c.casetSize) << c.why;
    }
}

struct ModeCase {
    const char* why;
    Family family;
    uint32_t cpuCode;
    uint32_t selector;
    uint32_t e2Switch;  // None: no E2RomRamOperationSet
    uint32_t mode;
};

// The selector and the CPU code give a base mode, and the E2ROM switch can then raise mode 1 to 3
// on families that have it. Heron with CPU 146 and selector 1 starts at mode 1 and switch value 1
// makes it 3, while selector 0 gives mode 2 and the switch leaves it.
constexpr ModeCase ModeCases[] = {
    {"selector 0 is mode 2", Heron, 146, 0, None, 2},
    {"selector 0 is mode 2 on 161 too", Heron, 161, 0, None, 2},
    {"selector 2 is mode 3 on CPU 161", Heron, 161, 2, None, 3},
    {"selector 2 is mode 1 elsewhere", Heron, 146, 2, None, 1},
    {"any other selector is mode 1", Wren, 161, 7, None, 1},
    {"E2ROM switch turns mode 1 into 3", Heron, 146, 1, 1, 3},
    {"E2ROM switch leaves mode 2", Heron, 146, 0, 1, 2},
    {"E2ROM switch other than 1 changes nothing", Robin, 146, 1, 2, 1},
    {"Egret has the E2ROM switch", Egret, 146, 1, 1, 3},
    {"Lark has no E2ROM switch", Lark, 146, 1, 1, 1},
    {"Plover has no E2ROM switch", Plover, 146, 1, 1, 1},
};

TEST(Settings, OperationMode) {
    for (const auto& c : ModeCases) {
        CpuPtr cpu = CpuCreate(c.family);
        // The CPU code goes in before the selector, because selector 2 depends on it. The E2ROM
        // switch comes last, since it acts on the mode the selector gave.
        CpuCodeSet(cpu.get(), c.cpuCode);
        RomRamOperationSet(cpu.get(), c.selector);
        if (c.e2Switch != None) E2RomRamOperationSet(cpu.get(), c.e2Switch);
        EXPECT_EQ(RomRamOperationGet(cpu.get()), c.mode) << c.why;
    }
}

TEST(Settings, ParameterRecordGivesTheAreaSizes) {
    CpuPtr cpu = CpuCreate(Lark);
    ParameterRecord parameter;
    parameter.u16(0, 4096).u16(2, 1024).u16(4, 2048).u16(6, 512).u16(8, 100).u16(10, 200);
    // In byte 12, bit 0 gives the status latch its 8192 of data and bit 1 gives it a copy as large
    // as the file registers, here 2048. Byte 16 turns on the sampling trace.
    parameter.u8(12, 0x03).u8(16, 0xFF);
    parameter.u16(68, 0xFFFF).u16(70, 0xFFFF).u16(72, 30).u16(74, 0xFFFE);
    parameter.u8(95, 0x5A);  // uninterpreted bytes are kept
    ParameterWorkSet(cpu.get(), parameter.data());
    EXPECT_EQ(MainProgramSizeGet(cpu.get()), 4096u);
    EXPECT_EQ(Sub1ProgramSizeGet(cpu.get()), 1024u);
    EXPECT_EQ(FileRSizeGet(cpu.get()), 2048u);
    EXPECT_EQ(CommentSizeGet(cpu.get()), 512u);
    EXPECT_EQ(MainMiconSizeGet(cpu.get()), 100u);
    EXPECT_EQ(Sub1MiconSizeGet(cpu.get()), 200u);
    EXPECT_EQ(StatusLatchDataSizeGet(cpu.get()), 8192u);
    EXPECT_EQ(StatusLatchFileRSizeGet(cpu.get()), 2048u) << "the copy holds all file registers";
    EXPECT_EQ(SamplingTraceSizeGet(cpu.get()), 8192u);
    EXPECT_EQ(ExtendCommentSizeGet(cpu.get()), 0u) << "0xFFFF means none";
    EXPECT_EQ(Sub2ProgramSizeGet(cpu.get()), 0u) << "0xFFFF means none";
    EXPECT_EQ(Sub3ProgramSizeGet(cpu.get()), 30u);
    std::array<uint8_t, 96> back{};
    EXPECT_EQ(ParameterWorkGet(cpu.get(), back.data()), 0u);
    // The record comes back byte for byte. The 0xFFFF entries that the size getters report as 0
    // are still 0xFFFF here, so the translation does not touch the stored record.
    EXPECT_EQ(back, parameter.bytes);
}

TEST(Settings, SamplingTraceNeedsExactly0xFF) {
    CpuPtr cpu = CpuCreate(Wren);
    ParameterRecord parameter;
    // The top bit alone is not enough; any test for non-zero or for a single bit would wrongly
    // give a size here.
    parameter.u8(16, 0x80);
    ParameterWorkSet(cpu.get(), parameter.data());
    EXPECT_EQ(SamplingTraceSizeGet(cpu.get()), 0u);
}

TEST(Settings, StatusLatchSizeSetOnlySwitchesOn) {
    CpuPtr cpu = CpuCreate(Finch);
    ParameterRecord parameter;
    parameter.u16(4, 300).u8(12, 0x03);
    ParameterWorkSet(cpu.get(), parameter.data());
    StatusLatchSizeSet(cpu.get(), 0);
    EXPECT_EQ(StatusLatchDataSizeGet(cpu.get()), 8192u) << "a clear bit changes nothing";
    EXPECT_EQ(StatusLatchFileRSizeGet(cpu.get()), 300u);

    // Byte 12 is 0 in this record, so both latch sizes drop to 0 while the file register size
    // becomes 400. The temporary record lives until the call returns, and the 400 read further
    // down shows that the size was kept.
    ParameterWorkSet(cpu.get(), ParameterRecord{}.u16(4, 400).data());
    EXPECT_EQ(StatusLatchDataSizeGet(cpu.get()), 0u) << "the parameter record resets both";
    EXPECT_EQ(StatusLatchFileRSizeGet(cpu.get()), 0u);
    StatusLatchSizeSet(cpu.get(), 0xFFFFFF02);  // only the low byte's bits 0 and 1 count
    EXPECT_EQ(StatusLatchDataSizeGet(cpu.get()), 0u);
    EXPECT_EQ(StatusLatchFileRSizeGet(cpu.get()), 400u) << "copies the file register size";
}

TEST(Settings, WrenForcesTheSpecialPointCountsTo256) {
    SystemData1Record systemData1;
    // The 1024 at offset 12 is a control: it must come back unchanged on Wren too, which shows
    // that just the two special counts are replaced.
    systemData1.u16(35, 100).u16(37, 100).u16(12, 1024);
    for (Family family : {Wren, Finch, Robin}) {
        CpuPtr cpu = CpuCreate(family);
        SystemData1Set(cpu.get(), systemData1.data());
        std::array<uint8_t, 39> back{};
        SystemData1Get(cpu.get(), back.data());
        uint32_t expected = family == Wren ? 256 : 100;
        EXPECT_EQ(back[35] | back[36] << 8, expected) << FamilyNames[family] << " SM";
        EXPECT_EQ(back[37] | back[38] << 8, expected) << FamilyNames[family] << " SD";
        EXPECT_EQ(back[12] | back[13] << 8, 1024) << FamilyNames[family] << " D";
    }
}

TEST(Settings, PloverSystemDataThroughEitherSetter) {
    Record<38> data;
    // Neighbouring bytes differ by 7, so a byte that is shifted, swapped or skipped shows up in
    // the comparison.
    for (size_t i = 0; i < 38; ++i) data.u8(i, static_cast<uint32_t>(i * 7 + 1));
    CpuPtr viaSystemData = CpuCreate(Plover);
    CpuPtr viaSystemData1 = CpuCreate(Plover);
    SystemDataSet(viaSystemData.get(), data.data());
    SystemData1Set(viaSystemData1.get(), data.data());
    std::array<uint8_t, 41> first{}, second{};
    SystemData1Get(viaSystemData.get(), first.data());
    SystemData1Get(viaSystemData1.get(), second.data());
    EXPECT_EQ(first, second);
    EXPECT_EQ(0, std::memcmp(first.data(), data.bytes.data(), 38));
}

TEST(Settings, SystemDataSetIsPloverOnly) {
    Record<38> data;
    data.u16(12, 0x1234);
    CpuPtr cpu = CpuCreate(Finch);
    SystemDataSet(cpu.get(), data.data());
    std::array<uint8_t, 39> back{};
    SystemData1Get(cpu.get(), back.data());
    // A new object returns zeros, so any byte taken over from the record, such as the 0x34 at
    // offset 12, would show here.
    EXPECT_EQ(back, (std::array<uint8_t, 39>{})) << "Finch ignores the Plover record";
}

}  // namespace
