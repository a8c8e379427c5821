// Plover is a Finch whose W, X and Y devices lie in up to two ranges each,
// described by its own system data; it parses designations against them.
#pragma once

#include "cpu/KoCommunicationCPUFinch.h"
#include "designation/DesignationVocabulary.h"
#include "model/SettingsDecode.h"
#include "tables/PloverRangeRecord.h"

class KoCommunicationCPUPlover final : public KoCommunicationCPUFinch, protected PloverSettings {
public:
    KoCommunicationCPUPlover();
    ~KoCommunicationCPUPlover() override = default;

    void SystemDataSet(const void* record) override;
    void SystemData1Set(const void* record) override;
    uint32_t DeviceNameGet(void* buffer) override;
    uint32_t SystemData1Get(void* buffer) override;
    uint32_t DeviceLocationGet(uint32_t address, DeviceLocation* locations, int32_t capacity,
                               int32_t* found) override;

    const PloverRangeRecord* PloverRangeTableGet() const { return PloverRangeTable; }

protected:
    // The designation rules with this object's own ranges.
    DesignationTables PloverTables;
};
