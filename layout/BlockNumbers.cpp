// Block numbers from addresses: each block group is searched in its own
// address range, the in-cassette blocks by their stack below the top areas,
// the fixed blocks by the cassette's size, the extension memory by division.
#include "layout/BlockNumbers.h"

#include "kocpu/kocpu.h"
#include "layout/CassetteGeometry.h"

namespace {

uint32_t InCasetBlockNumberGet(const CpuSettings& settings, int32_t address,
                               uint32_t* blockNumber) {
    for (int32_t k = 1; k <= InCasetBlockLast; ++k) {
        if (static_cast<uint32_t>(address) ==
            settings.TopAreasBottomGet() - BlockSize * static_cast<uint32_t>(k)) {
            *blockNumber = static_cast<uint32_t>(k);
            return 0;
        }
    }
    return ResultBlockAddressError;
}

// The base is chosen by the cassette size here; after CasetTypeSet it agrees
// with the choice by type that the block address makes.
uint32_t FixedBlockNumberGet(const CpuSettings& settings, int32_t address, uint32_t* blockNumber) {
    bool fullCaset = settings.CasetSize == FullCasetSize;
    uint32_t base = FixedBlockBaseGet(fullCaset);
    int32_t last = fullCaset ? FixedBlockLast : 11;
    for (int32_t k = 10; k <= last; ++k) {
        if (static_cast<uint32_t>(address) == FixedBlockAddressGet(base, k)) {
            *blockNumber = static_cast<uint32_t>(k);
            return 0;
        }
    }
    return ResultBlockAddressError;
}

uint32_t ExtensionBlockNumberGet(int32_t address, uint32_t* blockNumber) {
    uint32_t offset = static_cast<uint32_t>(address) - ExtensionMemoryBase;
    if (address < static_cast<int32_t>(ExtensionMemoryBase) || offset % BlockSize != 0 ||
        offset / BlockSize > BlockNumberLast - BlockGroups[2].first) {
        return ResultBlockAddressError;
    }
    *blockNumber = BlockGroups[2].first + offset / BlockSize;
    return 0;
}

}  // namespace

namespace Layout {

uint32_t ExtendFileRBlockNumberGet(const CpuSettings& settings, int32_t address,
                                   uint32_t* blockNumber) {
    if (address >= static_cast<int32_t>(ExtensionMemoryBase)) {
        return ExtensionBlockNumberGet(address, blockNumber);
    }
    if (address >= 0xA0000 && address <= 0xEC000) {
        return FixedBlockNumberGet(settings, address, blockNumber);
    }
    if (settings.CasetSize != FullCasetSize && address >= 0x38000 && address <= 0x3C000) {
        return FixedBlockNumberGet(settings, address, blockNumber);
    }
    if (address >= 0x20000 && address <= 0x44000) {
        return InCasetBlockNumberGet(settings, address, blockNumber);
    }
    return ResultBlockAddressError;
}

}  // namespace Layout
