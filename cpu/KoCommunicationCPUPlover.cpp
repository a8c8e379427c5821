// Plover's construction with its own designation tables, and its system data
// and address lookup handed to the functions below the classes.
#include "cpu/KoCommunicationCPUPlover.h"

#include <cstring>

#include "designation/DeviceLocation.h"
#include "tables/BlockGroups.h"

// The designation tables are the object's own, with its range table; they
// are handed up by address before they are built.
KoCommunicationCPUPlover::KoCommunicationCPUPlover()
    // Its device codes come from Finch's table.
    : KoCommunicationCPUFinch(PloverTables,
                              {FinchTables.devices, FinchTables.index, FinchPITable, 0}, false),
      PloverTables{&PloverRules,     nullptr,          &PloverIndexTable,
                   PloverRangeTable, FinchBlockLimits, BlockPresence::FreeSpace} {
    BlockAnswersRefresh();
}

void KoCommunicationCPUPlover::SystemDataSet(const void* record) {
    PloverSystemDataStore(*this, static_cast<const uint8_t*>(record));
    BlockAnswersRefresh();
}

void KoCommunicationCPUPlover::SystemData1Set(const void* record) { SystemDataSet(record); }

uint32_t KoCommunicationCPUPlover::SystemData1Get(void* buffer) {
    std::memcpy(buffer, PloverSystemData, sizeof PloverSystemData);
    return 0;
}

uint32_t KoCommunicationCPUPlover::DeviceLocationGet(uint32_t address, DeviceLocation* locations,
                                                     int32_t capacity, int32_t* found) {
    return PloverLocationFind(PloverRangeTable, PloverTables, address, locations, capacity, found);
}
