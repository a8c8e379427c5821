// DeviceNameGet of each family: the device areas a host may list, with live
// pointers to their point counts inside the CPU object.
#include <cstring>
#include <string_view>

#include "cpu/KoCommunicationCPUEgret.h"
#include "cpu/KoCommunicationCPUPlover.h"
#include "tables/DeviceNameTables.h"
#include "tables/DeviceRecord.h"

namespace {

constexpr size_t NameTextSize = sizeof(DeviceNameRecord::name);

// Records go out as bytes: the host's buffer need not be aligned.
void DeviceNameRecordWrite(void* buffer, size_t index, std::string_view name, uint32_t unit,
                           const uint16_t* pointCount) {
    DeviceNameRecord record{};
    std::memcpy(record.name, name.data(),
                name.size() < NameTextSize ? name.size() : NameTextSize - 1);
    record.unit = unit;
    record.pointCount = pointCount;
    std::memcpy(static_cast<uint8_t*>(buffer) + index * sizeof record, &record, sizeof record);
}

template <size_t N>
void DeviceNameTableWrite(const KoCommunicationCPUWren& cpu,
                          const std::array<DeviceNameRow, N>& table, void* buffer) {
    for (size_t i = 0; i < N; ++i) {
        const auto* count =
            reinterpret_cast<const uint16_t*>(cpu.SystemData1Bytes() + table[i].pointCount);
        DeviceNameRecordWrite(buffer, i, DeviceNameRowText(table[i]), table[i].unit, count);
    }
}

// "W" and a first number in lowercase hexadecimal without leading zeros:
// at most nine characters, so the ending zero byte always fits.
std::string_view PloverNameMake(char (&text)[NameTextSize], int32_t start) {
    constexpr char Digits[] = "0123456789abcdef";
    char reversed[8];
    size_t length = 0;
    uint32_t value = static_cast<uint32_t>(start);
    do {
        reversed[length++] = Digits[value % 16];
        value /= 16;
    } while (value != 0);
    text[0] = 'W';
    for (size_t i = 0; i < length; ++i) text[1 + i] = reversed[length - 1 - i];
    return std::string_view(text, 1 + length);
}

}  // namespace

uint32_t KoCommunicationCPUWren::DeviceNameGet(void* buffer) {
    DeviceNameTableWrite(*this, WrenDeviceNameTable, buffer);
    return 0;
}

uint32_t KoCommunicationCPUEgret::DeviceNameGet(void* buffer) {
    DeviceNameTableWrite(*this, EgretDeviceNameTable, buffer);
    return 0;
}

// Both records name W, word device, with the first numbers of the two W
// ranges appended; the counts are the sizes of those ranges.
uint32_t KoCommunicationCPUPlover::DeviceNameGet(void* buffer) {
    const PloverRangeRecord& w = PloverRangeTable[PloverRangeW];
    char text[NameTextSize] = {};
    DeviceNameRecordWrite(buffer, 0, PloverNameMake(text, w.start1), w.unit, &w.size1);
    DeviceNameRecordWrite(buffer, 1, PloverNameMake(text, w.start2), w.unit, &w.size2);
    return 0;
}
