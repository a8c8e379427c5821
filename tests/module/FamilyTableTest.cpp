// Which families answer which exports with real work, and the operations that
// no family provides.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "HostFixture.h"

namespace {

// A row pairs an operation with a call that supplies its own arguments and buffers, so one loop
// can treat operations of different signatures alike. The mask is tested with FamilyBit, and a
// family outside it must refuse.
struct ProvidedCase {
    const char* operation;
    uint32_t families;  // the families that do real work
    std::function<uint32_t(KoCommunicationCPU*)> call;
};

// A row passes as provided on every answer but ResultNotSupported. The objects are fresh and have
// no block map set, so a block query may well refuse its argument, and that refusal still shows
// that the family looked at it.
const ProvidedCase ProvidedCases[] = {
    {"ExtendFileRGet", LarkOn,
     [](KoCommunicationCPU* cpu) {
         std::array<uint8_t, 72> map{};
         return ExtendFileRGet(cpu, map.data());
     }},
    {"ExtendFileRBlockNumberAddressGet", LarkOn,
     [](KoCommunicationCPU* cpu) {
         uint32_t address = 0;
         return ExtendFileRBlockNumberAddressGet(cpu, 29, &address);
     }},
    {"ExtendFileRBlockNumberGet", LarkOn,
     [](KoCommunicationCPU* cpu) {
         uint32_t block = 0;
         return ExtendFileRBlockNumberGet(cpu, 0x800000, &block);
     }},
    {"SystemData1Get", AllFamilies,
     [](KoCommunicationCPU* cpu) {
         std::array<uint8_t, 41> data{};
         return SystemData1Get(cpu, data.data());
     }},
    {"ParameterWorkGet", AllFamilies,
     [](KoCommunicationCPU* cpu) {
         std::array<uint8_t, 96> data{};
         return ParameterWorkGet(cpu, data.data());
     }},
    {"SetCpuData", AllFamilies,
     [](KoCommunicationCPU* cpu) {
         std::array<uint8_t, 32> data{};
         return SetCpuData(cpu, 0, data.data());
     }},
    {"RadixConvert", AllFamilies,
     [](KoCommunicationCPU* cpu) {
         int32_t value = 0;
         // A null text must be answered with ResultDeviceNameError, the sign that the argument was
         // examined. That one code is turned into 0 and everything else, success included, into
         // ResultNotSupported, so the row fails unless exactly this refusal comes back.
         return RadixConvert(cpu, nullptr, 10, &value) == ResultDeviceNameError
                    ? 0u
                    : ResultNotSupported;
     }},
};

TEST(FamilyTable, ProvidedByTheListedFamiliesOnly) {
    for (const auto& c : ProvidedCases) {
        for (Family family : Families) {
            // A new object for each pair keeps one operation from preparing the ground for the
            // next, SetCpuData for instance.
            CpuPtr cpu = CpuCreate(family);
            bool provided = (c.families & FamilyBit(family)) != 0;
            uint32_t result = c.call(cpu.get());
            if (provided) {
                EXPECT_NE(result, ResultNotSupported)
                    << c.operation << " on " << FamilyNames[family];
            } else {
                EXPECT_EQ(result, ResultNotSupported)
                    << c.operation << " on " << FamilyNames[family];
            }
        }
    }
}

// Everything a host can read back from an object, to show that a call
// changed nothing.
std::vector<uint32_t> ObjectSnapshot(KoCommunicationCPU* cpu) {
    // The answers go into one flat vector in a fixed order, so two snapshots are equal only if
    // every getter answers the same at the same position.
    std::vector<uint32_t> answers = {CasetTypeGet(cpu),       CasetSizeGet(cpu),
                                     NestcpuCodeGet(cpu),     RomRamOperationGet(cpu),
                                     MainProgramSizeGet(cpu), FileRSizeGet(cpu)};
    // 96 bytes hold the longest of the three records read here. The buffer starts as zeros, so the
    // bytes behind a shorter record are the same in every snapshot.
    std::array<uint8_t, 96> bytes{};
    SystemData1Get(cpu, bytes.data());
    answers.insert(answers.end(), bytes.begin(), bytes.end());
    ParameterWorkGet(cpu, bytes.data());
    answers.insert(answers.end(), bytes.begin(), bytes.end());
    // A family without a block map leaves the buffer alone. Clearing it first makes that part read
    // as zeros instead of repeating the parameter bytes.
    bytes.fill(0);
    ExtendFileRGet(cpu, bytes.data());
    answers.insert(answers.end(), bytes.begin(), bytes.end());
    for (int32_t block = 1; block <= 12; ++block) {
        uint32_t address = 0;
        // The result code is kept beside the address, so a block that turns from refused to
        // present shows even if its address were 0.
        answers.push_back(ExtendFileRBlockNumberAddressGet(cpu, block, &address));
        answers.push_back(address);
    }
    return answers;
}

// The settings are nonzero, so that a call which resets one is seen in the snapshot. In the block
// map 0x0E is 2 + 4 + 8, bits 1 to 3, which marks blocks 1 to 3 as present.
CpuPtr ConfiguredCpu(Family family) {
    CpuPtr cpu = CpuCreate(family);
    CpuCodeSet(cpu.get(), 146);
    RomRamOperationSet(cpu.get(), 1);
    CasetTypeSet(cpu.get(), 5);
    ParameterWorkSet(cpu.get(), ParameterRecord{}.u16(0, 100).u16(4, 200).u16(6, 30).data());
    SystemData1Set(cpu.get(), SystemData1Record{}.u16(12, 1024).data());
    ExtendFileRSet(cpu.get(), BlockMapRecord{}.u8(0, 0x0E).data());
    return cpu;
}

TEST(FamilyTable, OperationsNoFamilyProvides) {
    constexpr uint32_t A = 0xFFFFFFFF;  // arguments are never examined
    for (Family family : Families) {
        CpuPtr cpu = ConfiguredCpu(family);
        KoCommunicationCPU* c = cpu.get();
        // Taken before the first call, so the one comparison at the end covers the calls that
        // answer a code as well as those that answer nothing.
        const std::vector<uint32_t> before = ObjectSnapshot(c);
        const uint32_t answers[] = {
            RequestManagePointGet(c, A),
            RequestManagePointGet1(c, A, A),
            RequestManagePointGet2(c, A, A, A),
            RequestCodeGet(c, A, A, A),
            OtherPatyConfirmationGet(c, A),
            SystemData1AddressGet(c, A),
            MiconProgramAddressGet(c, A, A),
            DeviceSequenceConvert(c, A, A, A, A, A, A),
            DeviceSequenceConvertEX(c, 0, 1, 2, 3, 4, 5),
            DeviceTypeCheck(c, A, A),
            DevicePointTableSizeGet(c),
            DevicePointTableAddressGet(c, A),
            WorkDeviceTableRead(c, A, A, A),
            WorkDeviceTopNumber(c, A),
            DeviceSizeCheckConvert(c, A, A),
            UnitTypeNameGet(c, A),
            PeculiarCodeGet(c, A),
            CpuBufferSizeGet(c, A),
            CountValueGet(c, A),
            DeviceRangeTableGet(c, A, A),
            DeviceNumberSet(c, A),
            DeviceConvertEX(c, A),
            DeviceCheckConvertEX(c, A),
        };
        // The braced list is evaluated from top to bottom, so the number in a failure message is
        // the zero-based position of the call in it.
        for (size_t i = 0; i < std::size(answers); ++i) {
            EXPECT_EQ(answers[i], ResultNotSupported) << FamilyNames[family] << " call " << i;
        }
        // These calls give no result to check; the unchanged snapshot is the only evidence that
        // they did nothing.
        DeviceCheckTableMake(c, A, A, A);
        DeviceCheckTableMake2(c, A, A);
        DevicePointTableGet(c, A);
        WorkDeviceTableMake(c, A, A);
        WorkDeviceConvert(c, A, A, A, A);
        ExtendCasetSizeSet(c, 0x100000);
        EXPECT_EQ(ObjectSnapshot(c), before) << FamilyNames[family] << " changed by a no-op";
    }
}

TEST(FamilyTable, SettersAFamilyLacksChangeNothing) {
    for (Family family : {Wren, Finch, Lark, Plover}) {
        CpuPtr cpu = ConfiguredCpu(family);
        const std::vector<uint32_t> before = ObjectSnapshot(cpu.get());
        // The two records carry different nonzero fills, so a byte copied into anything the
        // snapshot reads would stand out and tell which setter put it there.
        Record<56> systemData3;
        systemData3.bytes.fill(0x11);
        Record<16> systemData6;
        systemData6.bytes.fill(0x22);
        SystemData3Set(cpu.get(), systemData3.data());
        E2RomRamOperationSet(cpu.get(), 1);
        KiteCasetProtectSet(cpu.get(), 0xFFFFFFFF);
        SystemData6Set(cpu.get(), systemData6.data());
        EXPECT_EQ(ObjectSnapshot(cpu.get()), before) << FamilyNames[family];
    }
}

}  // namespace
