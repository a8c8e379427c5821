// The memory card information address and its redirection, which every CPU
// object of the process shares. Each test starts from the table of a fresh
// load and restores it (AreaTableTest).
#include <gtest/gtest.h>

#include <set>

#include "HostFixture.h"
#include "layout/AreaTableFixture.h"

namespace {

CpuPtr CpuWithCode(Family family, uint32_t cpuCode) {
    CpuPtr cpu = CpuCreate(family);
    CpuCodeSet(cpu.get(), cpuCode);
    return cpu;
}

uint32_t CardInformation(KoCommunicationCPU* cpu) {
    uint32_t address = 0xAAAAAAAA;
    uint32_t flag = 0xAAAAAAAA;
    EXPECT_EQ(CardInformationAddressGet(cpu, &address, &flag), 0u);
    EXPECT_EQ(flag, 1u);
    return address;
}

// One CPU code of each group, in the order G161, G152, G163, G164, G146,
// Default, and the card information each has at load.
constexpr uint32_t GroupCodes[] = {161, 152, 163, 164, 146, 130};
constexpr uint32_t CardAtLoad[] = {0xAB40, 0xAB40, 0xAB40, 0x70B40, 0x73000, 0x7E800};

std::vector<uint32_t> CardOfEveryGroup() {
    std::vector<uint32_t> cards;
    for (uint32_t code : GroupCodes)
        cards.push_back(CardInformation(CpuWithCode(Wren, code).get()));
    return cards;
}

TEST_F(AreaTableTest, CardInformationAtLoad) {
    EXPECT_EQ(CardOfEveryGroup(),
              std::vector<uint32_t>(std::begin(CardAtLoad), std::end(CardAtLoad)));
}

TEST_F(AreaTableTest, ChangeIsSeenByEveryObjectOfTheGroup) {
    CpuPtr cpu147 = CpuWithCode(Lark, 147);
    EXPECT_EQ(CardInformation(cpu147.get()), 0x73000u);
    EXPECT_EQ(CardInformationAddressChange(cpu147.get(), 164), 0u);
    EXPECT_EQ(CardInformation(cpu147.get()), 0x70B40u);
    EXPECT_EQ(CardInformation(CpuWithCode(Plover, 148).get()), 0x70B40u)
        << "another object of group 146, made afterwards";
    EXPECT_EQ(CardInformation(CpuWithCode(Egret, 146).get()), 0x70B40u);
    EXPECT_EQ(CardInformation(CpuWithCode(Egret, 130).get()), 0x7E800u)
        << "other groups keep theirs";
    EXPECT_EQ(CardInformation(CpuWithCode(Egret, 164).get()), 0x70B40u);
}

struct ChangeCase {
    const char* why;
    uint32_t ownCode;   // the object's CPU code: its group is changed
    uint32_t argument;  // the code whose group is the source
    uint32_t expected;  // the own group's card information afterwards
};

constexpr ChangeCase ChangeCases[] = {
    {"only the low byte is used: 0x1A4 is 164", 147, 0x1A4, 0x70B40},
    {"130 names the Default group", 161, 130, 0x7E800},
    {"so does 133", 163, 133, 0x7E800},
    {"codes 152, 154 and 162 name G152", 146, 154, 0xAB40},
    {"140 is no source: nothing changes", 147, 140, 0x73000},
    {"nor is 134", 161, 134, 0xAB40},
    {"nor 165", 146, 165, 0x73000},
    {"nor 0x100, whose low byte is 0", 146, 0x100, 0x73000},
    {"an object of an unnamed code changes the Default group", 999, 146, 0x73000},
    {"its own group as source changes nothing", 164, 164, 0x70B40},
};

TEST_F(AreaTableTest, ChangeCopiesFromTheGroupTheLowByteNames) {
    for (const auto& c : ChangeCases) {
        AreaAddressTableReset();
        CpuPtr cpu = CpuWithCode(Heron, c.ownCode);
        EXPECT_EQ(CardInformationAddressChange(cpu.get(), c.argument), 0u) << c.why;
        EXPECT_EQ(CardInformation(cpu.get()), c.expected) << c.why;
    }
}

// Codes that name no group change nothing anywhere, whatever the high bytes.
TEST_F(AreaTableTest, UnnamedCodesChangeNothing) {
    const std::set<uint32_t> sources = {130, 131, 132, 133, 146, 147, 148,
                                        152, 154, 161, 162, 163, 164};
    CpuPtr cpu = CpuWithCode(Robin, 147);
    std::vector<uint32_t> atLoad = CardOfEveryGroup();
    for (uint32_t code = 0; code < 0x300; ++code) {
        if (sources.count(code & 0xFF) != 0) continue;
        CardInformationAddressChange(cpu.get(), code);
    }
    EXPECT_EQ(CardOfEveryGroup(), atLoad);
}

// An overwritten entry comes back only by copying it from a group that still
// holds it.
TEST_F(AreaTableTest, OverwrittenEntryReturnsOnlyFromAnotherGroup) {
    CpuPtr g146 = CpuWithCode(Finch, 146);
    CpuPtr g164 = CpuWithCode(Finch, 164);
    CardInformationAddressChange(g146.get(), 130);  // G146 := 0x7E800
    CardInformationAddressChange(g164.get(), 147);  // G164 := G146's current value
    EXPECT_EQ(CardInformation(g164.get()), 0x7E800u);
    CardInformationAddressChange(g146.get(), 164);
    EXPECT_EQ(CardInformation(g146.get()), 0x7E800u) << "0x73000 is gone";
}

}  // namespace
