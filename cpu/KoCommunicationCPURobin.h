// Robin is a Heron whose designations name the extension memories EM and ED,
// block by block.
#pragma once

#include "cpu/KoCommunicationCPUHeron.h"

class KoCommunicationCPURobin final : public KoCommunicationCPUHeron {
public:
    KoCommunicationCPURobin() = default;
    ~KoCommunicationCPURobin() override = default;

    const DeviceRecord* DeviceTableGet() const override;
    uint32_t DeviceDesignationConvert(DeviceDesignationRecord* record,
                                      const DesignationRequest& request, int32_t* address,
                                      int32_t* available) override;
};
