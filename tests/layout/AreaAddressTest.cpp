// Where the memory areas of the CPU lie and how large they are: the group
// addresses of each CPU code, the cassette layout, the host's own records and
// the PI table, asked through the exports as a host asks them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "HostFixture.h"
#include "layout/AreaTableFixture.h"

namespace {

using Address3Query = uint32_t (*)(KoCommunicationCPU*, uint8_t*, uint8_t*);
using Out32Query = uint32_t (*)(KoCommunicationCPU*, uint32_t*, uint32_t*);

constexpr uint8_t Untouched = 0xAA;

// An Address3 query through a buffer one byte longer than the address: the
// query succeeds and the fourth byte stays the host's.
uint32_t Address3Read(Address3Query query, KoCommunicationCPU* cpu, uint8_t* flag,
                      const char* why) {
    uint8_t bytes[4] = {Untouched, Untouched, Untouched, Untouched};
    *flag = Untouched;
    EXPECT_EQ(query(cpu, bytes, flag), 0u) << why;
    EXPECT_EQ(bytes[3], Untouched) << why << ": a fourth byte was written";
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16;
}

uint32_t Out32Read(Out32Query query, KoCommunicationCPU* cpu, uint32_t* flag, const char* why) {
    uint32_t address = 0xAAAAAAAA;
    *flag = 0xAAAAAAAA;
    EXPECT_EQ(query(cpu, &address, flag), 0u) << why;
    return address;
}

// ---- Which families answer ---------------------------------------------------

struct DirectCase {
    const char* operation;
    uint32_t families;
    uint32_t (*call)(KoCommunicationCPU*);
};

constexpr DirectCase DirectCases[] = {
    {"MainProgramSizeGet", AllFamilies, MainProgramSizeGet},
    {"Sub1ProgramSizeGet", AllFamilies, Sub1ProgramSizeGet},
    {"Sub2ProgramSizeGet", AllFamilies, Sub2ProgramSizeGet},
    {"Sub3ProgramSizeGet", AllFamilies, Sub3ProgramSizeGet},
    {"MainMiconSizeGet", AllFamilies, MainMiconSizeGet},
    {"Sub1MiconSizeGet", AllFamilies, Sub1MiconSizeGet},
    {"CommentSizeGet", AllFamilies, CommentSizeGet},
    {"ExtendCommentSizeGet", AllFamilies, ExtendCommentSizeGet},
    {"FileRSizeGet", AllFamilies, FileRSizeGet},
    {"CasetSizeGet", AllFamilies, CasetSizeGet},
    {"SamplingTraceSizeGet", AllFamilies, SamplingTraceSizeGet},
    {"StatusLatchDataSizeGet", AllFamilies, StatusLatchDataSizeGet},
    {"StatusLatchFileRSizeGet", AllFamilies, StatusLatchFileRSizeGet},
    {"SedgeParameterSizeGet", AllFamilies, SedgeParameterSizeGet},
    {"ParameterAddressGet", AllFamilies, ParameterAddressGet},
    {"MainProgramAddressGet", AllFamilies, MainProgramAddressGet},
    {"Sub1ProgramAddressGet", AllFamilies, Sub1ProgramAddressGet},
    {"CommentAddressGet", AllFamilies, CommentAddressGet},
    {"ExtendCommentAddressGet", LarkOn, ExtendCommentAddressGet},
    {"SamplingTraceAddressGet", AllFamilies, SamplingTraceAddressGet},
    {"StatusLatchDataAddressGet", AllFamilies, StatusLatchDataAddressGet},
    {"StatusLatchFileRAddressGet", AllFamilies, StatusLatchFileRAddressGet},
    {"MoniterWorkAddressGet", AllFamilies, MoniterWorkAddressGet},
    {"CpuTypeAddressGet", AllFamilies, CpuTypeAddressGet},
};

// Every output a query could write, preset so that a write shows.
struct Outputs {
    uint8_t bytes[4] = {Untouched, Untouched, Untouched, Untouched};
    uint8_t flag8 = Untouched;
    uint32_t out32 = 0xAAAAAAAA;
    uint32_t flag32 = 0xAAAAAAAA;
    bool operator==(const Outputs&) const = default;
};

struct OutputCase {
    const char* operation;
    uint32_t families;
    std::function<uint32_t(KoCommunicationCPU*, Outputs&)> call;
};

#define ADDRESS3_FLAG8(name, families)                                                     \
    {                                                                                      \
#name, families,                                                                   \
            [](KoCommunicationCPU * c, Outputs & o) { return name(c, o.bytes, &o.flag8); } \
    }
#define ADDRESS3_FLAG32(name, families)                                                     \
    {                                                                                       \
#name, families,                                                                    \
            [](KoCommunicationCPU * c, Outputs & o) { return name(c, o.bytes, &o.flag32); } \
    }
#define OUT32_FLAG32(name, families)                                                         \
    {                                                                                        \
#name, families,                                                                     \
            [](KoCommunicationCPU * c, Outputs & o) { return name(c, &o.out32, &o.flag32); } \
    }
#define BYTE_OUT(name, families)                                                               \
    {                                                                                          \
#name, families, [](KoCommunicationCPU * c, Outputs & o) { return name(c, &o.flag8); } \
    }

const OutputCase OutputCases[] = {
    ADDRESS3_FLAG8(MemoryCasetInfomation1AddressGet, AllFamilies),
    ADDRESS3_FLAG8(MemoryCasetInfomation2AddressGet, AllFamilies),
    ADDRESS3_FLAG8(ParameterWorkAddressGet, AllFamilies),
    ADDRESS3_FLAG8(FileRSegmentAddressGet, AllFamilies),
    ADDRESS3_FLAG8(RunFlagAddressGet, AllFamilies),
    ADDRESS3_FLAG8(RunWriteAddressGet, AllFamilies),
    ADDRESS3_FLAG8(ParameterDefaultAddressGet, AllFamilies),
    ADDRESS3_FLAG8(ExtendFileRAddressGet, AllFamilies),
    ADDRESS3_FLAG8(BreakdownHistoryAddressGet, LarkOn),
    ADDRESS3_FLAG8(OnlineSamplingTraceAddressGet, LarkOn),
    ADDRESS3_FLAG8(OnlineStatusLatchAddressGet, LarkOn),
    ADDRESS3_FLAG32(StepRunBreakAddressGet, LarkOn),
    ADDRESS3_FLAG32(StepRunDeviceBreakAddressGet, LarkOn),
    ADDRESS3_FLAG8(SubProgramMemoryAddressGet, HeronOn),
    ADDRESS3_FLAG8(QuillParameterAddressGet, HeronOn),
    ADDRESS3_FLAG8(NewLinkInfomationAddressGet, HeronOn),
    ADDRESS3_FLAG8(RootingParameterAddressGet, HeronOn),
    ADDRESS3_FLAG8(PIWorkAreaAddressGet, HeronOn),
    ADDRESS3_FLAG8(RefreshParameterAddressGet, HeronOn),
    ADDRESS3_FLAG8(MemoryCasetInfomation3AddressGet, HeronOn),
    OUT32_FLAG32(MainMiconAddressGet, AllFamilies),
    OUT32_FLAG32(Sub1MiconAddressGet, AllFamilies),
    OUT32_FLAG32(ProperCodeAddressGet, AllFamilies),
    OUT32_FLAG32(StepRunAddressGet, AllFamilies),
    OUT32_FLAG32(SfcWorkAddressGet, AllFamilies),
    OUT32_FLAG32(CardInformationAddressGet, AllFamilies),
    BYTE_OUT(QuillParameterSizeGet, HeronOn),
    BYTE_OUT(QuillUnitequipSheetsGet, HeronOn),
    BYTE_OUT(DataBlockNumberGet, HeronOn),
    {"PITableAddressGet", AllFamilies,
     [](KoCommunicationCPU* c, Outputs& o) { return PITableAddressGet(c, 0, &o.out32); }},
    {"WriteProtectCheck", AllFamilies,
     [](KoCommunicationCPU* c, Outputs&) { return WriteProtectCheck(c, 0x20000, 0x20001); }},
    {"KiteWriteProtectCheck", HeronOn,
     [](KoCommunicationCPU* c, Outputs&) { return KiteWriteProtectCheck(c, 0x20000, 0x20001); }},
    {"CardInformationAddressChange", AllFamilies,
     [](KoCommunicationCPU* c, Outputs&) { return CardInformationAddressChange(c, 0); }},
};

#undef ADDRESS3_FLAG8
#undef ADDRESS3_FLAG32
#undef OUT32_FLAG32
#undef BYTE_OUT

TEST_F(AreaTableTest, QueriesAnswerOnTheirFamiliesOnly) {
    for (Family family : Families) {
        const char* name = FamilyNames[family];
        for (const auto& c : DirectCases) {
            CpuPtr cpu = CpuCreate(family);
            uint32_t value = c.call(cpu.get());
            if ((c.families & FamilyBit(family)) != 0) {
                EXPECT_NE(value, ResultNotSupported) << c.operation << " on " << name;
            } else {
                EXPECT_EQ(value, ResultNotSupported) << c.operation << " on " << name;
            }
        }
        for (const auto& c : OutputCases) {
            CpuPtr cpu = CpuCreate(family);
            Outputs outputs;
            uint32_t result = c.call(cpu.get(), outputs);
            if ((c.families & FamilyBit(family)) != 0) {
                EXPECT_NE(result, ResultNotSupported) << c.operation << " on " << name;
            } else {
                EXPECT_EQ(result, ResultNotSupported) << c.operation << " on " << name;
                EXPECT_TRUE(outputs == Outputs{}) << c.operation << " on " << name << " wrote";
            }
        }
    }
}

// ---- The group addresses of each CPU code ------------------------------------

struct GroupCase {
    const char* why;
    uint32_t cpuCode;
    uint32_t casetInfomation1, casetInfomation2, parameterWork, fileRSegment, runFlag, runWrite;
    uint32_t moniterWork, parameterMode1, parameterMode2, cardInformation, properCode;
    uint32_t stepRunFlag, stepRun;  // stepRun 0xAAAAAAAA: the address is not written
};

constexpr uint32_t StoredProperCode = 0x0A0B0C;  // system data 2, bytes 36-38

// clang-format off
constexpr GroupCase GroupCases[] = {
    {"G161", 161, 0x9D20, 0xD600, 0xAE00, 0x0, 0xA000, 0xA600,
     0x402, 0x10000, 0x10000, 0xAB40, 0xAC00, 1, 0xA0DF},
    {"G152: 162 has the step run area", 162, 0xAD40, 0xD800, 0xAE00, 0xAD4E, 0xA000, 0xA600,
     0x402, 0x20000, 0x10000, 0xAB40, 0xAC00, 1, 0xA0DF},
    {"G152: 152 has no step run area", 152, 0xAD40, 0xD800, 0xAE00, 0xAD4E, 0xA000, 0xA600,
     0x402, 0x20000, 0x10000, 0xAB40, 0xAC00, 0, 0xAAAAAAAA},
    {"G152: 154 has no step run area", 154, 0xAD40, 0xD800, 0xAE00, 0xAD4E, 0xA000, 0xA600,
     0x402, 0x20000, 0x10000, 0xAB40, 0xAC00, 0, 0xAAAAAAAA},
    {"G163: its own monitor work", 163, 0xAD40, 0xD600, 0xAE00, 0xAD4E, 0xA000, 0xA600,
     0x80, 0x20000, 0x10000, 0xAB40, 0xAC00, 1, 0xA0DF},
    {"G164", 164, 0x70D40, 0x72000, 0x70E00, 0x70D4E, 0x70000, 0x70600,
     0x402, 0x20000, 0x10000, 0x70B40, 0x70C00, 1, 0x700DF},
    {"G146", 147, 0x70D40, 0x72000, 0x70E00, 0x70D4E, 0x70000, 0x70600,
     0x402, 0x20000, 0x10000, 0x73000, 0x70C00, 1, 0x700DF},
    {"Default: proper code from system data 2", 130, 0x70D40, 0x72000, 0x70E00, 0x70D4E,
     0x70000, 0x70600, 0x402, 0x20000, 0x10000, 0x7E800, StoredProperCode, 1, 0x700DF},
    {"the whole code selects: 0x1A1 is no 161", 0x1A1, 0x70D40, 0x72000, 0x70E00, 0x70D4E,
     0x70000, 0x70600, 0x402, 0x20000, 0x10000, 0x7E800, StoredProperCode, 1, 0x700DF},
};
// clang-format on

TEST_F(AreaTableTest, EachCpuCodeReadsItsGroup) {
    for (const auto& c : GroupCases) {
        CpuPtr cpu = CpuCreate(Lark);
        KoCommunicationCPU* p = cpu.get();
        CpuCodeSet(p, c.cpuCode);
        // The byte behind the stored proper code shows that three bytes are read.
        SystemData2Set(p, SystemData2Record{}.u24(36, StoredProperCode).u8(39, 0xFF).data());
        RomRamOperationSet(p, 1);
        uint8_t flag = 0;
        EXPECT_EQ(Address3Read(MemoryCasetInfomation1AddressGet, p, &flag, c.why),
                  c.casetInfomation1)
            << c.why;
        EXPECT_EQ(flag, 1) << c.why;
        EXPECT_EQ(Address3Read(MemoryCasetInfomation2AddressGet, p, &flag, c.why),
                  c.casetInfomation2)
            << c.why;
        EXPECT_EQ(Address3Read(ParameterWorkAddressGet, p, &flag, c.why), c.parameterWork) << c.why;
        EXPECT_EQ(Address3Read(FileRSegmentAddressGet, p, &flag, c.why), c.fileRSegment) << c.why;
        EXPECT_EQ(flag, 1) << c.why << ": the flag is 1 even for address 0";
        EXPECT_EQ(Address3Read(RunFlagAddressGet, p, &flag, c.why), c.runFlag) << c.why;
        EXPECT_EQ(Address3Read(RunWriteAddressGet, p, &flag, c.why), c.runWrite) << c.why;
        EXPECT_EQ(flag, 1) << c.why;
        EXPECT_EQ(MoniterWorkAddressGet(p), c.moniterWork) << c.why;
        EXPECT_EQ(ParameterAddressGet(p), c.parameterMode1) << c.why;
        uint32_t flag32 = 0;
        EXPECT_EQ(Out32Read(CardInformationAddressGet, p, &flag32, c.why), c.cardInformation)
            << c.why;
        EXPECT_EQ(flag32, 1u) << c.why;
        EXPECT_EQ(Out32Read(ProperCodeAddressGet, p, &flag32, c.why), c.properCode) << c.why;
        EXPECT_EQ(flag32, 1u) << c.why;
        EXPECT_EQ(Out32Read(StepRunAddressGet, p, &flag32, c.why), c.stepRun) << c.why;
        EXPECT_EQ(flag32, c.stepRunFlag) << c.why;
        RomRamOperationSet(p, 0);  // mode 2
        EXPECT_EQ(ParameterAddressGet(p), c.parameterMode2) << c.why;
    }
}

TEST(AreaAddresses, RunFlagOfTheDefaultGroupIsThreeBytes) {
    CpuPtr cpu = CpuCreate(Wren);
    CpuCodeSet(cpu.get(), 130);
    uint8_t bytes[4] = {Untouched, Untouched, Untouched, Untouched};
    uint8_t flag = 0;
    ASSERT_EQ(RunFlagAddressGet(cpu.get(), bytes, &flag), 0u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0x07);
    EXPECT_EQ(bytes[3], Untouched);
    EXPECT_EQ(flag, 1);
}

// ---- Parameters, programs and micon programs -----------------------------------

struct ProgramCase {
    const char* why;
    Family family;
    uint32_t cpuCode;
    uint32_t selector;  // RomRamOperationSet
    uint32_t e2Switch;  // E2RomRamOperationSet, Heron on
    uint32_t casetType;
    uint32_t parameter, mainProgram, mainMicon, sub1Program, sub1Micon;
};

// Main program 0x100 words, main micon 0x30 bytes, sub program 1 0x40 words.
constexpr uint32_t MainWords = 0x100, MainMicon = 0x30, SubWords = 0x40;
constexpr uint32_t AfterMain = 2 * MainWords + MainMicon;  // main program and its micon

// clang-format off
constexpr ProgramCase ProgramCases[] = {
    {"mode 1: everything follows the parameters at 0x20000", Wren, 163, 1, 0, 5,
     0x20000, 0x21000, 0x21000 + 2 * MainWords, 0x21400 + AfterMain,
     0x21400 + AfterMain + 2 * SubWords},
    {"mode 2: parameters at 0x10000, sub program 1 at 0x20400", Wren, 163, 0, 0, 5,
     0x10000, 0x11000, 0x11000 + 2 * MainWords, 0x20400, 0x20400 + 2 * SubWords},
    {"mode 2 on cassette type 9: sub program 1 follows the main micon", Finch, 146, 0, 0, 9,
     0x10000, 0x11000, 0x11000 + 2 * MainWords, 0x11400 + AfterMain,
     0x11400 + AfterMain + 2 * SubWords},
    {"mode 3: sub program 1 after the main program laid out from 0x20000", Heron, 146, 1, 1, 5,
     0x10000, 0x11000, 0x11000 + 2 * MainWords, 0x21400 + AfterMain,
     0x21400 + AfterMain + 2 * SubWords},
    {"mode 3 on CPU 161 through selector 2", Robin, 161, 2, 0, 5,
     0x10000, 0x11000, 0x11000 + 2 * MainWords, 0x21400 + AfterMain,
     0x21400 + AfterMain + 2 * SubWords},
    {"CPU 161 in mode 1 keeps its parameters at 0x10000", Plover, 161, 1, 0, 5,
     0x10000, 0x11000, 0x11000 + 2 * MainWords, 0x11400 + AfterMain,
     0x11400 + AfterMain + 2 * SubWords},
};
// clang-format on

TEST(AreaAddresses, ProgramsFollowTheModeAndTheCassette) {
    for (const auto& c : ProgramCases) {
        CpuPtr cpu = CpuCreate(c.family);
        KoCommunicationCPU* p = cpu.get();
        CpuCodeSet(p, c.cpuCode);
        RomRamOperationSet(p, c.selector);
        E2RomRamOperationSet(p, c.e2Switch);
        CasetTypeSet(p, c.casetType);
        ParameterWorkSet(
            p, ParameterRecord{}.u16(0, MainWords).u16(2, SubWords).u16(8, MainMicon).data());
        EXPECT_EQ(ParameterAddressGet(p), c.parameter) << c.why;
        EXPECT_EQ(MainProgramAddressGet(p), c.mainProgram) << c.why;
        EXPECT_EQ(Sub1ProgramAddressGet(p), c.sub1Program) << c.why;
        uint32_t flag = 0;
        EXPECT_EQ(Out32Read(MainMiconAddressGet, p, &flag, c.why), c.mainMicon) << c.why;
        EXPECT_EQ(flag, 1u) << c.why;
        EXPECT_EQ(Out32Read(Sub1MiconAddressGet, p, &flag, c.why), c.sub1Micon) << c.why;
        EXPECT_EQ(flag, 1u) << c.why;
    }
}

// ---- The top areas of the cassette -----------------------------------------------

TEST(AreaAddresses, TopAreasStackDownFromTheCassetteTop) {
    CpuPtr cpu = CpuCreate(Egret);
    CpuCodeSet(cpu.get(), 146);
    CasetTypeSet(cpu.get(), 0);  // 0x24000 bytes, top at 0x44000
    // C = 1024, R = 8192, no status latch copy, D = 8192, S = 8192.
    ParameterWorkSet(cpu.get(),
                     ParameterRecord{}.u16(4, 8192).u16(6, 1024).u8(12, 0x01).u8(16, 0xFF).data());
    EXPECT_EQ(CommentAddressGet(cpu.get()), 0x43800u);
    EXPECT_EQ(StatusLatchFileRAddressGet(cpu.get()), 0x3F800u);
    EXPECT_EQ(StatusLatchDataAddressGet(cpu.get()), 0x3D800u);
    EXPECT_EQ(SamplingTraceAddressGet(cpu.get()), 0x3B800u);

    // With the status latch copy of the file registers (L = R) everything
    // below the file registers moves down by 2L, and block 1 ends where the
    // sampling trace begins.
    ParameterWorkSet(cpu.get(),
                     ParameterRecord{}.u16(4, 0x100).u16(6, 0x80).u8(12, 0x03).u8(16, 0xFF).data());
    uint32_t fileR = 0x44000 - 2 * 0x80 - 2 * 0x100;
    EXPECT_EQ(CommentAddressGet(cpu.get()), 0x44000u - 2 * 0x80);
    EXPECT_EQ(StatusLatchFileRAddressGet(cpu.get()), fileR - 2 * 0x100);
    EXPECT_EQ(StatusLatchDataAddressGet(cpu.get()), fileR - 2 * 0x100 - 8192);
    EXPECT_EQ(SamplingTraceAddressGet(cpu.get()), fileR - 2 * 0x100 - 8192 - 8192);
    uint32_t block1 = 0;
    ASSERT_EQ(ExtendFileRBlockNumberAddressGet(cpu.get(), 1, &block1), 0u);
    EXPECT_EQ(block1 + 0x4000, SamplingTraceAddressGet(cpu.get()));
}

TEST(AreaAddresses, Cpu161HasNoCassetteTopAreas) {
    for (uint32_t selector : {0u, 1u, 2u}) {
        CpuPtr cpu = CpuCreate(Finch);
        CpuCodeSet(cpu.get(), 161);
        RomRamOperationSet(cpu.get(), selector);
        CasetTypeSet(cpu.get(), 0);
        ParameterWorkSet(cpu.get(),
                         ParameterRecord{}.u16(6, 1024).u8(12, 0x03).u8(16, 0xFF).data());
        EXPECT_EQ(ParameterAddressGet(cpu.get()), 0x10000u) << selector;
        EXPECT_EQ(CommentAddressGet(cpu.get()), 0xC800u) << selector;
        EXPECT_EQ(SamplingTraceAddressGet(cpu.get()), ResultAreaNotAvailable) << selector;
        EXPECT_EQ(StatusLatchDataAddressGet(cpu.get()), ResultAreaNotAvailable) << selector;
        EXPECT_EQ(StatusLatchFileRAddressGet(cpu.get()), ResultAreaNotAvailable) << selector;
    }
}

// ---- Sizes -----------------------------------------------------------------------

TEST(AreaSizes, AsTheParameterRecordGaveThem) {
    CpuPtr cpu = CpuCreate(Robin);
    CasetTypeSet(cpu.get(), 6);
    ParameterRecord parameter;
    parameter.u16(0, 11).u16(2, 12).u16(4, 13).u16(6, 14).u16(8, 15).u16(10, 16);
    parameter.u8(12, 0x03).u8(16, 0xFF).u16(68, 17).u16(70, 18).u16(72, 0xFFFF).u16(74, 19);
    ParameterWorkSet(cpu.get(), parameter.data());
    KoCommunicationCPU* p = cpu.get();
    EXPECT_EQ(MainProgramSizeGet(p), 11u);
    EXPECT_EQ(Sub1ProgramSizeGet(p), 12u);
    EXPECT_EQ(FileRSizeGet(p), 13u);
    EXPECT_EQ(CommentSizeGet(p), 14u);
    EXPECT_EQ(MainMiconSizeGet(p), 15u);
    EXPECT_EQ(Sub1MiconSizeGet(p), 16u);
    EXPECT_EQ(StatusLatchDataSizeGet(p), 8192u);
    EXPECT_EQ(StatusLatchFileRSizeGet(p), 13u);
    EXPECT_EQ(SamplingTraceSizeGet(p), 8192u);
    EXPECT_EQ(ExtendCommentSizeGet(p), 17u);
    EXPECT_EQ(Sub2ProgramSizeGet(p), 18u);
    EXPECT_EQ(Sub3ProgramSizeGet(p), 0u) << "0xFFFF marks no sub program 3";
    EXPECT_EQ(CasetSizeGet(p), 0x18000u);
}

// The network parameter has a size only while the object's own system data 3
// marks the parameter present.
TEST(AreaSizes, NetworkParameterSizeFollowsItsFlag) {
    ParameterRecord parameter;
    parameter.u16(74, 0x123);
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        ParameterWorkSet(cpu.get(), parameter.data());
        Record<56> systemData3;
        systemData3.u24(20, 0x654321).u8(23, 0);
        SystemData3Set(cpu.get(), systemData3.data());
        EXPECT_EQ(SedgeParameterSizeGet(cpu.get()), 0u) << FamilyNames[family];
        SystemData3Set(cpu.get(), systemData3.u8(23, 0x80).data());
        uint32_t expected = (HeronOn & FamilyBit(family)) != 0 ? 0x123 : 0;
        EXPECT_EQ(SedgeParameterSizeGet(cpu.get()), expected) << FamilyNames[family];
    }
}

