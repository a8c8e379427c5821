// The extended file register blocks: start addresses, the CPU's number
// limits, presence, and a block read by its number or its head.
#include "layout/Blocks.h"

#include "kocpu/kocpu.h"
#include "text/RadixConvert.h"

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

uint32_t ExtendFileRBlockAddress1Get(const CpuSettings& settings, int32_t blockNumber) {
    uint32_t words = settings.StatusLatchFileRSize + settings.CommentSize + settings.FileRSize;
    return CpuSettings::CasetBase + settings.CasetSize - 2 * words - settings.StatusLatchDataSize -
           settings.SamplingTraceSize - BlockSize * static_cast<uint32_t>(blockNumber);
}

uint32_t ExtendFileRBlockAddress2Get(const CpuSettings& settings, int32_t blockNumber) {
    return FixedBlockAddressGet(FixedBlockBaseGet(FullCasetTypeIs(settings.CasetType)),
                                blockNumber);
}

uint32_t ExtendFileRBlockAddress3Get(int32_t blockNumber) {
    return ExtensionMemoryBase +
           BlockSize * static_cast<uint32_t>(blockNumber - BlockGroups[2].first);
}

uint32_t ExtendFileRBlockAddressGet(const CpuSettings& settings, const BlockGroup& group,
                                    int32_t blockNumber) {
    switch (group.rule) {
        case BlockAddressRule::InCaset:
            return ExtendFileRBlockAddress1Get(settings, blockNumber);
        case BlockAddressRule::Fixed:
            return ExtendFileRBlockAddress2Get(settings, blockNumber);
        case BlockAddressRule::ExtensionMemory:
            break;
    }
    return ExtendFileRBlockAddress3Get(blockNumber);
}

// ---- Block number limits ----------------------------------------------------

// The family's first limit row that matches the CPU code and the series CPU
// code decides; on Wren, CPU codes 160 and 161 have no extended file
// registers and 162 and 163 take their limit from the series CPU code.
uint32_t ExtendFileRBlockNumberCheck(const DesignationTables& tables, const CpuSettings& settings,
                                     int32_t blockNumber) {
    const BlockLimitRow& limit =
        BlockLimitFind(tables.blockLimits, settings.CpuCode, settings.NestcpuCode);
    if (limit.last == NoBlocks) return ResultDeviceNameError;
    const int32_t last = settings.CasetSize == FullCasetSize ? limit.lastInFullCaset : limit.last;
    return blockNumber > last ? ResultBlockNumberError : 0;
}

// ---- Block presence ---------------------------------------------------------

// Where the block map says which blocks are present, a block is present when
// its presence bit is set and its exclusion bit clear; numbers the map does
// not describe are not present. Otherwise blocks 1 ... 9 are present as far
// as the free space between the used bottom of the cassette and its top
// areas holds them, and blocks 10 ... 28 exist on the large cassettes only.
uint32_t ExtendFileRBlockCheck(const DesignationTables& tables, const CpuSettings& settings,
                               int32_t blockNumber) {
    if (tables.blockPresence == BlockPresence::BlockMap) {
        return BlockMapPresentIs(settings.ExtendFileR, blockNumber) ? 0 : ResultBlockNumberError;
    }
    if (blockNumber <= InCasetBlockLast) {
        const CpuSettings& s = settings;
        uint32_t main =
            s.RomRamOperation == 1 ? s.MainMiconSize + 2 * (s.MainProgramSize + 2048) : 0;
        uint32_t sub =
            s.Sub1ProgramSize != 0 ? s.Sub1MiconSize + 2 * (s.Sub1ProgramSize + 3072) : 0;
        int32_t free = static_cast<int32_t>(
            s.CasetSize - 2 * (s.StatusLatchFileRSize + s.CommentSize + s.FileRSize) -
            s.SamplingTraceSize - s.StatusLatchDataSize - sub - main);
        int32_t blocks = free / static_cast<int32_t>(BlockSize);
        return blocks < blockNumber ? ResultBlockNumberError : 0;
    }
    if (blockNumber <= FixedBlockLast) {
        if (settings.CasetSize == FullCasetSize) return 0;
        if (settings.CasetSize == 0x18000 && blockNumber <= 11) return 0;
        return ResultBlockNumberError;
    }
    return 0;
}

// ---- A block by its number or its head --------------------------------------

// The model's number check runs first, so its answer wins over the range
// test: a CPU without extended file registers refuses ER0 and ER300 alike.
// The presence check is asked only about numbers the block map can describe.
uint32_t ExtendFileRBlockNumberRead(const DesignationTables& tables, const CpuSettings& settings,
                                    int32_t blockNumber, uint32_t* blockAddress, uint32_t* reason) {
    *reason = ReasonBlockNotAllowed;
    if (uint32_t result = ExtendFileRBlockNumberCheck(tables, settings, blockNumber); result != 0) {
        return result;
    }
    if (blockNumber > BlockNumberLast) return ResultBlockNumberError;
    *reason = ReasonBlockNotPresent;
    if (uint32_t result = ExtendFileRBlockCheck(tables, settings, blockNumber); result != 0) {
        return result;
    }
    *reason = ReasonBlockNotAllowed;
    const BlockGroup* group = BlockGroupFind(blockNumber);
    if (group == nullptr) return ResultBlockNumberError;
    *blockAddress = ExtendFileRBlockAddressGet(settings, *group, blockNumber);
    *reason = ReasonAccepted;
    return 0;
}

// "ER" and at least one decimal digit; a text shorter than three characters
// fails.

// Every number past the last block is answered as the first of them: the
// limit rows end below it or reach every number, and no group holds it.
void ExtendFileRBlockAnswersFill(const DesignationTables& tables, const CpuSettings& settings,
                                 ExtendFileRBlockAnswers* answers) {
    for (int32_t n = 0; n <= ExtendFileRBlockAnswers::BeyondSlot; ++n) {
        ExtendFileRBlockAnswer& answer = answers->answers[n];
        answer.address = 0;
        answer.result =
            ExtendFileRBlockNumberRead(tables, settings, n, &answer.address, &answer.reason);
    }
}
