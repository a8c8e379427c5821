// What a family's designations are made of, as data the one designation
// reader reads: which head steps run (the digit prefix K1 to K8, the bit
// suffix .0 to .F and the special numbers from 9000 of the Wren family),
// which block head may come first, how a device name is found (by the
// family's letter-pair index), where the points and the address of a number
// come from, the bit spacing and the names handed out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/DesignationTables.h"
#include "tables/DeviceRecord.h"
#include "tables/DeviceRows.h"
#include "tables/DeviceTables.h"
#include "tables/PloverRangeRecord.h"
#include "text/KoString.h"

// The tables of each family but Plover, whose objects hold their own with
// their range tables; each family's constructor hands its tables to the
// object.
extern const DesignationTables WrenTables;
extern const DesignationTables FinchTables;
extern const DesignationTables LarkTables;
extern const DesignationTables HeronTables;
extern const DesignationTables EgretTables;
extern const DesignationTables RobinTables;

extern const DesignationRules WrenRules;
extern const DesignationRules WrenFamilyRules;
extern const DesignationRules PloverRules;
extern const DesignationRules RobinRules;

// The record the text's device name finds, by the family's letter-pair
// index; NoDevice if none. Compiled into its callers, so the reading pays no
// call for it.
[[gnu::always_inline]] inline uint8_t DeviceFind(const DesignationTables& tables,
                                                 std::string_view text) {
    return DeviceIndexFind(*tables.index, text);
}

// The reading knows SM and SD as records 0 and 9 of every table of the
// Wren family.
constexpr uint8_t SpecialRelayRecord = static_cast<uint8_t>(Device::SM);
constexpr uint8_t SpecialRegisterRecord = static_cast<uint8_t>(Device::SD);

// How a device is numbered beyond its point count: the first number it is
// written with and the first it cannot be.
struct DeviceNumbering {
    const char* name;
    int32_t firstNumber;
    int32_t numberEnd;
};

// The numbering of every device, in the order of its row.
inline constexpr auto DeviceNumberings = [] {
    std::array<DeviceNumbering, DeviceCount> numberings{};
    for (size_t r = 0; r < DeviceCount; ++r) {
        numberings[r] = {DeviceRows[r].name, DeviceRows[r].firstNumber, DeviceRows[r].numberEnd};
    }
    return numberings;
}();
constexpr DeviceNumbering PlainNumbering = {"", 0, DesignationNumberLast};

constexpr const DeviceNumbering& DeviceNumberingGet(std::string_view name) {
    for (const auto& numbering : DeviceNumberings) {
        if (name == numbering.name) return numbering;
    }
    return PlainNumbering;
}
static_assert(DeviceNumberingGet("SM").firstNumber == SpecialNumberFirst &&
              DeviceNumberingGet("D").numberEnd == SpecialNumberFirst &&
              DeviceNumberingGet("W").numberEnd == DesignationNumberLast);

// The file register R lies in the file register area of the cassette: its
// table address counts from the start of the area.
constexpr bool FileRegisterRecordIs(const DeviceRecord& device) {
    return device.name[0] == 'R' && device.name[1] == 0;
}

// The tables read behind Robin's own-device block head: every name two
// letters, every number decimal, every device an extension memory of its
// fixed points, and the index finds no row from a lone capital or a capital
// and any other byte. Its reading knows the name's length, the radix and the
// points without reading them from the row.
constexpr bool OwnBlockTablesFit(const DesignationTables& tables) {
    if (tables.devices[0].name[0] == 0) return false;
    for (const DeviceRecord* row = tables.devices; row->name[0] != 0; ++row) {
        if (row->name[1] == 0 || row->radix != 10 || row->pointCount != PointCountExtensionMemory) {
            return false;
        }
    }
    for (const auto& row : tables.index->entries) {
        if (row[26] != NoDevice) return false;
    }
    return true;
}

// The tables fit the reading their rules choose: without the Wren family's
// forms and without Plover's ranges the reading is Robin's, which has the
// own-device block head and reads tables that fit it.
constexpr bool DesignationTablesFit(const DesignationTables& tables) {
    const DesignationRules& rules = *tables.rules;
    if (rules.forms || rules.pointSource == DesignationPointSource::PloverRange) return true;
    return rules.blockHead == DesignationBlockHead::OwnDevice && OwnBlockTablesFit(tables);
}
