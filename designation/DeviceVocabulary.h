// The device vocabulary a host reads of an object: the index-th device its
// designations name, with its numbering, its points and the address of its
// first number under the object's settings.
#pragma once

#include <cstdint>

#include "designation/DesignationVocabulary.h"
#include "kocpu/kocpu.h"
#include "model/CpuSettings.h"
#include "model/FamilyView.h"

// 0 with the entry's whole fields that fit its size written (none for a null
// entry or one too small for the name), or ResultDeviceNameError past the
// last device with nothing written.
uint32_t DeviceVocabularyEntryGet(const DesignationTables& tables, const FamilyView& family,
                                  const CpuSettings& settings, uint32_t index,
                                  DeviceVocabulary* entry);
