// Lark's block queries: a block's start by its number and a block's number by
// its start, and the block map as the host stored it.
#include "cpu/KoCommunicationCPULark.h"

#include <cstring>

#include "tables/BlockGroups.h"
#include "layout/BlockNumbers.h"

uint32_t KoCommunicationCPULark::ExtendFileRBlockNumberAddressGet(int32_t blockNumber,
                                                                  uint32_t* address) {
    const BlockGroup* group = BlockGroupFind(blockNumber);
    if (group == nullptr) return ResultBlockNumberError;
    *address = ExtendFileRBlockAddressGet(*group, blockNumber);
    return 0;
}

uint32_t KoCommunicationCPULark::ExtendFileRBlockNumberGet(int32_t address, uint32_t* blockNumber) {
    return Layout::ExtendFileRBlockNumberGet(*this, address, blockNumber);
}

uint32_t KoCommunicationCPULark::ExtendFileRGet(void* buffer) {
    std::memcpy(buffer, ExtendFileR, sizeof ExtendFileR);
    return 0;
}
