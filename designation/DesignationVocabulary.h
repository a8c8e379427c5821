// What a family's designations are made of, as data the one designation
// reader reads: which head steps run (the digit prefix K1 to K8, the bit
// suffix .0 to .F and the special numbers from 9000 of the Wren family),
// which block head may come first, how a device name is found, where the
// points and the address of a number come from, the bit spacing and the
// names handed out.
#pragma once

#include <cstdint>
#include <string_view>

#include "device/DeviceRecord.h"
#include "device/PloverRangeRecord.h"
#include "model/DesignationTables.h"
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
// Read by Plover: W, X and Y give the records 0, 1 and 2 of its range table.
extern const DeviceIndexTable PloverIndexTable;

// The first table row, in table order, whose name begins the text.
inline uint8_t DeviceScanFind(const DeviceRecord* table, std::string_view text) {
    uint8_t found = 0;
    while (table[found].name[0] != 0 && !RecordNameBegins(text, table[found])) ++found;
    return table[found].name[0] == 0 ? NoDevice : found;
}

// The record the text's device name finds, by the family's lookup; NoDevice
// if none. Compiled into its callers, so the reading pays no call for it.
[[gnu::always_inline]] inline uint8_t DeviceFind(const DesignationTables& tables,
                                                 std::string_view text) {
    return tables.rules->lookup == DesignationLookup::LetterPair
               ? DeviceIndexFind(*tables.index, text)
               : DeviceScanFind(tables.devices, text);
}

constexpr int32_t DesignationNumberLast = 0x7FFFFFFF;  // the largest number a designation reads

// The Wren family's special relays and registers (SM, SD) are written from
// 9000 on, and the numbers from 9000 on after M and D name them too, so M
// and D end below 9000. The reading knows SM and SD as records 0 and 9 of
// every table of the family.
constexpr int32_t SpecialNumberFirst = 9000;
constexpr uint8_t SpecialRelayRecord = 0;
constexpr uint8_t SpecialRegisterRecord = 9;

// How a device is numbered beyond its point count: the first number it is
// written with and the first it cannot be.
struct DeviceNumbering {
    const char* name;
    int32_t firstNumber;
    int32_t numberEnd;
};

// clang-format off
// name firstNumber        numberEnd
constexpr DeviceNumbering DeviceNumberings[] = {
    {"SM", SpecialNumberFirst, DesignationNumberLast},
    {"SD", SpecialNumberFirst, DesignationNumberLast},
    {"M",  0,                 SpecialNumberFirst},
    {"D",  0,                 SpecialNumberFirst},
};
// clang-format on
constexpr DeviceNumbering PlainNumbering = {"", 0, DesignationNumberLast};

constexpr const DeviceNumbering& DeviceNumberingGet(std::string_view name) {
    for (const auto& numbering : DeviceNumberings) {
        if (name == numbering.name) return numbering;
    }
    return PlainNumbering;
}

// The file register R lies in the file register area of the cassette: its
// table address counts from the start of the area.
constexpr bool FileRegisterRecordIs(const DeviceRecord& device) {
    return device.name[0] == 'R' && device.name[1] == 0;
}