// ---- Addresses from the host's records ---------------------------------------------

// Every byte of a record holds its offset + 0x80, so each field shows where it
// was read from, and every flag has its high bit set (zero-extended, not
// sign-extended, into a Flag32).
template <size_t N>
Record<N> PatternRecord() {
    Record<N> record;
    for (size_t i = 0; i < N; ++i) record.u8(i, 0x80 + i);
    return record;
}

constexpr uint32_t PatternAddress(uint32_t offset) {
    return (0x80 + offset) | (0x81 + offset) << 8 | (0x82 + offset) << 16;
}

struct RecordCase {
    const char* operation;
    uint32_t families;
    uint32_t offset;  // of the address in its record
    int flagOffset;   // -1: the flag is always 1
    Address3Query query8;
    uint32_t (*query32)(KoCommunicationCPU*, uint8_t*, uint32_t*);
};

constexpr uint32_t NoPlover = AllFamilies & ~FamilyBit(Plover);  // Plover keeps no system data 1

constexpr RecordCase RecordCases[] = {
    {"ParameterDefaultAddressGet", NoPlover, 28, -1, ParameterDefaultAddressGet, nullptr},
    {"ExtendFileRAddressGet", AllFamilies, 80, 83, ExtendFileRAddressGet, nullptr},
    {"OnlineStatusLatchAddressGet", LarkOn, 56, 59, OnlineStatusLatchAddressGet, nullptr},
    {"OnlineSamplingTraceAddressGet", LarkOn, 60, 63, OnlineSamplingTraceAddressGet, nullptr},
    {"BreakdownHistoryAddressGet", LarkOn, 68, 71, BreakdownHistoryAddressGet, nullptr},
    {"StepRunBreakAddressGet", LarkOn, 72, 75, nullptr, StepRunBreakAddressGet},
    {"StepRunDeviceBreakAddressGet", LarkOn, 76, 79, nullptr, StepRunDeviceBreakAddressGet},
    {"SubProgramMemoryAddressGet", HeronOn, 16, 19, SubProgramMemoryAddressGet, nullptr},
    {"QuillParameterAddressGet", HeronOn, 20, 23, QuillParameterAddressGet, nullptr},
    {"NewLinkInfomationAddressGet", HeronOn, 24, 27, NewLinkInfomationAddressGet, nullptr},
    {"RootingParameterAddressGet", HeronOn, 28, 31, RootingParameterAddressGet, nullptr},
    {"PIWorkAreaAddressGet", HeronOn, 32, 35, PIWorkAreaAddressGet, nullptr},
    {"RefreshParameterAddressGet", HeronOn, 36, 39, RefreshParameterAddressGet, nullptr},
    {"MemoryCasetInfomation3AddressGet", HeronOn, 48, 51, MemoryCasetInfomation3AddressGet,
     nullptr},
};

