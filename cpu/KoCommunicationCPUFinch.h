// Finch keeps Wren's parser and settings and brings its own device addresses,
// byte-per-eight-bits bit offsets and a plain block number limit.
#pragma once

#include "cpu/KoCommunicationCPUWren.h"
#include "designation/DesignationVocabulary.h"
#include "tables/PITables.h"

class KoCommunicationCPUFinch : public KoCommunicationCPUWren {
public:
    KoCommunicationCPUFinch()
        : KoCommunicationCPUFinch(FinchTables,
                                  {FinchTables.devices, FinchTables.index, FinchPITable, 0}) {}
    ~KoCommunicationCPUFinch() override = default;

protected:
    // A later family hands its own tables up.
    KoCommunicationCPUFinch(const DesignationTables& tables, const FamilyView& family,
                            bool tablesBuilt = true)
        : KoCommunicationCPUWren(tables, family, tablesBuilt) {}
};
