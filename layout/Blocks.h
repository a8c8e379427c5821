// The extended file register blocks of 16 KB as functions of a family's
// tables and the object's settings: where each block starts, which block
// numbers a CPU allows, which blocks are present, and a block head ER<n>
// read into its block's start. All address arithmetic is 32-bit unsigned
// and wraps, as the CPU's own does.
#pragma once

#include <cstdint>
#include <string_view>

#include "layout/CassetteGeometry.h"
#include "model/CpuSettings.h"
#include "model/DesignationTables.h"
#include "tables/BlockGroups.h"
#include "text/RadixConvert.h"

// Blocks 1 ... 9 stack downwards below the sampling trace at the top of the
// cassette: top - 2(C + R + L) - D - S - 16384k.
uint32_t ExtendFileRBlockAddress1Get(const CpuSettings& settings, int32_t blockNumber);
// Blocks 10 ... 28 at their fixed places, by the cassette type.
uint32_t ExtendFileRBlockAddress2Get(const CpuSettings& settings, int32_t blockNumber);
// Blocks 29 ... 256 one after another in the extension memory.
uint32_t ExtendFileRBlockAddress3Get(int32_t blockNumber);
// The start of a block by its group's address rule.
uint32_t ExtendFileRBlockAddressGet(const CpuSettings& settings, const BlockGroup& group,
                                    int32_t blockNumber);

// Whether the CPU allows the block number, by the family's limit rows: 0,
// ResultBlockNumberError past the limit, ResultDeviceNameError for a CPU
// without extended file registers.
uint32_t ExtendFileRBlockNumberCheck(const DesignationTables& tables, const CpuSettings& settings,
                                     int32_t blockNumber);
// Whether the block is present, by the family's presence rule: 0 or
// ResultBlockNumberError.
uint32_t ExtendFileRBlockCheck(const DesignationTables& tables, const CpuSettings& settings,
                               int32_t blockNumber);

// A block by its number: its start address, or the result code with the
// reason it was refused (*reason is written on every path).
uint32_t ExtendFileRBlockNumberRead(const DesignationTables& tables, const CpuSettings& settings,
                                    int32_t blockNumber, uint32_t* blockAddress, uint32_t* reason);

// The answer for every block number, from the settings as they stand: each
// slot is what ExtendFileRBlockNumberRead answers for its number.
void ExtendFileRBlockAnswersFill(const DesignationTables& tables, const CpuSettings& settings,
                                 ExtendFileRBlockAnswers* answers);

// The block whose number a block head's digits read (not negative): its
// start address, or the result code with the reason it was refused, as the
// settings' block answers hold them.
inline uint32_t ExtendFileRBlockAnswerRead(const CpuSettings& settings, int32_t blockNumber,
                                           uint32_t* blockAddress, uint32_t* reason) {
    const ExtendFileRBlockAnswer& answer = settings.BlockAnswers.Get(blockNumber);
    *reason = answer.reason;
    if (answer.result == 0) *blockAddress = answer.address;
    return answer.result;
}

// The block head ER<n> of a block-form designation (ER12 of ER12\R100): the
// block's start address, or the result code with the reason it was refused,
// as the settings' block answers hold them. *blockNumber is written once the
// number is read, before the CPU judges it. Inline, so that the reader that
// meets a block head reads it without a call.
inline uint32_t ExtendFileRBlockRead(const CpuSettings& settings, std::string_view blockDesignation,
                                     uint32_t* blockAddress, uint32_t* reason,
                                     int32_t* blockNumber) {
    *reason = ReasonBlockForm;
    if (blockDesignation.size() < 3 || blockDesignation[0] != 'E' || blockDesignation[1] != 'R') {
        return ResultDeviceNameError;
    }
    int32_t number = 0;
    const std::string_view digits(blockDesignation.data() + 2, blockDesignation.size() - 2);
    if (RadixTextConvert(digits, 10, &number) != 0) return ResultDeviceNameError;
    *blockNumber = number;
    return ExtendFileRBlockAnswerRead(settings, number, blockAddress, reason);
}
