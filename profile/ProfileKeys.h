// The settings a profile names, one row per key: where its value goes in the
// byte records the setters take, how wide the field is, and which families
// have it. Parsing, validation, record building, --show and --template all
// read this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Families.h"

// The record a key writes into. Setup holds the plain values of the
// one-number setters, four bytes each, in SetupField order.
enum class Target : uint8_t {
    Setup,
    ParameterWork,
    SystemData1,
    SystemData2,
    SystemData3,
    SystemData6,
    PloverSystemData,
    BlockMap,
};

// Offsets in the Setup record (multiplied by 4).
enum SetupField : uint8_t {
    SetupCpuCode,
    SetupNestcpuCode,
    SetupCasetType,
    SetupRomRamOperation,
    SetupE2RomRamOperation,
    SetupCasetProtect,
    SetupKiteCasetProtect,
    SetupFileRSegment,
    SetupStatusLatch,
    SetupFieldCount,
};

enum class KeyKind : uint8_t {
    Integer,    // an unsigned field of `width` bytes, little-endian
    Flag,       // a boolean that sets the bits of `mask` in the byte at `offset`
    BlockList,  // an array of block numbers 0 … 287, one bit each in the block map
};

enum class KeyDisplay : uint8_t { Decimal, Hex };

struct ProfileKey {
    std::string_view section;
    std::string_view name;
    Target target;
    uint8_t offset;  // byte offset in the record (Setup: a SetupField)
    uint8_t width;   // bytes: 1, 2, 3 or 4
    uint8_t mask;    // Flag only
    KeyKind kind;
    KeyDisplay display;
    FamilyMask families;
    uint32_t absentValue;       // the value when the profile does not give the key
    std::string_view fallback;  // "section.name" of a key whose value it takes instead
    std::string_view comment;
};

std::span<const ProfileKey> ProfileKeysGet();
// Index of the key named section.name, or -1.
int ProfileKeyFind(std::string_view section, std::string_view name);

constexpr uint32_t BlockMapBlocks = KOCPU_BLOCKMAP_BLOCKS;
