// The fixed shape of the memory cassette and of the extended file register
// blocks of 16 KB that the layout arithmetic reads: the block size, the full
// cassette, the extension memory, and the fixed block addresses. All address
// arithmetic is 32-bit unsigned and wraps, as the CPU's own does.
#pragma once

#include <cstdint>

#include "tables/BlockGroups.h"

constexpr uint32_t BlockSize = 0x4000;
constexpr uint32_t FullCasetSize = 0x24000;  // cassette types 0, 7, 8 and 9
constexpr uint32_t ExtensionMemoryBase = 0x800000;

// Blocks 10 ... 28 hang below a base that depends on the cassette; block 12
// is followed by a gap of one block, so no block starts at base - 0xC000.
constexpr uint32_t FixedBlockBaseGet(bool fullCaset) { return fullCaset ? 0xEC000 : 0x3C000; }

constexpr uint32_t FixedBlockAddressGet(uint32_t base, int32_t blockNumber) {
    if (blockNumber == 11 || blockNumber == 12) return base - BlockSize * (blockNumber - 10);
    if (blockNumber >= 13 && blockNumber <= FixedBlockLast) {
        return base - BlockSize * (blockNumber - 9);
    }
    return base;
}

static_assert(FixedBlockAddressGet(0xEC000, 13) == 0xDC000);
static_assert(FixedBlockAddressGet(0xEC000, 28) == 0xA0000);

constexpr bool FullCasetTypeIs(uint32_t casetType) {
    return casetType == 0 || casetType == 7 || casetType == 8 || casetType == 9;
}
