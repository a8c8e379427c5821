// Each family's device table and letter-pair index, and Plover's initial range
// table, as the device grid makes them at compile time. The record numbers
// are facts the readers and the diagnosis lean on: SM is record 0, SD record
// 9 and R record 22 of every table of the Wren family.
#pragma once

#include <array>
#include <string_view>

#include "tables/DeviceGrid.h"
#include "text/KoString.h"

inline constexpr auto WrenDeviceTable = FamilyDeviceTableMake<DeviceFamily::Wren>();
inline constexpr auto FinchDeviceTable = FamilyDeviceTableMake<DeviceFamily::Finch>();
inline constexpr auto LarkDeviceTable = FamilyDeviceTableMake<DeviceFamily::Lark>();
inline constexpr auto HeronDeviceTable = FamilyDeviceTableMake<DeviceFamily::Heron>();
inline constexpr auto EgretDeviceTable = FamilyDeviceTableMake<DeviceFamily::Egret>();
inline constexpr auto RobinDeviceTable = FamilyDeviceTableMake<DeviceFamily::Robin>();

// Wren, Finch, Lark and Heron name the same devices by the same record
// numbers, so they share one index; Egret names fewer. Plover's index gives
// the records of its range table, and Robin's the rows of its own table.
inline constexpr DeviceIndexTable WrenFamilyIndexTable = FamilyIndexMake(DeviceFamily::Wren).table;
inline constexpr DeviceIndexTable EgretIndexTable = FamilyIndexMake(DeviceFamily::Egret).table;
inline constexpr DeviceIndexTable PloverIndexTable = FamilyIndexMake(DeviceFamily::Plover).table;
inline constexpr DeviceIndexTable RobinIndexTable = FamilyIndexMake(DeviceFamily::Robin).table;

inline constexpr auto PloverRangeTableInitial = PloverRangeTableMake();

// The Wren family's devices, Device::SM to Device::R: the records every
// model table holds.
constexpr size_t ModelRecordCount = static_cast<size_t>(Device::R) + 1;

constexpr bool IndexTablesEqual(const DeviceIndexTable& a, const DeviceIndexTable& b) {
    for (size_t row = 0; row < 26; ++row) {
        for (size_t column = 0; column < 27; ++column) {
            if (a.entries[row][column] != b.entries[row][column]) return false;
        }
    }
    return true;
}

// A model table holds a record for each of the Wren family's devices, in
// their order, and none for the extension memories.
constexpr bool ModelFamilyIs(DeviceFamily family) {
    for (size_t r = 0; r < DeviceCount; ++r) {
        if (CellHasRecord(DeviceGrid[r].cells[size_t(family)]) != (r < ModelRecordCount)) {
            return false;
        }
    }
    return FamilyIndexMake(family).clashes == 0;
}
static_assert(ModelFamilyIs(DeviceFamily::Wren) && ModelFamilyIs(DeviceFamily::Finch) &&
                  ModelFamilyIs(DeviceFamily::Lark) && ModelFamilyIs(DeviceFamily::Heron) &&
                  ModelFamilyIs(DeviceFamily::Egret),
              "the five model tables share their record numbers");
static_assert(IndexTablesEqual(FamilyIndexMake(DeviceFamily::Finch).table, WrenFamilyIndexTable) &&
                  IndexTablesEqual(FamilyIndexMake(DeviceFamily::Lark).table,
                                   WrenFamilyIndexTable) &&
                  IndexTablesEqual(FamilyIndexMake(DeviceFamily::Heron).table,
                                   WrenFamilyIndexTable),
              "Finch, Lark and Heron name what Wren names: one index serves them");
static_assert(FamilyIndexMake(DeviceFamily::Plover).clashes == 0);

constexpr bool RecordNameIs(const DeviceRecord& record, std::string_view name) {
    return RecordNameView(record) == name;
}
static_assert(RecordNameIs(WrenDeviceTable[0], "SM") && RecordNameIs(WrenDeviceTable[9], "SD"),
              "the reader reaches SM and SD as records 0 and 9");
static_assert(RecordNameIs(WrenDeviceTable[22], "R"), "the block form reaches R as record 22");
static_assert(RobinDeviceTable.size() == 3 && RecordNameIs(RobinDeviceTable[2], ""),
              "Robin's table ends after EM and ED");
// Robin's names are two letters each, none the start of another, so its
// index finds what a scan of its table for the first row whose name begins
// the text finds. The index tells the capital letters apart and no other
// byte, and no name holds another byte, so the capitals and a few others
// stand for every first two bytes, and a text of one byte for the rest.
constexpr bool RobinIndexScans() {
    if (FamilyIndexMake(DeviceFamily::Robin).clashes != 0) return false;
    constexpr std::string_view others = std::string_view("0a\\.\0\xFF ", 7);
    auto each = [&](auto check) {
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (!check(c)) return false;
        }
        for (char c : others) {
            if (!check(c)) return false;
        }
        return true;
    };
    return each([&](char first) {
        const auto same = [](std::string_view text) {
            uint8_t scanned = 0;
            while (RobinDeviceTable[scanned].name[0] != 0 &&
                   !RecordNameBegins(text, RobinDeviceTable[scanned])) {
                ++scanned;
            }
            if (RobinDeviceTable[scanned].name[0] == 0) scanned = NoDevice;
            return DeviceIndexFind(RobinIndexTable, text) == scanned;
        };
        const char alone[1] = {first};
        return same(std::string_view(alone, 1)) && each([&](char second) {
                   const char text[2] = {first, second};
                   return same(std::string_view(text, 2));
               });
    });
}
static_assert(RobinIndexScans(), "Robin's index finds the rows its table scan finds");
static_assert(PloverRangeTableInitial.size() == 3 &&
                  std::string_view(PloverRangeTableInitial[PloverRangeW].name) == "W" &&
                  std::string_view(PloverRangeTableInitial[PloverRangeX].name) == "X" &&
                  std::string_view(PloverRangeTableInitial[PloverRangeY].name) == "Y",
              "Plover's index and its readers name W, X and Y by PloverRange");

// The name each record reports, one immortal string per record in table
// order: the Wren family's (SM and SD report M and D), Plover's and Robin's.
extern std::array<KoStringStatic, ModelRecordCount> WrenFamilyDeviceNames;
extern std::array<KoStringStatic, PloverRangeTableInitial.size()> PloverDeviceNames;
extern std::array<KoStringStatic, RobinDeviceTable.size() - 1> RobinDeviceNames;
