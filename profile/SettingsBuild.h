// From a profile to the byte records the setters take, and the set-up of a
// CPU object from them in the order the settings depend on each other.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "Profile.h"
#include "kocpu/kocpu.h"

struct SettingsRecords {
    std::array<uint8_t, 4 * SetupFieldCount> setup{};
    std::array<uint8_t, KOCPU_PARAMETER_SIZE> parameterWork{};
    std::array<uint8_t, KOCPU_SYSTEM_DATA1_SIZE> systemData1{};
    std::array<uint8_t, KOCPU_SYSTEM_DATA2_SIZE> systemData2{};
    std::array<uint8_t, KOCPU_SYSTEM_DATA3_SIZE> systemData3{};
    std::array<uint8_t, KOCPU_SYSTEM_DATA6_SIZE> systemData6{};
    std::array<uint8_t, KOCPU_PLOVER_SYSTEM_DATA_SIZE> ploverSystemData{};
    std::array<uint8_t, KOCPU_BLOCKMAP_SIZE> blockMap{};

    std::span<uint8_t> TargetGet(Target target);
    uint32_t SetupGet(SetupField field) const;
};

SettingsRecords SettingsRecordsBuild(const Profile& profile);

struct CpuDelete {
    void operator()(KoCommunicationCPU* cpu) const noexcept { DeleteCPU(cpu); }
};
using CpuPtr = std::unique_ptr<KoCommunicationCPU, CpuDelete>;

// A new object of the profile's family with every setting of the profile
// stored. Throws ProfileError if no object could be made.
CpuPtr CpuCreate(const Profile& profile);
