// The records of the device vocabulary: a device table row, the letter-pair
// index that finds a row from the first two characters of a designation, and
// the point count a row names inside the CPU object.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/SettingsRecords.h"

// One device of a model. pointCount names the live count by its offset in the
// object's system data 1, so a stored setting is seen at once and no table is
// ever rebuilt. An all-zero row ends a table.
struct DeviceRecord {
    char name[3];          // one or two capital letters, zero-padded
    uint32_t baseAddress;  // byte address of device number 0; 24 significant bits
    uint32_t unit;         // 1 bit device, 2 word device, 5 Wren's X (a bit device)
    uint32_t radix;        // radix of the device number in a designation: 10 or 16
    PointCount pointCount;
    uint32_t deviceCode;  // what the device code lookup reports; fits in 16 bits
};

// Row r is the first character 'A' + r; column c < 26 the second character
// 'A' + c, column 26 every second character that is not a capital letter (the
// end of the text included). An entry is a record number, or NoDevice.
struct DeviceIndexTable {
    uint8_t entries[26][27];
};

constexpr uint8_t NoDevice = 0xFF;
constexpr uint32_t ExtensionMemoryPointCount = 8192;

// The index column of every byte: 0 to 25 for the capital letters, 26 for
// every other byte. A first character in column 26 names no row.
struct IndexColumnTable {
    uint8_t columns[256];
};

inline constexpr IndexColumnTable IndexColumns = [] {
    IndexColumnTable table{};
    for (auto& column : table.columns) column = 26;
    for (int c = 'A'; c <= 'Z'; ++c) table.columns[c] = static_cast<uint8_t>(c - 'A');
    return table;
}();

constexpr uint8_t IndexColumnGet(char c) { return IndexColumns.columns[static_cast<uint8_t>(c)]; }

// The letter-pair lookup: two table reads, no name comparison.
constexpr uint8_t DeviceIndexFind(const DeviceIndexTable& index, std::string_view text) {
    if (text.empty()) return NoDevice;
    const uint8_t row = IndexColumnGet(text[0]);
    if (row == 26) return NoDevice;
    return index.entries[row][text.size() >= 2 ? IndexColumnGet(text[1]) : 26];
}

constexpr bool BitUnitIs(uint32_t unit) { return unit == 1 || unit == 5; }

// The name of a device record (or range record) as a view, without a search
// for its end: one or two letters, none for a terminator.
template <typename Record>
constexpr std::string_view RecordNameView(const Record& record) {
    return {record.name, record.name[0] == 0 ? 0u : record.name[1] == 0 ? 1u : 2u};
}

// Whether text begins with the name of a record (which has one or two letters).
template <typename Record>
constexpr bool RecordNameBegins(std::string_view text, const Record& record) {
    const size_t length = RecordNameView(record).size();
    return length != 0 && text.size() >= length && text[0] == record.name[0] &&
           (length == 1 || text[1] == record.name[1]);
}
