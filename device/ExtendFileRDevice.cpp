// The block part of an extended file register designation (ER12 of
// ER12\R100): the block number it names and where that block starts.
#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationFault.h"
#include "text/RadixConvert.h"

// The block number is read here; what the CPU makes of it is the cassette
// layout's ExtendFileRBlockNumberRead.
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
