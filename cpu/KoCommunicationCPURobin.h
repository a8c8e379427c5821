// Robin is a Heron whose designations name the extension memories EM and ED,
// block by block.
#pragma once

#include "cpu/KoCommunicationCPUHeron.h"

class KoCommunicationCPURobin final : public KoCommunicationCPUHeron {
public:
    // Robin's designations scan its short table, but its device codes are
    // found through the Wren family's index.
    KoCommunicationCPURobin()
        : KoCommunicationCPUHeron(RobinTables,
                                  {RobinTables.devices, WrenTables.index, LarkPITable, 0}) {}
    ~KoCommunicationCPURobin() override = default;

    uint32_t DeviceLocationGet(uint32_t address, DeviceLocation* locations, int32_t capacity,
                               int32_t* found) override;
};
