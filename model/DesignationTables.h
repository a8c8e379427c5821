// The view of one family's tables that everything below the CPU classes
// reads: the designation rules, the device table and its index, Plover's
// ranges and the extended file register block rules. Plain data; the
// tables it points to are described where they are defined.
#pragma once

#include <cstdint>

struct DeviceRecord;
struct DeviceIndexTable;
struct PloverRangeRecord;
struct KoStringStatic;
struct BlockLimitRow;
enum class BlockPresence : uint8_t;  // tables/BlockGroups.h

// The block head in front of a device: none; ER<n>\ in front of the file
// register R, the extended file register block n; or <device><n>\ in front
// of the same device, block n of 256 of Robin's extension memories.
enum class DesignationBlockHead : uint8_t { None, ExtendFileR, OwnDevice };

// Where the points that hold a number and its address come from: the device
// record (its live point count and base address), or the object's two
// Plover ranges of the device.
enum class DesignationPointSource : uint8_t { DeviceRecord, PloverRange };

struct DesignationRules {
    bool forms;  // K prefix, bit suffix, M and D from 9000 as SM and SD
    DesignationBlockHead blockHead;
    DesignationPointSource pointSource;
    uint32_t bitSpacing;    // bytes between the bytes of eight bits
    KoStringStatic* names;  // the normalised name of each record
};

// The rules and the tables of one object: one call hands the reader all it
// reads besides the live point counts and the memory settings.
struct DesignationTables {
    const DesignationRules* rules;
    const DeviceRecord* devices;      // null for Plover
    const DeviceIndexTable* index;    // finds a device from its first two characters
    const PloverRangeRecord* ranges;  // the object's own, Plover only
    // The extended file register blocks: how far the numbers reach, the
    // last row matching every CPU, and which blocks are present.
    const BlockLimitRow* blockLimits;
    BlockPresence blockPresence;
};
