// Robin is a Heron whose designations name the extension memories EM and ED,
// block by block.
#pragma once

#include "cpu/KoCommunicationCPUHeron.h"

class KoCommunicationCPURobin final : public KoCommunicationCPUHeron {
public:
    KoCommunicationCPURobin() : KoCommunicationCPUHeron(RobinTables) {}
    ~KoCommunicationCPURobin() override = default;

    const DeviceRecord* DeviceTableGet() const override;
    uint32_t DeviceLocationGet(uint32_t address, DeviceLocation* locations, int32_t capacity,
                               int32_t* found) override;
};
