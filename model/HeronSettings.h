// What a host tells a Heron object beyond CpuSettings, as plain data: its
// system data 3 (the network and link areas, and whether the Kite memories
// are guarded) and the Kite protect switches.
#pragma once

#include <cstdint>

#include "tables/SettingsRecords.h"

struct HeronSettings {
    uint8_t SystemData3[SystemData3Field::Size] = {};
    uint32_t KiteCasetProtect = 0;
};
