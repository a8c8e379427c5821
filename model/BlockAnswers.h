// What the CPU answers for each block number of a block head (ER12\R100),
// decided by the setters from the settings: the result, the reason a block
// is refused and the start of a block that is there. The reader looks a
// block up here instead of judging its number, its presence and its group
// on every designation.
#pragma once

#include <cstdint>

#include "tables/BlockGroups.h"

struct ExtendFileRBlockAnswer {
    uint32_t result;   // 0, or the result code the block head fails with
    uint32_t reason;   // why it is refused (ReasonAccepted when it is not)
    uint32_t address;  // the block's start; 0 where it is refused
};

// Slot n answers block number n for 0 ... 256; the last slot answers every
// larger number, which no CPU allows and no group holds, alike.
struct ExtendFileRBlockAnswers {
    static constexpr int32_t BeyondSlot = BlockNumberLast + 1;
    ExtendFileRBlockAnswer answers[BeyondSlot + 1] = {};

    // blockNumber is not negative: a block head's digits read none.
    const ExtendFileRBlockAnswer& Get(int32_t blockNumber) const {
        return answers[blockNumber > BlockNumberLast ? BeyondSlot : blockNumber];
    }
};
