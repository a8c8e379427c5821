// What a family's designations are made of, as data the one designation
// engine reads: which head steps run (the digit prefix K1 to K8, the bit
// suffix .0 to .F and the special numbers from 9000 of the Wren family),
// which block head may come first, how a device name is found, where the
// points and the address of a number come from, the bit spacing and the
// names handed out.
#pragma once

#include <cstdint>
#include <string_view>

#include "device/DeviceRecord.h"
#include "device/PloverRangeRecord.h"
#include "text/KoString.h"

// The block head in front of a device: none; ER<n>\ in front of the file
// register R, the extended file register block n; or <device><n>\ in front
// of the same device, block n of 256 of Robin's extension memories.
enum class DesignationBlockHead : uint8_t { None, ExtendFileR, OwnDevice };

// How the device is found: by the letter-pair index from the first two
// characters, or as the first table row whose name begins the text.
enum class DesignationLookup : uint8_t { LetterPair, TableScan };

// Where the points that hold a number and its address come from: the device
// record (its live point count and base address), or the object's two
// Plover ranges of the device.
enum class DesignationPointSource : uint8_t { DeviceRecord, PloverRange };

struct DesignationRules {
    bool forms;  // K prefix, bit suffix, M and D from 9000 as SM and SD
    DesignationBlockHead blockHead;
    DesignationLookup lookup;
    DesignationPointSource pointSource;
    uint32_t bitSpacing;    // bytes between the bytes of eight bits
    KoStringStatic* names;  // the normalised name of each record
};

// The rules and the tables of one object: one call hands the engine all it
// reads besides the live point counts and the memory settings.
struct DesignationTables {
    const DesignationRules* rules;
    const DeviceRecord* devices;      // null for Plover
    const DeviceIndexTable* index;    // null for a table scan
    const PloverRangeRecord* ranges;  // the object's own, Plover only
};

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
// if none. Compiled into its callers: the one-pass plain reading pays no
// call for it.
[[gnu::always_inline]] inline uint8_t DeviceFind(const DesignationTables& tables,
                                                 std::string_view text) {
    return tables.rules->lookup == DesignationLookup::LetterPair
               ? DeviceIndexFind(*tables.index, text)
               : DeviceScanFind(tables.devices, text);
}
