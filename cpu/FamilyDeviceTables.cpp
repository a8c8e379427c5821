// What each family's objects read of the device grid: the designation tables
// the constructors hand up (rules, device table, index, block limits), and
// the device table and index the code lookup and the address lookup read. A
// later family inherits its parent's: Plover's code lookup reads Finch's
// table, Robin's the Wren family's index over its own two devices.
#include <string_view>

#include "cpu/KoCommunicationCPUEgret.h"
#include "cpu/KoCommunicationCPUFinch.h"
#include "cpu/KoCommunicationCPURobin.h"
#include "device/DesignationBlocks.h"
#include "tables/DesignationVocabulary.h"
#include "tables/DeviceTables.h"

// Wren spaces the bytes of a bit device two apart; every later family packs
// them. Plover's objects hold their own tables, over their own ranges.
// clang-format off
//                                 rules             devices                  index                  ranges   block limits      block presence
constexpr DesignationTables WrenTables{ &WrenRules,       WrenDeviceTable.data(),  &WrenFamilyIndexTable, nullptr, WrenBlockLimits,  BlockPresence::FreeSpace};
constexpr DesignationTables FinchTables{&WrenFamilyRules, FinchDeviceTable.data(), &WrenFamilyIndexTable, nullptr, FinchBlockLimits, BlockPresence::FreeSpace};
constexpr DesignationTables LarkTables{ &WrenFamilyRules, LarkDeviceTable.data(),  &WrenFamilyIndexTable, nullptr, LarkBlockLimits,  BlockPresence::BlockMap};
constexpr DesignationTables HeronTables{&WrenFamilyRules, HeronDeviceTable.data(), &WrenFamilyIndexTable, nullptr, HeronBlockLimits, BlockPresence::BlockMap};
constexpr DesignationTables EgretTables{&WrenFamilyRules, EgretDeviceTable.data(), &EgretIndexTable,      nullptr, HeronBlockLimits, BlockPresence::BlockMap};
constexpr DesignationTables RobinTables{&RobinRules,      RobinDeviceTable.data(), nullptr,               nullptr, HeronBlockLimits, BlockPresence::BlockMap};
// clang-format on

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
