// The device vocabulary of an object as a host reads it: each device its
// designations name, with its numbering, the point count it reads and the
// live facts of the object's settings. Read from the family's designation
// tables and the object's settings, the data the designation reading itself
// works from.
#include "designation/DeviceVocabulary.h"

#include <algorithm>
#include <cstring>

#include "designation/DeviceCode.h"
#include "tables/DeviceRecord.h"
#include "tables/PloverRangeRecord.h"

static_assert(KOCPU_POINTS_FIXED == PointCountExtensionMemory,
              "a fixed point count is reported by the value that marks it in the tables");
static_assert(KOCPU_SYSTEM_DATA1_R == PointCountR && KOCPU_SYSTEM_DATA1_SM == PointCountSM &&
                  KOCPU_SYSTEM_DATA1_XY == PointCountXY && KOCPU_SYSTEM_DATA1_V == PointCountV,
              "a point source is the offset of its count in system data 1");

namespace {

// The fields a record of at least this size receives: the size and the name.
constexpr uint32_t VocabularySizeLeast = offsetof(DeviceVocabulary, unit);

// Whether a letter-pair index reaches the record: a record no pair names
// (Egret's TS, say) is not part of the family's vocabulary.
bool IndexReaches(const DeviceIndexTable& index, uint8_t record) {
    for (const auto& row : index.entries) {
        if (std::find(std::begin(row), std::end(row), record) != std::end(row)) return true;
    }
    return false;
}

// The index-th record of the table that the family's designations reach, or
// null past the last.
const DeviceRecord* ReachedRecordFind(const DesignationTables& tables, uint32_t index) {
    uint32_t reached = 0;
    for (uint8_t record = 0; tables.devices[record].name[0] != 0; ++record) {
        if (tables.index != nullptr && !IndexReaches(*tables.index, record)) continue;
        if (reached++ == index) return &tables.devices[record];
    }
    return nullptr;
}

uint32_t NumberBytesGet(uint32_t unit, uint32_t bitSpacing, int64_t offset) {
    return static_cast<uint32_t>(BitUnitIs(unit) ? bitSpacing * (offset / 8) : 2 * offset);
}

template <typename Record>
void NameCopy(const Record& record, DeviceVocabulary& entry) {
    const std::string_view name = RecordNameView(record);
    std::memcpy(entry.name, name.data(), name.size());
}

DeviceVocabulary TableEntryMake(const CpuSettings& settings, const DesignationTables& tables,
                                const DeviceRecord& device) {
    DeviceVocabulary entry{};
    NameCopy(device, entry);
    const DeviceNumbering& numbering =
        tables.rules->forms ? DeviceNumberingGet(RecordNameView(device)) : PlainNumbering;
    const int64_t points = device.pointCount == PointCountExtensionMemory
                               ? ExtensionMemoryPointCount
                               : settings.PointCountGet(device.pointCount);
    entry.unit = device.unit;
    entry.radix = device.radix;
    entry.firstNumber = numbering.firstNumber;
    entry.numberEnd = numbering.numberEnd;
    entry.pointSource = device.pointCount;
    entry.pointCount = static_cast<int32_t>(points);
    entry.numberCount = static_cast<int32_t>(
        std::min<int64_t>(points, int64_t{numbering.numberEnd} - numbering.firstNumber));
    entry.baseAddress = device.baseAddress;
    if (FileRegisterRecordIs(device)) entry.baseAddress += settings.FileRAreaAddressGet();
    switch (tables.rules->blockHead) {
        case DesignationBlockHead::None:
            entry.blockHead = KOCPU_BLOCK_NONE;
            break;
        case DesignationBlockHead::ExtendFileR:
            entry.blockHead = FileRegisterRecordIs(device) ? KOCPU_BLOCK_FILE_R : KOCPU_BLOCK_NONE;
            break;
        case DesignationBlockHead::OwnDevice:
            entry.blockHead = KOCPU_BLOCK_OWN;
            break;
    }
    return entry;
}

// A Plover device is numbered from 0, and only the numbers its ranges hold
// convert; the run from 0 goes on through a range that starts where the one
// before ends.
DeviceVocabulary RangeEntryMake(const DesignationTables& tables, const PloverRangeRecord& range) {
    DeviceVocabulary entry{};
    NameCopy(range, entry);
    entry.unit = range.unit;
    entry.radix = range.radix;
    entry.firstNumber = PlainNumbering.firstNumber;
    entry.numberEnd = PlainNumbering.numberEnd;
    entry.pointSource = KOCPU_POINTS_RANGES;
    entry.blockHead = KOCPU_BLOCK_NONE;
    const PloverRangePoints first = PloverRangePointsFind(range, entry.firstNumber);
    if (!first.found) return entry;
    entry.pointCount = static_cast<int32_t>(first.end - first.first);
    entry.baseAddress = first.baseAddress + NumberBytesGet(range.unit, tables.rules->bitSpacing,
                                                           entry.firstNumber - first.first);
    int64_t end = first.end;
    for (PloverRangePoints next = PloverRangePointsFind(range, end); next.found;
         next = PloverRangePointsFind(range, end)) {
        end = next.end;  // beyond end: a range holds end, so it ends later
    }
    entry.numberCount =
        static_cast<int32_t>(std::min<int64_t>(end - entry.firstNumber, DesignationNumberLast));
    return entry;
}

// Plover's table of ranges has one record per device: W, X, Y.
constexpr uint32_t PloverDeviceCount = 3;

}  // namespace

uint32_t DeviceVocabularyEntryGet(const DesignationTables& tables, const FamilyView& family,
                                  const CpuSettings& settings, uint32_t index,
                                  DeviceVocabulary* entry) {
    DeviceVocabulary made{};
    if (tables.ranges != nullptr) {
        if (index >= PloverDeviceCount) return ResultDeviceNameError;
        made = RangeEntryMake(tables, tables.ranges[index]);
    } else {
        const DeviceRecord* device = ReachedRecordFind(tables, index);
        if (device == nullptr) return ResultDeviceNameError;
        made = TableEntryMake(settings, tables, *device);
    }
    if (entry == nullptr || entry->size < VocabularySizeLeast) return 0;
    made.deviceCode = KOCPU_NO_DEVICE_CODE;
    // The lookup reads the name as a designation's first characters.
    const std::string_view name(made.name, strnlen(made.name, sizeof made.name));
    uint32_t code = 0;
    if (DeviceCodeFind(family, name, &code) == 0) made.deviceCode = code;
    // Whole fields only, the host's size field kept.
    uint32_t bytes = std::min<uint32_t>(entry->size, sizeof made);
    bytes -= bytes % sizeof(uint32_t);  // every field is four bytes
    std::memcpy(reinterpret_cast<char*>(entry) + sizeof entry->size,
                reinterpret_cast<const char*>(&made) + sizeof made.size, bytes - sizeof made.size);
    return 0;
}
