// The setters' decoding of the host's records and codes into the settings.
#include "model/SettingsDecode.h"

#include <cstring>

#include "tables/ByteRecord.h"
#include "tables/DeviceTables.h"

namespace {

struct CasetSizeRow {
    uint32_t casetType;
    uint32_t casetSize;
};

// Types 2 and above 9 have no size.
// clang-format off
//  type size
constexpr CasetSizeRow CasetSizeTable[] = {
    {0,   0x24000},
    {1,   0x4000},
    {3,   0x4000},
    {4,   0x8000},
    {5,   0x10000},
    {6,   0x18000},
    {7,   0x24000},
    {8,   0x24000},
    {9,   0x24000},
};
// clang-format on

constexpr uint32_t CasetSizeGetOf(uint32_t casetType) {
    for (const auto& row : CasetSizeTable) {
        if (row.casetType == casetType) return row.casetSize;
    }
    return 0;
}

struct MemoryCapacityRow {
    uint32_t memoryCapacity;
    uint32_t casetType;
};

// The memory capacity codes of system data 2 that imply a cassette type.
constexpr MemoryCapacityRow MemoryCapacityTable[] = {{448, 7}, {768, 8}, {1024, 9}};

constexpr uint32_t StatusLatchAreaSize = 8192;
constexpr uint32_t SamplingTraceAreaSize = 8192;
constexpr uint32_t SizeNone = 0xFFFF;  // a parameter record's mark for an absent area
constexpr uint32_t CpuCodeSelectsMode3 = 161;

uint32_t OptionalSizeRead(const uint8_t* bytes) {
    uint32_t size = Bytes16Read(bytes);
    return size == SizeNone ? 0 : size;
}

}  // namespace

void CasetTypeStore(CpuSettings& settings, uint32_t type) {
    if (settings.CasetType == 0) settings.CasetType = type;
    settings.CasetSize = CasetSizeGetOf(settings.CasetType);
}

void RomRamOperationStore(CpuSettings& settings, uint32_t selector) {
    if (selector == 0) {
        settings.RomRamOperation = 2;
    } else if (selector == 2 && settings.CpuCode == CpuCodeSelectsMode3) {
        settings.RomRamOperation = 3;
    } else {
        settings.RomRamOperation = 1;
    }
}

void E2RomRamOperationStore(CpuSettings& settings, uint32_t value) {
    if (settings.RomRamOperation == 1 && value == 1) settings.RomRamOperation = 3;
}

void ParameterWorkStore(CpuSettings& settings, const uint8_t* record) {
    namespace Field = ParameterWorkField;
    settings.MainProgramSize = Bytes16Read(record + Field::MainProgramSize);
    settings.Sub1ProgramSize = Bytes16Read(record + Field::Sub1ProgramSize);
    settings.FileRSize = Bytes16Read(record + Field::FileRSize);
    settings.CommentSize = Bytes16Read(record + Field::CommentSize);
    settings.MainMiconSize = Bytes16Read(record + Field::MainMiconSize);
    settings.Sub1MiconSize = Bytes16Read(record + Field::Sub1MiconSize);
    settings.StatusLatchDataSize =
        (record[Field::StatusLatch] & 0x01) != 0 ? StatusLatchAreaSize : 0;
    settings.StatusLatchFileRSize =
        (record[Field::StatusLatch] & 0x02) != 0 ? settings.FileRSize : 0;
    settings.SamplingTraceSize = record[Field::SamplingTrace] == 0xFF ? SamplingTraceAreaSize : 0;
    settings.Sub2ProgramSize = OptionalSizeRead(record + Field::Sub2ProgramSize);
    settings.Sub3ProgramSize = OptionalSizeRead(record + Field::Sub3ProgramSize);
    settings.SedgeParameterSize = OptionalSizeRead(record + Field::SedgeParameterSize);
    settings.ExtendCommentSize = OptionalSizeRead(record + Field::ExtendCommentSize);
    Bytes16Write(settings.SystemData1 + PointCountR, settings.FileRSize);
    std::memcpy(settings.ParameterWork, record, sizeof settings.ParameterWork);
}

