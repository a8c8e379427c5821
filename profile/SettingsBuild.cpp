// Record building and the set-up order.
#include "SettingsBuild.h"

#include <fmt/format.h>

namespace {

void FieldWrite(std::span<uint8_t> record, uint32_t offset, uint32_t width, uint32_t value) {
    for (uint32_t i = 0; i < width; ++i)
        record[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A block list key marks the presence bits (offset 0) or the exclusion bits
// (offset 4) of its blocks.
void BlockMark(std::span<uint8_t> map, uint32_t half, uint32_t block) {
    const uint32_t byte = KOCPU_BLOCKMAP_PRESENCE_BYTE(block) + half;
    map[byte] = static_cast<uint8_t>(map[byte] | KOCPU_BLOCKMAP_BIT(block));
}

void KeyWrite(SettingsRecords& records, const Profile& profile, size_t index) {
    const ProfileKey& key = ProfileKeysGet()[index];
    const auto record = records.TargetGet(key.target);
    const uint32_t offset = key.target == Target::Setup ? 4u * key.offset : key.offset;
    switch (key.kind) {
        case KeyKind::Integer:
            FieldWrite(record, offset, key.width, ProfileNumberGet(profile, index));
            break;
        case KeyKind::Flag:
            if (ProfileNumberGet(profile, index) != 0) {
                record[offset] = static_cast<uint8_t>(record[offset] | key.mask);
            }
            break;
        case KeyKind::BlockList:
            for (uint32_t block : profile.values[index].blocks) BlockMark(record, offset, block);
            break;
    }
}

// The dependencies between the setters: the CPU code before the operation
// mode (code 161 maps the selector differently), the mode before its E2ROM
// switch (which acts on mode 1 only), system data 2 before the cassette type
// (the capacity code sets a type that the cassette type setter then keeps and
// sizes), the parameter record before the status latch flags (the record
// resets both status latch sizes), the system data records after the
// parameter record (their points of R win), and the block map last.
void SetupApply(KoCommunicationCPU* cpu, const Family& family, const SettingsRecords& records) {
    CpuCodeSet(cpu, records.SetupGet(SetupCpuCode));
    NestcpuCodeSet(cpu, records.SetupGet(SetupNestcpuCode));
    RomRamOperationSet(cpu, records.SetupGet(SetupRomRamOperation));
    E2RomRamOperationSet(cpu, records.SetupGet(SetupE2RomRamOperation));
    SystemData2Set(cpu, records.systemData2.data());
    CasetTypeSet(cpu, records.SetupGet(SetupCasetType));
    CasetProtectSet(cpu, records.SetupGet(SetupCasetProtect));
    KiteCasetProtectSet(cpu, records.SetupGet(SetupKiteCasetProtect));
    FileRSegmentSet(cpu, records.SetupGet(SetupFileRSegment));
    ParameterWorkSet(cpu, records.parameterWork.data());
    StatusLatchSizeSet(cpu, records.SetupGet(SetupStatusLatch));
    switch (family.pointsRecord) {
        case PointsRecord::SystemData1:
            SystemData1Set(cpu, records.systemData1.data());
            break;
        case PointsRecord::PloverSystemData:
            SystemDataSet(cpu, records.ploverSystemData.data());
            break;
    }
    SystemData3Set(cpu, records.systemData3.data());
    SystemData6Set(cpu, records.systemData6.data());
    ExtendFileRSet(cpu, records.blockMap.data());
}

}  // namespace

std::span<uint8_t> SettingsRecords::TargetGet(Target target) {
    switch (target) {
        case Target::Setup:
            return setup;
        case Target::ParameterWork:
            return parameterWork;
        case Target::SystemData1:
            return systemData1;
        case Target::SystemData2:
            return systemData2;
        case Target::SystemData3:
            return systemData3;
        case Target::SystemData6:
            return systemData6;
        case Target::PloverSystemData:
            return ploverSystemData;
        case Target::BlockMap:
            return blockMap;
    }
    return {};
}

uint32_t SettingsRecords::SetupGet(SetupField field) const {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i) value |= uint32_t{setup[4 * field + i]} << (8 * i);
    return value;
}

SettingsRecords SettingsRecordsBuild(const Profile& profile) {
    SettingsRecords records;
    const auto keys = ProfileKeysGet();
    for (size_t i = 0; i < keys.size(); ++i) {
        if ((keys[i].families & profile.family->bit) != 0) KeyWrite(records, profile, i);
    }
    return records;
}

CpuPtr CpuCreate(const Profile& profile) {
    CpuPtr cpu(profile.family->factory());
    if (!cpu) throw ProfileError(fmt::format("no memory for a {} object", profile.family->name));
    SetupApply(cpu.get(), *profile.family, SettingsRecordsBuild(profile));
    return cpu;
}
