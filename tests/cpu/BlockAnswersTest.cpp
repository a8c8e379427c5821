// The block heads' answers an object keeps (what ER<n>\ is answered with) are
// decided by its setters: after every setter of every family they must be
// what the block number check, the presence check and the group's address
// rule answer from the settings as they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SetterSteps.h"
#include "cpu/KoCommunicationCPUWren.h"
#include "layout/Blocks.h"

namespace {

// Every block number, the first one past the last block and a few far past.
std::vector<int32_t> BlockNumbersGet() {
    std::vector<int32_t> numbers;
    for (int32_t n = 0; n <= BlockNumberLast + 3; ++n) numbers.push_back(n);
    for (int32_t n : {1000, 65536, 0x7FFFFFFF}) numbers.push_back(n);
    return numbers;
}

struct Answer {
    uint32_t result;
    uint32_t reason;
    uint32_t address;  // 0 where the block is refused
    bool operator==(const Answer&) const = default;
};

// What the object keeps for each number, or what the settings answer now.
std::vector<Answer> AnswersGet(const KoCommunicationCPUWren& model, bool kept) {
    std::vector<Answer> answers;
    for (int32_t n : BlockNumbersGet()) {
        Answer answer{};
        if (kept) {
            const ExtendFileRBlockAnswer& held = model.SettingsGet().BlockAnswers.Get(n);
            answer = {held.result, held.reason, held.result == 0 ? held.address : 0};
        } else {
            answer.result =
                ExtendFileRBlockNumberRead(model.DesignationTablesGet(), model.SettingsGet(), n,
                                           &answer.address, &answer.reason);
            if (answer.result != 0) answer.address = 0;
        }
        answers.push_back(answer);
    }
    return answers;
}

// The first block number whose kept answer is not the fresh one, or "none".
std::string StaleFind(const std::vector<Answer>& kept, const std::vector<Answer>& fresh) {
    const std::vector<int32_t> numbers = BlockNumbersGet();
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (!(kept[i] == fresh[i])) return "block " + std::to_string(numbers[i]);
    }
    return "none";
}

ParameterRecord ParameterMake() {
    ParameterRecord record;
    // The main program takes room from the free space only once the ROM/RAM
    // mode is 1.
    record.u16(ParameterWorkField::MainProgramSize, 0x2000)
        .u16(ParameterWorkField::FileRSize, 0x1000)
        .u16(ParameterWorkField::CommentSize, 0x200);
    return record;
}

SystemData2Record CapacityMake(uint32_t capacity) {
    SystemData2Record record;
    record.u16(SystemData2Field::MemoryCapacity, capacity);
    return record;
}

// Blocks 1, 10 and 29 present in the block map.
BlockMapRecord BlockMapMake() {
    BlockMapRecord map;
    for (int32_t block : {1, 10, 29}) BlockPresentSet(map, block);
    return map;
}

// System data 1 holds nothing a block answer reads; its setter still makes
// the answers again.
const std::vector<SetterStep> QuietSteps = {
    {"SystemData1Set",
     [](KoCommunicationCPU* c) { SystemData1Set(c, SystemData1Record().u16(0, 64).data()); },
     false},
};

// The free-space families. Wren: CPU code 162 limits the numbers by the
// series code (130: up to 20, 112: up to 28, 8 in a full cassette); a full
// cassette holds blocks 1 ... 8 until the areas at its top and the main
// program take their room.
const std::vector<SetterStep> WrenSteps = {
    {"CpuCodeSet", [](KoCommunicationCPU* c) { CpuCodeSet(c, 162); }, true},
    {"NestcpuCodeSet", [](KoCommunicationCPU* c) { NestcpuCodeSet(c, 112); }, true},
    {"CasetTypeSet", [](KoCommunicationCPU* c) { CasetTypeSet(c, 7); }, true},
    {"ParameterWorkSet", [](KoCommunicationCPU* c) { ParameterWorkSet(c, ParameterMake().data()); },
     true},
    {"StatusLatchSizeSet", [](KoCommunicationCPU* c) { StatusLatchSizeSet(c, 1); }, true},
    {"RomRamOperationSet", [](KoCommunicationCPU* c) { RomRamOperationSet(c, 2); }, true},
};

