// What the setters decode: the host's records and codes turned into the
// sizes, modes and point counts the settings hold. Each takes the settings
// as plain data and the record as bytes; a setter that only stores its value
// needs nothing here.
#pragma once

#include <cstdint>

#include "tables/PloverRangeRecord.h"
#include "model/CpuSettings.h"
#include "tables/SettingsRecords.h"

// Once a type is stored, only system data 2's capacity code can change it;
// the size always follows the type as it stands now.
void CasetTypeStore(CpuSettings& settings, uint32_t type);

// Selector 0 selects mode 2; CPU code 161 also reaches mode 3 with selector 2;
// every other selector mode 1.
void RomRamOperationStore(CpuSettings& settings, uint32_t selector);

// Running from E2ROM is mode 3; it is reachable only from mode 1.
void E2RomRamOperationStore(CpuSettings& settings, uint32_t value);

// The program, file register, comment and micon sizes, and which optional
// areas exist; the file register size is also the point count of R.
void ParameterWorkStore(CpuSettings& settings, const uint8_t* record);

// A set bit switches the status latch areas on; a clear bit changes nothing.
void StatusLatchSizeStore(CpuSettings& settings, uint32_t flags);

// The record as sent, with specialPoints (when not 0) as the point counts of
// SM and SD: the Wren CPUs always have 256 of each.
void SystemData1Store(CpuSettings& settings, const uint8_t* record, uint16_t specialPoints);

// The capacity code implies a cassette type; the size follows only at the
// next CasetTypeStore.
void SystemData2Store(CpuSettings& settings, const uint8_t* record);

// Plover's system data and the W, X and Y ranges it lays out.
struct PloverSettings {
    uint8_t PloverSystemData[PloverSystemDataField::Size] = {};
    PloverRangeRecord PloverRangeTable[3];
    PloverSettings();
};

void PloverSystemDataStore(PloverSettings& settings, const uint8_t* record);