void StatusLatchSizeStore(CpuSettings& settings, uint32_t flags) {
    if ((flags & 0x01) != 0) settings.StatusLatchDataSize = StatusLatchAreaSize;
    if ((flags & 0x02) != 0) settings.StatusLatchFileRSize = settings.FileRSize;
}

void SystemData1Store(CpuSettings& settings, const uint8_t* record, uint16_t specialPoints) {
    std::memcpy(settings.SystemData1, record, sizeof settings.SystemData1);
    if (specialPoints == 0) return;
    Bytes16Write(settings.SystemData1 + PointCountSM, specialPoints);
    Bytes16Write(settings.SystemData1 + PointCountSD, specialPoints);
}

void SystemData2Store(CpuSettings& settings, const uint8_t* record) {
    std::memcpy(settings.SystemData2, record, sizeof settings.SystemData2);
    uint32_t capacity = Bytes16Read(settings.SystemData2 + SystemData2Field::MemoryCapacity);
    for (const auto& row : MemoryCapacityTable) {
        if (row.memoryCapacity == capacity) settings.CasetType = row.casetType;
    }
}

PloverSettings::PloverSettings() {
    std::memcpy(PloverRangeTable, PloverRangeTableInitial.data(), sizeof PloverRangeTable);
}

namespace {

// One range table field that the Plover system data sets. X and Y count their
// numbers in bits and the record in words or nibbles, hence the shifts.
struct PloverSystemDataField {
    uint8_t offset;
    uint8_t width;  // 1 or 2 bytes
    int8_t shift;   // > 0 left, < 0 right
    uint8_t range;  // PloverRange
    uint8_t field;  // which of the six range fields
};

enum PloverRangeField : uint8_t { Start1, Size1, BaseAddress1, Start2, Size2, BaseAddress2 };

// clang-format off
//  offset width shift range         field
constexpr PloverSystemDataField PloverSystemDataFields[] = {
    {1,     2,    -1,   PloverRangeW, Start1},
    {3,     2,    0,    PloverRangeW, Size1},
    {5,     2,    0,    PloverRangeW, BaseAddress1},
    {7,     2,    2,    PloverRangeX, Start1},
    {9,     1,    4,    PloverRangeX, Size1},
    {10,    2,    0,    PloverRangeX, BaseAddress1},
    {12,    2,    -1,   PloverRangeW, Start2},
    {14,    2,    0,    PloverRangeW, Size2},
    {16,    2,    0,    PloverRangeW, BaseAddress2},
    {18,    2,    2,    PloverRangeY, Start1},
    {20,    1,    4,    PloverRangeY, Size1},
    {21,    2,    0,    PloverRangeY, BaseAddress1},
};
// clang-format on

}  // namespace

// The shift of a one-byte value is done in 16 bits, as the size fields are.
void PloverSystemDataStore(PloverSettings& settings, const uint8_t* record) {
    std::memcpy(settings.PloverSystemData, record, sizeof settings.PloverSystemData);
    for (const auto& source : PloverSystemDataFields) {
        uint32_t value = source.width == 2 ? Bytes16Read(settings.PloverSystemData + source.offset)
                                           : settings.PloverSystemData[source.offset];
        value = source.shift >= 0 ? value << source.shift : value >> -source.shift;
        PloverRangeRecord& range = settings.PloverRangeTable[source.range];
        switch (source.field) {
            case Start1:
                range.start1 = static_cast<int32_t>(value);
                break;
            case Size1:
                range.size1 = static_cast<uint16_t>(value);
                break;
            case BaseAddress1:
                range.baseAddress1 = value;
                break;
            case Start2:
                range.start2 = static_cast<int32_t>(value);
                break;
            case Size2:
                range.size2 = static_cast<uint16_t>(value);
                break;
            case BaseAddress2:
                range.baseAddress2 = value;
                break;
        }
    }
}
