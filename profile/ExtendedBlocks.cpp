// Reading the block map and the start of an extended file register block.
#include "ExtendedBlocks.h"

#include <fmt/format.h>

// Reads the block map once into a value that BlockMapEntryGet can then be asked about block by
// block, without the object. A failed read leaves held false, which turns every entry into NoMap.
// BlockStartAddressGet does not use the map: it asks the object, then falls back on a conversion
// the caller has already made.
BlockMap BlockMapRead(KoCommunicationCPU* cpu) {
    BlockMap map;
    map.held = ExtendFileRGet(cpu, map.bytes.data()) == 0;
    return map;
}

// An exclusion bit outweighs the presence bit.
BlockMapEntry BlockMapEntryGet(const BlockMap& map, uint32_t block) {
    // Without this test the zeroed bytes would read as Absent for every block.
    if (!map.held) return BlockMapEntry::NoMap;
    const auto bit = static_cast<uint8_t>(KOCPU_BLOCKMAP_BIT(block));
    if ((map.bytes[KOCPU_BLOCKMAP_EXCLUSION_BYTE(block)] & bit) != 0)
        return BlockMapEntry::Excluded;
    return (map.bytes[KOCPU_BLOCKMAP_PRESENCE_BYTE(block)] & bit) != 0 ? BlockMapEntry::Present
                                                                       : BlockMapEntry::Absent;
}

std::string_view BlockMapEntryText(BlockMapEntry entry) {
    switch (entry) {
        case BlockMapEntry::Absent:
            return "absent";
        case BlockMapEntry::Present:
            return "present";
        case BlockMapEntry::Excluded:
            return "excluded";
        case BlockMapEntry::NoMap:
            break;
    }
    return "";
}

std::string BlockDesignationText(uint32_t block) { return fmt::format("ER{}\\R0", block); }

std::optional<uint32_t> BlockStartAddressGet(KoCommunicationCPU* cpu, uint32_t block,
                                             uint32_t designationResult,
                                             uint32_t designationAddress) {
    uint32_t address = 0;
    // Any result but 0 leads to the fallback, and the address written here is then ignored.
    if (ExtendFileRBlockNumberAddressGet(cpu, static_cast<int32_t>(block), &address) == 0) {
        return address;
    }
    if (designationResult == 0) return designationAddress;
    return std::nullopt;
}
