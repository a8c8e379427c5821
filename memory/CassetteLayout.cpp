// The memory cassette from 0x20000 to its top and the extended file register
// blocks of 16 KB: which block starts at an address, and the members that
// hand the object's tables and settings to the block functions of layout/.
// All address arithmetic is 32-bit unsigned and wraps, as the CPU's own does.
#include <cstring>

#include "cpu/KoCommunicationCPUHeron.h"
#include "layout/Blocks.h"

// ---- The block functions of layout/, for the members' callers ---------------

uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress1Get(int32_t blockNumber) const {
    return ::ExtendFileRBlockAddress1Get(SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress2Get(int32_t blockNumber) const {
    return ::ExtendFileRBlockAddress2Get(SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress3Get(int32_t blockNumber) const {
    return ::ExtendFileRBlockAddress3Get(blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddressGet(const BlockGroup& group,
                                                            int32_t blockNumber) const {
    return ::ExtendFileRBlockAddressGet(SettingsGet(), group, blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockNumberCheck(int32_t blockNumber) const {
    return ::ExtendFileRBlockNumberCheck(DesignationTablesGet(), SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockCheck(int32_t blockNumber) const {
    return ::ExtendFileRBlockCheck(DesignationTablesGet(), SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockNumberRead(int32_t blockNumber,
                                                            uint32_t* blockAddress,
                                                            uint32_t* reason) const {
    return ::ExtendFileRBlockNumberRead(DesignationTablesGet(), SettingsGet(), blockNumber,
                                        blockAddress, reason);
}

// ---- Block numbers from addresses -------------------------------------------

uint32_t KoCommunicationCPULark::ExtendFileRBlockNumber1Get(int32_t address,
                                                            uint32_t* blockNumber) const {
    for (int32_t k = 1; k <= InCasetBlockLast; ++k) {
        if (static_cast<uint32_t>(address) == ExtendFileRBlockAddress1Get(k)) {
            *blockNumber = static_cast<uint32_t>(k);
            return 0;
        }
    }
    return ResultBlockAddressError;
}

// The base is chosen by the cassette size here; after CasetTypeSet it agrees
// with the choice by type that the block address makes.
uint32_t KoCommunicationCPULark::ExtendFileRBlockNumber2Get(int32_t address,
                                                            uint32_t* blockNumber) const {
    bool fullCaset = CasetSize == FullCasetSize;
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

uint32_t KoCommunicationCPULark::ExtendFileRBlockNumber3Get(int32_t address,
                                                            uint32_t* blockNumber) const {
    uint32_t offset = static_cast<uint32_t>(address) - ExtensionMemoryBase;
    if (address < static_cast<int32_t>(ExtensionMemoryBase) || offset % BlockSize != 0 ||
        offset / BlockSize > BlockNumberLast - BlockGroups[2].first) {
        return ResultBlockAddressError;
    }
    *blockNumber = BlockGroups[2].first + offset / BlockSize;
    return 0;
}

uint32_t KoCommunicationCPULark::ExtendFileRBlockNumberAddressGet(int32_t blockNumber,
                                                                  uint32_t* address) {
    const BlockGroup* group = BlockGroupFind(blockNumber);
    if (group == nullptr) return ResultBlockNumberError;
    *address = ExtendFileRBlockAddressGet(*group, blockNumber);
    return 0;
}

uint32_t KoCommunicationCPULark::ExtendFileRBlockNumberGet(int32_t address, uint32_t* blockNumber) {
    if (address >= static_cast<int32_t>(ExtensionMemoryBase)) {
        return ExtendFileRBlockNumber3Get(address, blockNumber);
    }
    if (address >= 0xA0000 && address <= 0xEC000) {
        return ExtendFileRBlockNumber2Get(address, blockNumber);
    }
    if (CasetSize != FullCasetSize && address >= 0x38000 && address <= 0x3C000) {
        return ExtendFileRBlockNumber2Get(address, blockNumber);
    }
    if (address >= 0x20000 && address <= 0x44000) {
        return ExtendFileRBlockNumber1Get(address, blockNumber);
    }
    return ResultBlockAddressError;
}

uint32_t KoCommunicationCPULark::ExtendFileRGet(void* buffer) {
    std::memcpy(buffer, ExtendFileR, sizeof ExtendFileR);
    return 0;
}