CpuPtr PatternCpu(Family family) {
    CpuPtr cpu = CpuCreate(family);
    SystemData1Set(cpu.get(), PatternRecord<41>().data());
    SystemData2Set(cpu.get(), PatternRecord<96>().data());
    SystemData3Set(cpu.get(), PatternRecord<56>().data());
    SystemData6Set(cpu.get(), PatternRecord<16>().data());
    return cpu;
}

TEST(RecordAddresses, AddressAndFlagComeFromTheHostsRecord) {
    for (const auto& c : RecordCases) {
        for (Family family : Families) {
            if ((c.families & FamilyBit(family)) == 0) continue;
            CpuPtr cpu = PatternCpu(family);
            std::string why = std::string(c.operation) + " on " + FamilyNames[family];
            uint32_t expectedFlag = c.flagOffset < 0 ? 1 : 0x80 + c.flagOffset;
            if (c.query8 != nullptr) {
                uint8_t flag = 0;
                EXPECT_EQ(Address3Read(c.query8, cpu.get(), &flag, why.c_str()),
                          PatternAddress(c.offset))
                    << why;
                EXPECT_EQ(flag, expectedFlag) << why;
            } else {
                uint8_t bytes[4] = {Untouched, Untouched, Untouched, Untouched};
                uint32_t flag = 0;
                EXPECT_EQ(c.query32(cpu.get(), bytes, &flag), 0u) << why;
                EXPECT_EQ(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16,
                          PatternAddress(c.offset))
                    << why;
                EXPECT_EQ(bytes[3], Untouched) << why;
                EXPECT_EQ(flag, expectedFlag) << why << ": zero-extended";
            }
        }
    }
}

