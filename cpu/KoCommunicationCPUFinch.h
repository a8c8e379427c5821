// Finch keeps Wren's parser and settings and brings its own device addresses,
// byte-per-eight-bits bit offsets and a plain block number limit.
#pragma once

#include "cpu/KoCommunicationCPUWren.h"
#include "tables/DesignationVocabulary.h"

class KoCommunicationCPUFinch : public KoCommunicationCPUWren {
public:
    KoCommunicationCPUFinch() : KoCommunicationCPUFinch(FinchTables) {}
    ~KoCommunicationCPUFinch() override = default;

    void SystemData1Set(const void* record) override;
    const DeviceRecord* DeviceTableGet() const override;
    const uint32_t* PITableGet() const override;

protected:
    // A later family hands its own designation tables up.
    explicit KoCommunicationCPUFinch(const DesignationTables& tables)
        : KoCommunicationCPUWren(tables) {}
};
