// The extended file register blocks as the object describes them: the block
// map's entry of a block, the designation of a block's first register and
// where the block starts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kocpu/kocpu.h"

enum class BlockMapEntry : uint8_t {
    NoMap,  // the family keeps no block map
    Absent,
    Present,
    Excluded,
};

// The block map, read once from the object.
struct BlockMap {
    bool held = false;  // false: the family keeps no block map
    std::array<uint8_t, KOCPU_BLOCKMAP_SIZE> bytes{};
};
BlockMap BlockMapRead(KoCommunicationCPU* cpu);
BlockMapEntry BlockMapEntryGet(const BlockMap& map, uint32_t block);
// "present", "absent" or "excluded"; empty for NoMap.
std::string_view BlockMapEntryText(BlockMapEntry entry);

// ERk\R0, the first register of block k: its conversion runs the model's
// block number and presence checks.
std::string BlockDesignationText(uint32_t block);

// The block's start address: the block address export's on the families that
// have one, elsewhere the address the block's designation converted to, and
// none when that designation was refused.
std::optional<uint32_t> BlockStartAddressGet(KoCommunicationCPU* cpu, uint32_t block,
                                             uint32_t designationResult,
                                             uint32_t designationAddress);