TEST(RecordAddresses, DirectAndOut32AddressesHaveAZeroHighByte) {
    for (Family family : Families) {
        CpuPtr cpu = PatternCpu(family);
        const char* name = FamilyNames[family];
        if (family != Plover) {
            EXPECT_EQ(CpuTypeAddressGet(cpu.get()), PatternAddress(32)) << name;
        }
        uint32_t flag = 0;
        EXPECT_EQ(Out32Read(SfcWorkAddressGet, cpu.get(), &flag, name), PatternAddress(52)) << name;
        EXPECT_EQ(flag, 0x80u + 55) << name;
        if ((LarkOn & FamilyBit(family)) != 0) {
            EXPECT_EQ(ExtendCommentAddressGet(cpu.get()), PatternAddress(64)) << name;
        }
    }
    CpuPtr egret = PatternCpu(Egret);
    CpuCodeSet(egret.get(), 163);
    EXPECT_EQ(MoniterWorkAddressGet(egret.get()), PatternAddress(10))
        << "Egret's monitor work comes from system data 6, not the group";
}

TEST(RecordAddresses, SingleBytesOfSystemData3) {
    for (Family family : {Heron, Egret, Robin}) {
        CpuPtr cpu = PatternCpu(family);
        uint8_t value = 0;
        EXPECT_EQ(QuillParameterSizeGet(cpu.get(), &value), 0u);
        EXPECT_EQ(value, 0x80 + 2) << FamilyNames[family];
        EXPECT_EQ(QuillUnitequipSheetsGet(cpu.get(), &value), 0u);
        EXPECT_EQ(value, 0x80 + 3) << FamilyNames[family];
        EXPECT_EQ(DataBlockNumberGet(cpu.get(), &value), 0u);
        EXPECT_EQ(value, 0x80 + 15) << FamilyNames[family];
    }
}

