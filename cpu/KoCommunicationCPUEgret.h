// Egret narrows the device vocabulary to B, D, M, SD, SM, W, X and Y and
// takes its monitor work address from system data 6.
#pragma once

#include "cpu/KoCommunicationCPUHeron.h"

class KoCommunicationCPUEgret final : public KoCommunicationCPUHeron {
public:
    KoCommunicationCPUEgret()
        : KoCommunicationCPUHeron(EgretTables,
                                  {EgretTables.devices, EgretTables.index, LarkPITable, 0}) {}
    ~KoCommunicationCPUEgret() override = default;

    void SystemData6Set(const void* record) override;
    uint32_t MoniterWorkAddressGet() override;
    uint32_t DeviceNameGet(void* buffer) override;

protected:
    uint8_t SystemData6[SystemData6Field::Size] = {};
};
