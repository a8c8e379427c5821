// The extended file register block that starts at an address, by the
// cassette layout the settings describe.
#pragma once

#include <cstdint>

#include "model/CpuSettings.h"

namespace Layout {

// 0 and the block's number into *blockNumber when a block of 1 ... 256
// starts exactly at address; ResultBlockAddressError, with nothing written,
// otherwise.
uint32_t ExtendFileRBlockNumberGet(const CpuSettings& settings, int32_t address,
                                   uint32_t* blockNumber);

}  // namespace Layout
