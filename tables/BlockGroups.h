// The extended file register blocks of 16 KB in their three groups: 1 ... 9
// stack downwards in the cassette, 10 ... 28 lie at fixed addresses that
// depend on the cassette, 29 ... 256 follow one another in the extension
// memory. The block designation (ER12\R100) and the block exports read the
// same rows; block 0 and numbers past 256 name no block.
#pragma once

#include <cstddef>
#include <cstdint>

enum class BlockAddressRule : uint8_t { InCaset, Fixed, ExtensionMemory };

struct BlockGroup {
    int32_t first;
    int32_t last;
    BlockAddressRule rule;
};

// clang-format off
// first last  address rule
constexpr BlockGroup BlockGroups[] = {
    {1,     9,   BlockAddressRule::InCaset},
    {10,    28,  BlockAddressRule::Fixed},
    {29,    256, BlockAddressRule::ExtensionMemory},
};
// clang-format on
static_assert(BlockGroups[0].first == 1 && BlockGroups[1].first == BlockGroups[0].last + 1 &&
                  BlockGroups[2].first == BlockGroups[1].last + 1,
              "the groups follow one another from block 1 on without a gap");

constexpr int32_t BlockNumberLast = BlockGroups[2].last;  // the block map describes no more
constexpr int32_t InCasetBlockLast = BlockGroups[0].last;
constexpr int32_t FixedBlockLast = BlockGroups[1].last;

// A file register block holds 8192 points of two bytes.
constexpr int64_t BlockPointCount = 8192;

// A family whose block head names a device of its own (Robin's EM3\ED0)
// numbers the blocks 0 to 255; block 0 needs no head.
constexpr int32_t OwnBlockNumberLast = 255;

// The group of a block number, or null for 0, negative numbers and numbers
// past the last block.
constexpr const BlockGroup* BlockGroupFind(int32_t blockNumber) {
    for (const BlockGroup& group : BlockGroups) {
        if (blockNumber >= group.first && blockNumber <= group.last) return &group;
    }
    return nullptr;
}

// How far a CPU's block numbers reach. The first row that matches the CPU
// code and the series CPU code (Any matches every code) decides; a CPU
// without extended file registers refuses every number with its own code.
constexpr uint32_t AnyCode = 0xFFFFFFFF;
constexpr int32_t NoBlocks = -1;
constexpr int32_t NoBlockLimit = 0x7FFFFFFF;  // every number passes; the groups still end at 256

struct BlockLimitRow {
    uint32_t cpuCode;
    uint32_t nestcpuCode;
    int32_t last;             // the last block number allowed, NoBlocks for none
    int32_t lastInFullCaset;  // the same with a cassette of 0x24000 bytes
};

// clang-format off
// cpuCode nestcpuCode last            lastInFullCaset
constexpr BlockLimitRow WrenBlockLimits[] = {
    {160,    AnyCode,    NoBlocks,       NoBlocks},
    {161,    AnyCode,    NoBlocks,       NoBlocks},
    {162,    112,        FixedBlockLast, 8},
    {162,    113,        FixedBlockLast, 8},
    {162,    130,        20,             20},
    {163,    112,        FixedBlockLast, 8},
    {163,    113,        FixedBlockLast, 8},
    {163,    130,        20,             20},
    {AnyCode, AnyCode,   FixedBlockLast, FixedBlockLast},  // every other CPU, the last row
};
// Finch and Plover reach block 28 on any cassette.
constexpr BlockLimitRow FinchBlockLimits[] = {
    {AnyCode, AnyCode,   FixedBlockLast, FixedBlockLast},
};
// Lark's CPU code 148 reaches every block.
constexpr BlockLimitRow LarkBlockLimits[] = {
    {148,    AnyCode,    NoBlockLimit,   NoBlockLimit},
    {AnyCode, AnyCode,   FixedBlockLast, FixedBlockLast},
};
// Heron and its successors leave the number to the groups and the block map.
constexpr BlockLimitRow HeronBlockLimits[] = {
    {AnyCode, AnyCode,   NoBlockLimit,   NoBlockLimit},
};
// clang-format on

// Which blocks are present: those the free space of the cassette holds
// (Wren, Finch, Plover), or those the block map marks (Lark and later).
enum class BlockPresence : uint8_t { FreeSpace, BlockMap };

constexpr const BlockLimitRow& BlockLimitFind(const BlockLimitRow* rows, uint32_t cpuCode,
                                              uint32_t nestcpuCode) {
    const BlockLimitRow* row = rows;
    while ((row->cpuCode != AnyCode && row->cpuCode != cpuCode) ||
           (row->nestcpuCode != AnyCode && row->nestcpuCode != nestcpuCode)) {
        ++row;
    }
    return *row;
}
static_assert(BlockLimitFind(WrenBlockLimits, 162, 112).lastInFullCaset == 8);
static_assert(BlockLimitFind(WrenBlockLimits, 162, 1).last == FixedBlockLast);
static_assert(BlockLimitFind(WrenBlockLimits, 5, 130).last == FixedBlockLast);

// The search stops at a row that matches every CPU, so each family's rows
// end with one.
template <size_t Count>
constexpr bool BlockLimitsEndForEveryCpu(const BlockLimitRow (&rows)[Count]) {
    return rows[Count - 1].cpuCode == AnyCode && rows[Count - 1].nestcpuCode == AnyCode;
}
static_assert(BlockLimitsEndForEveryCpu(WrenBlockLimits) &&
              BlockLimitsEndForEveryCpu(FinchBlockLimits) &&
              BlockLimitsEndForEveryCpu(LarkBlockLimits) &&
              BlockLimitsEndForEveryCpu(HeronBlockLimits));
static_assert(BlockLimitFind(LarkBlockLimits, 148, 7).last == NoBlockLimit);
static_assert(BlockLimitFind(LarkBlockLimits, 146, 7).last == FixedBlockLast);
