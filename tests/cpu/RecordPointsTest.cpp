// The points an object keeps for each of its device records (the first
// number, the point count, the address of the first point) are decided by its
// setters: after every setter of every family they must be what the host's
// settings give as they stand, read back through the exports.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "HostFixture.h"
#include "SetterSteps.h"
#include "cpu/KoCommunicationCPUWren.h"
#include "model/DesignationTables.h"
#include "tables/DeviceRecord.h"

namespace {

struct Points {
    int32_t firstNumber;
    uint32_t pointCount;
    uint32_t baseAddress;
    bool operator==(const Points&) const = default;
};

// The rows the object keeps for the records of its table.
std::vector<Points> KeptGet(const KoCommunicationCPUWren& model) {
    std::vector<Points> rows;
    const DeviceRecord* devices = model.DesignationTablesGet().devices;
    for (size_t r = 0; devices != nullptr && devices[r].name[0] != 0; ++r) {
        const DeviceRecordPoints& row = model.SettingsGet().RecordPoints.rows[r];
        rows.push_back({row.firstNumber, row.pointCount, row.baseAddress});
    }
    return rows;
}

// R's points: the file register words the host told last, in the parameter
// record or in the last two bytes of system data 1, which SystemData1Get
// does not hand back.
uint32_t FileRWords = 0;

// What the settings give now, asked of the object through its exports: the
// point counts of system data 1, R's words and the start of the file
// register area.
std::vector<Points> FreshGet(KoCommunicationCPU* cpu, const KoCommunicationCPUWren& model) {
    std::vector<Points> rows;
    uint8_t systemData1[64] = {};
    SystemData1Get(cpu, systemData1);
    auto u16 = [](const uint8_t* bytes) { return bytes[0] | uint32_t{bytes[1]} << 8; };
    const DeviceRecord* devices = model.DesignationTablesGet().devices;
    for (size_t r = 0; devices != nullptr && devices[r].name[0] != 0; ++r) {
        const DeviceRecord& device = devices[r];
        const std::string_view name(device.name);
        const bool fileRegister = name == "R";
        uint32_t points = 0;
        if (name == "EM" || name == "ED") {
            points = 8192;
        } else if (fileRegister) {
            points = FileRWords;
        } else {
            points = u16(systemData1 + device.pointCount);
        }
        const bool special = name == "SM" || name == "SD";
        rows.push_back({special ? 9000 : 0, points,
                        device.baseAddress + (fileRegister ? FileRAddressGet(cpu) : 0)});
    }
    return rows;
}

// The first record whose kept points are not the fresh ones, or "none".
std::string StaleFind(const KoCommunicationCPUWren& model, const std::vector<Points>& kept,
                      const std::vector<Points>& fresh) {
    if (kept.size() != fresh.size()) return "the row count";
    for (size_t r = 0; r < kept.size(); ++r) {
        if (!(kept[r] == fresh[r])) return model.DesignationTablesGet().devices[r].name;
    }
    return "none";
}

// A point count at every even offset of system data 1, each its own, and
// the file register words behind them.
void PointsSet(KoCommunicationCPU* cpu, uint32_t base, uint32_t fileRWords) {
    SystemData1Record record;
    for (size_t offset = 0; offset < PointCountR; offset += 2) {
        record.u16(offset, base + 16 * static_cast<uint32_t>(offset));
    }
    record.u16(PointCountR, fileRWords);
    SystemData1Set(cpu, record.data());
    FileRWords = fileRWords;
}

void FileRWordsSet(KoCommunicationCPU* cpu, uint32_t fileRWords) {
    ParameterWorkSet(cpu, ParameterRecord()
                              .u16(ParameterWorkField::FileRSize, fileRWords)
                              .u16(ParameterWorkField::CommentSize, 0x200)
                              .data());
    FileRWords = fileRWords;
}

const std::vector<SetterStep> Steps = {
    {"SystemData1Set", [](KoCommunicationCPU* c) { PointsSet(c, 256, 0x40); }, true},
    {"ParameterWorkSet", [](KoCommunicationCPU* c) { FileRWordsSet(c, 0x1000); }, true},
    {"CasetTypeSet", [](KoCommunicationCPU* c) { CasetTypeSet(c, 7); }, true},
    {"SystemData1Set again", [](KoCommunicationCPU* c) { PointsSet(c, 1000, 0x300); }, true},
    {"ParameterWorkSet again", [](KoCommunicationCPU* c) { FileRWordsSet(c, 0x80); }, true},
    {"CpuCodeSet", [](KoCommunicationCPU* c) { CpuCodeSet(c, 148); }, false},
    {"NestcpuCodeSet", [](KoCommunicationCPU* c) { NestcpuCodeSet(c, 112); }, false},
    {"SystemData2Set",
     [](KoCommunicationCPU* c) {
         SystemData2Set(c, SystemData2Record().u16(SystemData2Field::MemoryCapacity, 448).data());
     },
     false},
    {"StatusLatchSizeSet", [](KoCommunicationCPU* c) { StatusLatchSizeSet(c, 1); }, false},
    {"RomRamOperationSet", [](KoCommunicationCPU* c) { RomRamOperationSet(c, 2); }, false},
    {"ExtendFileRSet", [](KoCommunicationCPU* c) { ExtendFileRSet(c, BlockMapRecord().data()); },
     false},
};

TEST(RecordPoints, FollowEverySetter) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        FileRWords = 0;
        const auto& model = *static_cast<const KoCommunicationCPUWren*>(cpu.get());
        const bool wrenFamily = family != Plover && family != Robin;
        EXPECT_EQ(StaleFind(model, KeptGet(model), FreshGet(cpu.get(), model)), "none")
            << FamilyNames[family] << " as made";
        // Plover reads its ranges and keeps no record points; Robin keeps
        // its two extension memories'.
        EXPECT_EQ(KeptGet(model).size(), family == Plover  ? 0u
                                         : family == Robin ? 2u
                                                           : 23u)
            << FamilyNames[family];
        for (const std::vector<SetterStep>* steps : {&Steps, &UnreadSetterSteps}) {
            for (const SetterStep& step : *steps) {
                const std::vector<Points> before = FreshGet(cpu.get(), model);
                step.apply(cpu.get());
                const std::vector<Points> fresh = FreshGet(cpu.get(), model);
                EXPECT_EQ(StaleFind(model, KeptGet(model), fresh), "none")
                    << FamilyNames[family] << " after " << step.setter;
                if (wrenFamily && step.changes) {
                    EXPECT_NE(StaleFind(model, before, fresh), "none")
                        << FamilyNames[family] << ": " << step.setter
                        << " changes no record's points here, so it would not show stale ones";
                }
            }
        }
    }
}

}  // namespace
