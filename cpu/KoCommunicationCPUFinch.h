// Finch keeps Wren's parser and settings and brings its own device addresses,
// byte-per-eight-bits bit offsets and a plain block number limit.
#pragma once

#include "cpu/KoCommunicationCPUWren.h"

class KoCommunicationCPUFinch : public KoCommunicationCPUWren {
public:
    KoCommunicationCPUFinch() = default;
    ~KoCommunicationCPUFinch() override = default;

    const DesignationTables& DesignationTablesGet() const override;

    void SystemData1Set(const void* record) override;
    const DeviceRecord* DeviceTableGet() const override;
    uint32_t ExtendFileRBlockNumberCheck(int32_t blockNumber) const override;
    const uint32_t* PITableGet() const override;
};