// Finch and Plover: blocks 10 and 11 of a 0x18000 cassette lie where the
// cassette type puts them, and system data 2's capacity code changes it.
const std::vector<SetterStep> FinchSteps = {
    {"CasetTypeSet", [](KoCommunicationCPU* c) { CasetTypeSet(c, 6); }, true},
    {"SystemData2Set", [](KoCommunicationCPU* c) { SystemData2Set(c, CapacityMake(448).data()); },
     true},
    {"ParameterWorkSet", [](KoCommunicationCPU* c) { ParameterWorkSet(c, ParameterMake().data()); },
     true},
    {"StatusLatchSizeSet", [](KoCommunicationCPU* c) { StatusLatchSizeSet(c, 1); }, true},
    {"RomRamOperationSet", [](KoCommunicationCPU* c) { RomRamOperationSet(c, 2); }, true},
    {"CpuCodeSet", [](KoCommunicationCPU* c) { CpuCodeSet(c, 5); }, false},
    {"NestcpuCodeSet", [](KoCommunicationCPU* c) { NestcpuCodeSet(c, 112); }, false},
};

// The block-map families: the map says which blocks are there; block 1's
// start follows the cassette's top areas, block 10's the cassette type.
const std::vector<SetterStep> BlockMapSteps = {
    {"ExtendFileRSet", [](KoCommunicationCPU* c) { ExtendFileRSet(c, BlockMapMake().data()); },
     true},
    {"CasetTypeSet", [](KoCommunicationCPU* c) { CasetTypeSet(c, 6); }, true},
    {"SystemData2Set", [](KoCommunicationCPU* c) { SystemData2Set(c, CapacityMake(448).data()); },
     true},
    {"ParameterWorkSet", [](KoCommunicationCPU* c) { ParameterWorkSet(c, ParameterMake().data()); },
     true},
    {"StatusLatchSizeSet", [](KoCommunicationCPU* c) { StatusLatchSizeSet(c, 1); }, true},
    {"RomRamOperationSet", [](KoCommunicationCPU* c) { RomRamOperationSet(c, 2); }, false},
    {"NestcpuCodeSet", [](KoCommunicationCPU* c) { NestcpuCodeSet(c, 112); }, false},
};

// Lark's CPU code 148 reaches every block of the map.
const std::vector<SetterStep> LarkSteps = {
    {"CpuCodeSet", [](KoCommunicationCPU* c) { CpuCodeSet(c, 148); }, true},
};

void StepsCheck(Family family, std::vector<std::vector<SetterStep>> sequences) {
    CpuPtr cpu = CpuCreate(family);
    const auto& model = *static_cast<const KoCommunicationCPUWren*>(cpu.get());
    EXPECT_EQ(StaleFind(AnswersGet(model, true), AnswersGet(model, false)), "none")
        << FamilyNames[family] << " as made";
    for (const auto& steps : sequences) {
        for (const SetterStep& step : steps) {
            const std::vector<Answer> before = AnswersGet(model, false);
            step.apply(cpu.get());
            const std::vector<Answer> fresh = AnswersGet(model, false);
            EXPECT_EQ(StaleFind(AnswersGet(model, true), fresh), "none")
                << FamilyNames[family] << " after " << step.setter;
            if (step.changes) {
                EXPECT_NE(StaleFind(before, fresh), "none")
                    << FamilyNames[family] << ": " << step.setter
                    << " changes no answer here, so it would not show a stale one";
            }
        }
    }
}

TEST(BlockAnswers, FollowEverySetter) {
    StepsCheck(Wren, {WrenSteps, QuietSteps, UnreadSetterSteps});
    StepsCheck(Finch, {FinchSteps, QuietSteps, UnreadSetterSteps});
    StepsCheck(Plover, {FinchSteps, QuietSteps, UnreadSetterSteps});
    StepsCheck(Lark, {LarkSteps, BlockMapSteps, QuietSteps, UnreadSetterSteps});
    for (Family family : {Heron, Egret, Robin})
        StepsCheck(family, {BlockMapSteps, QuietSteps, UnreadSetterSteps});
}

}  // namespace
