// The designation rules of each family and the designation tables each
// family's constructor hands up: its rules, its device table and index from
// the device grid, its block limits and how it tells a present block.
#include <string_view>

#include "cpu/KoCommunicationCPUWren.h"
#include "designation/DesignationVocabulary.h"
#include "tables/BlockGroups.h"
#include "tables/DeviceTables.h"

// clang-format off
// forms  block head                         point source                            bit spacing names
constexpr DesignationRules WrenRules{
    true,  DesignationBlockHead::ExtendFileR, DesignationPointSource::DeviceRecord, 2, WrenFamilyDeviceNames.data()};
constexpr DesignationRules WrenFamilyRules{
    true,  DesignationBlockHead::ExtendFileR, DesignationPointSource::DeviceRecord, 1, WrenFamilyDeviceNames.data()};
constexpr DesignationRules PloverRules{
    false, DesignationBlockHead::None,        DesignationPointSource::PloverRange,  1, PloverDeviceNames.data()};
constexpr DesignationRules RobinRules{
    false, DesignationBlockHead::OwnDevice,   DesignationPointSource::DeviceRecord, 1, RobinDeviceNames.data()};
// clang-format on
static_assert(WrenRules.bitSpacing != 0 && WrenFamilyRules.bitSpacing != 0 &&
                  PloverRules.bitSpacing != 0 && RobinRules.bitSpacing != 0,
              "a bit device's bytes lie at least one byte apart");

// Wren spaces the bytes of a bit device two apart; every later family packs
// them. Plover's objects hold their own tables, over their own ranges.
// clang-format off
//                                 rules             devices                  index                  ranges   block limits      block presence
constexpr DesignationTables WrenTables{ &WrenRules,       WrenDeviceTable.data(),  &WrenFamilyIndexTable, nullptr, WrenBlockLimits,  BlockPresence::FreeSpace};
constexpr DesignationTables FinchTables{&WrenFamilyRules, FinchDeviceTable.data(), &WrenFamilyIndexTable, nullptr, FinchBlockLimits, BlockPresence::FreeSpace};
constexpr DesignationTables LarkTables{ &WrenFamilyRules, LarkDeviceTable.data(),  &WrenFamilyIndexTable, nullptr, LarkBlockLimits,  BlockPresence::BlockMap};
constexpr DesignationTables HeronTables{&WrenFamilyRules, HeronDeviceTable.data(), &WrenFamilyIndexTable, nullptr, HeronBlockLimits, BlockPresence::BlockMap};
constexpr DesignationTables EgretTables{&WrenFamilyRules, EgretDeviceTable.data(), &EgretIndexTable,      nullptr, HeronBlockLimits, BlockPresence::BlockMap};
constexpr DesignationTables RobinTables{&RobinRules,      RobinDeviceTable.data(), &RobinIndexTable,     nullptr, HeronBlockLimits, BlockPresence::BlockMap};
// clang-format on
static_assert(DesignationTablesFit(WrenTables) && DesignationTablesFit(FinchTables) &&
                  DesignationTablesFit(LarkTables) && DesignationTablesFit(HeronTables) &&
                  DesignationTablesFit(EgretTables) && DesignationTablesFit(RobinTables),
              "each family's rows fit the reading its rules choose");

// The byte that holds bit n of a bit device, from the device base.
int32_t KoCommunicationCPUWren::BitDeviceOffsetGet(std::string_view, int32_t deviceNumber) const {
    return static_cast<int32_t>(DesignationTablesGet().rules->bitSpacing) * (deviceNumber / 8);
}
