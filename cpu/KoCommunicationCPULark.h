// Lark adds the areas its system data 2 describes, the block map that says
// which extended file register blocks are present, and the conversions from a
// block start address back to its block number.
#pragma once

#include "cpu/KoCommunicationCPUFinch.h"

class KoCommunicationCPULark : public KoCommunicationCPUFinch {
public:
    KoCommunicationCPULark()
        : KoCommunicationCPULark(LarkTables,
                                 {LarkTables.devices, LarkTables.index, LarkPITable, 0}) {}
    ~KoCommunicationCPULark() override = default;

    uint32_t ExtendCommentAddressGet() override;
    uint32_t BreakdownHistoryAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t OnlineSamplingTraceAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t ExtendFileRBlockNumberAddressGet(int32_t blockNumber, uint32_t* address) override;
    uint32_t ExtendFileRGet(void* buffer) override;
    uint32_t OnlineStatusLatchAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t ExtendFileRBlockNumberGet(int32_t address, uint32_t* blockNumber) override;
    uint32_t StepRunBreakAddressGet(uint8_t* address3, uint32_t* flag) override;
    uint32_t StepRunDeviceBreakAddressGet(uint8_t* address3, uint32_t* flag) override;

protected:
    // A later family hands its own tables up.
    KoCommunicationCPULark(const DesignationTables& tables, const FamilyView& family)
        : KoCommunicationCPUFinch(tables, family) {}
};