// ---- PI table ------------------------------------------------------------------------

TEST(PITable, EntriesOfEachFamily) {
    // Wren; Finch and Plover; Lark, Heron, Egret and Robin share a table each.
    constexpr uint32_t Wren4[4] = {0x00A200, 0x00AD44, 0, 0};
    constexpr uint32_t Finch4[4] = {0x070200, 0x072200, 0, 0};
    constexpr uint32_t Lark4[4] = {0x071B80, 0x071DC0, 0x0794C0, 0x079700};
    const uint32_t* expected[] = {Wren4, Finch4, Lark4, Lark4, Lark4, Finch4, Lark4};
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (int32_t index = 0; index < 4; ++index) {
            uint32_t value = 0xAAAAAAAA;
            EXPECT_EQ(PITableAddressGet(cpu.get(), index, &value), 0u);
            EXPECT_EQ(value, expected[family][index]) << FamilyNames[family] << " " << index;
        }
    }
}

TEST(PITable, IndexOutsideTheTableIsRefused) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (int32_t index : {-1, 4, 5, INT32_MIN, INT32_MAX}) {
            uint32_t value = 0xAAAAAAAA;
            EXPECT_EQ(PITableAddressGet(cpu.get(), index, &value), ResultAreaNotAvailable)
                << FamilyNames[family] << " " << index;
            EXPECT_EQ(value, 0xAAAAAAAAu) << "nothing written";
        }
    }
}

}  // namespace
