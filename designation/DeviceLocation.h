// Which device points a byte address holds: the reverse of the designation
// reading, read from what it reads (the family's device and index tables, the
// live point counts, Plover's ranges, the cassette layout and the block
// checks), so that every designation listed converts back to the address.
// Each writes the first min(capacity, total) runs to locations and the total
// to *found, and answers 0.
#pragma once

#include <cstdint>

#include "designation/DesignationVocabulary.h"
#include "kocpu/kocpu.h"
#include "model/CpuSettings.h"
#include "model/FamilyView.h"
#include "tables/PloverRangeRecord.h"

// The Wren family: the family's device table in its order, then the blocks
// ERk\R whose heads convert.
uint32_t DeviceLocationFind(const FamilyView& family, const DesignationTables& tables,
                            const CpuSettings& settings, uint32_t address,
                            DeviceLocation* locations, int32_t capacity, int32_t* found);

// Plover: W, X, Y, each its first range then its second.
uint32_t PloverLocationFind(const PloverRangeRecord (&ranges)[3], const DesignationTables& tables,
                            uint32_t address, DeviceLocation* locations, int32_t capacity,
                            int32_t* found);

// Robin: EM then ED, each by rising block.
uint32_t RobinLocationFind(const DesignationTables& tables, const CpuSettings& settings,
                           uint32_t address, DeviceLocation* locations, int32_t capacity,
                           int32_t* found);
