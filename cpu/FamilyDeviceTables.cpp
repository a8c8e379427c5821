// Which of the grid's device tables and indexes each family's objects hand
// out. A later family inherits its parent's: Plover's code lookup reads
// Finch's table, Robin's the Wren family's index over its own two devices.
#include <string_view>

#include "cpu/KoCommunicationCPUEgret.h"
#include "cpu/KoCommunicationCPUFinch.h"
#include "cpu/KoCommunicationCPURobin.h"
#include "tables/DesignationVocabulary.h"
#include "tables/DeviceTables.h"

const DeviceRecord* KoCommunicationCPUWren::DeviceTableGet() const {
    return WrenDeviceTable.data();
}
const DeviceRecord* KoCommunicationCPUFinch::DeviceTableGet() const {
    return FinchDeviceTable.data();
}
const DeviceRecord* KoCommunicationCPULark::DeviceTableGet() const {
    return LarkDeviceTable.data();
}
const DeviceRecord* KoCommunicationCPUHeron::DeviceTableGet() const {
    return HeronDeviceTable.data();
}
const DeviceRecord* KoCommunicationCPUEgret::DeviceTableGet() const {
    return EgretDeviceTable.data();
}
const DeviceRecord* KoCommunicationCPURobin::DeviceTableGet() const {
    return RobinDeviceTable.data();
}

const DeviceIndexTable* KoCommunicationCPUWren::DeviceIndexTableGet() const {
    return &WrenFamilyIndexTable;
}
const DeviceIndexTable* KoCommunicationCPUEgret::DeviceIndexTableGet() const {
    return &EgretIndexTable;
}

// The byte that holds bit n of a bit device, from the device base.
int32_t KoCommunicationCPUWren::BitDeviceOffsetGet(std::string_view, int32_t deviceNumber) const {
    return static_cast<int32_t>(DesignationTablesGet().rules->bitSpacing) * (deviceNumber / 8);
}
