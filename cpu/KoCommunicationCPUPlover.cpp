// Plover's settings: its own system data, which lays out the W, X and Y ranges.
#include "cpu/KoCommunicationCPUPlover.h"

#include <cstring>

#include "device/DesignationBlocks.h"

// The designation tables are the object's own, with its range table; they
// are handed up by address before they are built.
KoCommunicationCPUPlover::KoCommunicationCPUPlover()
    : KoCommunicationCPUFinch(PloverTables),
      PloverTables{&PloverRules,     nullptr,          &PloverIndexTable,
                   PloverRangeTable, FinchBlockLimits, BlockPresence::FreeSpace} {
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
void KoCommunicationCPUPlover::SystemDataSet(const void* record) {
    std::memcpy(PloverSystemData, record, sizeof PloverSystemData);
    for (const auto& source : PloverSystemDataFields) {
        uint32_t value = source.width == 2 ? Bytes16Read(PloverSystemData + source.offset)
                                           : PloverSystemData[source.offset];
        value = source.shift >= 0 ? value << source.shift : value >> -source.shift;
        PloverRangeRecord& range = PloverRangeTable[source.range];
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

void KoCommunicationCPUPlover::SystemData1Set(const void* record) { SystemDataSet(record); }

uint32_t KoCommunicationCPUPlover::SystemData1Get(void* buffer) {
    std::memcpy(buffer, PloverSystemData, sizeof PloverSystemData);
    return 0;
}
