// The extended file register blocks of 16 KB: where each block starts, which
// block numbers a CPU allows, which blocks are present, and a block read by
// its number. All address arithmetic is 32-bit unsigned and wraps, as the
// CPU's own does.
#include "cpu/KoCommunicationCPUHeron.h"
#include "device/DesignationBlocks.h"
#include "layout/CassetteGeometry.h"

namespace {

// The block map: for each 32 blocks, four bytes of presence bits and four of
// exclusion bits.
bool BlockMapPresentIs(const uint8_t* map, int32_t blockNumber) {
    if (blockNumber < 0 || blockNumber >= ExtendFileRField::BlockCount) return false;
    const uint32_t byte = 8 * (blockNumber / 32) + (blockNumber % 32) / 8;
    const auto bit = static_cast<uint8_t>(1u << (blockNumber % 8));
    return (map[byte] & bit) != 0 && (map[byte + 4] & bit) == 0;
}

}  // namespace

// ---- Block start addresses --------------------------------------------------

// Blocks 1 ... 9 stack downwards below the sampling trace at the top of the
// cassette: top - 2(C + R + L) - D - S - 16384k.
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress1Get(int32_t blockNumber) const {
    uint32_t words = StatusLatchFileRSize + CommentSize + FileRSize;
    return CasetBase + CasetSize - 2 * words - StatusLatchDataSize - SamplingTraceSize -
           BlockSize * static_cast<uint32_t>(blockNumber);
}

uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress2Get(int32_t blockNumber) const {
    return FixedBlockAddressGet(FixedBlockBaseGet(FullCasetTypeIs(CasetType)), blockNumber);
}

uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress3Get(int32_t blockNumber) const {
    return ExtensionMemoryBase +
           BlockSize * static_cast<uint32_t>(blockNumber - BlockGroups[2].first);
}

uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddressGet(const BlockGroup& group,
                                                            int32_t blockNumber) const {
    switch (group.rule) {
        case BlockAddressRule::InCaset:
            return ExtendFileRBlockAddress1Get(blockNumber);
        case BlockAddressRule::Fixed:
            return ExtendFileRBlockAddress2Get(blockNumber);
        case BlockAddressRule::ExtensionMemory:
            break;
    }
    return ExtendFileRBlockAddress3Get(blockNumber);
}

// ---- Block number limits ----------------------------------------------------

// The family's first limit row that matches the CPU code and the series CPU
// code decides; on Wren, CPU codes 160 and 161 have no extended file
// registers and 162 and 163 take their limit from the series CPU code.
uint32_t KoCommunicationCPUWren::ExtendFileRBlockNumberCheck(int32_t blockNumber) const {
    const BlockLimitRow& limit =
        BlockLimitFind(DesignationTablesGet().blockLimits, CpuCode, NestcpuCode);
    if (limit.last == NoBlocks) return ResultDeviceNameError;
    const int32_t last = CasetSize == FullCasetSize ? limit.lastInFullCaset : limit.last;
    return blockNumber > last ? ResultBlockNumberError : 0;
}

// ---- Block presence ---------------------------------------------------------

// Where the block map says which blocks are present, a block is present when
// its presence bit is set and its exclusion bit clear; numbers the map does
// not describe are not present. Otherwise blocks 1 ... 9 are present as far
// as the free space between the used bottom of the cassette and its top
// areas holds them, and blocks 10 ... 28 exist on the large cassettes only.
uint32_t KoCommunicationCPUWren::ExtendFileRBlockCheck(int32_t blockNumber) const {
    if (DesignationTablesGet().blockPresence == BlockPresence::BlockMap) {
        return BlockMapPresentIs(ExtendFileR, blockNumber) ? 0 : ResultBlockNumberError;
    }
    if (blockNumber <= InCasetBlockLast) {
        uint32_t main = RomRamOperation == 1 ? MainMiconSize + 2 * (MainProgramSize + 2048) : 0;
        uint32_t sub = Sub1ProgramSize != 0 ? Sub1MiconSize + 2 * (Sub1ProgramSize + 3072) : 0;
        int32_t free =
            static_cast<int32_t>(CasetSize - 2 * (StatusLatchFileRSize + CommentSize + FileRSize) -
                                 SamplingTraceSize - StatusLatchDataSize - sub - main);
        int32_t blocks = free / static_cast<int32_t>(BlockSize);
        return blocks < blockNumber ? ResultBlockNumberError : 0;
    }
    if (blockNumber <= FixedBlockLast) {
        if (CasetSize == FullCasetSize) return 0;
        if (CasetSize == 0x18000 && blockNumber <= 11) return 0;
        return ResultBlockNumberError;
    }
    return 0;
}

// ---- A block by its number ---------------------------------------------------

// The model's number check runs first, so its answer wins over the range
// test: a CPU without extended file registers refuses ER0 and ER300 alike.
// The presence check is asked only about numbers the block map can describe.
// Beside the checks, so that they are compiled into it.
uint32_t KoCommunicationCPUWren::ExtendFileRBlockNumberRead(int32_t blockNumber,
                                                            uint32_t* blockAddress,
                                                            uint32_t* reason) const {
    *reason = ReasonBlockNotAllowed;
    if (uint32_t result = ExtendFileRBlockNumberCheck(blockNumber); result != 0) return result;
    if (blockNumber > BlockNumberLast) return ResultBlockNumberError;
    *reason = ReasonBlockNotPresent;
    if (uint32_t result = ExtendFileRBlockCheck(blockNumber); result != 0) return result;
    *reason = ReasonBlockNotAllowed;
    const BlockGroup* group = BlockGroupFind(blockNumber);
    if (group == nullptr) return ResultBlockNumberError;
    *blockAddress = ExtendFileRBlockAddressGet(*group, blockNumber);
    *reason = ReasonAccepted;
    return 0;
}
