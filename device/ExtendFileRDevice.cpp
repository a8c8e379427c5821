// The block part of an extended file register designation (ER12 of
// ER12\R100): the block number it names and where that block starts.
#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationBlocks.h"
#include "device/DesignationFault.h"
#include "text/RadixConvert.h"

// The model's number check runs first, so its answer wins over the range
// test: a CPU without extended file registers refuses ER0 and ER300 alike.
// The presence check is asked only about numbers the block map can describe.
uint32_t KoCommunicationCPUWren::ExtendFileRBlockRead(std::string_view blockDesignation,
                                                      uint32_t* blockAddress, uint32_t* reason,
                                                      DesignationFault* fault) const {
    // "ER" and at least one digit; a text shorter than three characters fails.
    *reason = ReasonBlockForm;
    if (blockDesignation.size() < 3 || blockDesignation[0] != 'E' || blockDesignation[1] != 'R') {
        return ResultDeviceNameError;
    }
    int32_t blockNumber = 0;
    const std::string_view digits(blockDesignation.data() + 2, blockDesignation.size() - 2);
    if (RadixTextConvert(digits, 10, &blockNumber) != 0) return ResultDeviceNameError;
    if (fault != nullptr) fault->blockNumber = blockNumber;
    return ExtendFileRBlockNumberRead(blockNumber, blockAddress, reason);
}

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

uint32_t KoCommunicationCPUWren::ExtendFileRDeviceConvert(std::string_view blockDesignation,
                                                          uint32_t* blockAddress) {
    uint32_t reason = ReasonAccepted;
    return ExtendFileRBlockRead(blockDesignation, blockAddress, &reason, nullptr);
}
