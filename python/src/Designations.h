// The designation calls of the binding in plain C++: a designation text as the
// module reads it, one conversion, one diagnosis and a batch of conversions
// kept as columns. Nothing here touches Python, so the batch loop runs without
// the interpreter lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BorrowedText.h"
#include "SettingsBuild.h"
#include "kocpu/kocpu.h"

// The CPU object shared by the Python Cpu and every batch made from it: the
// object is deleted when the last of them lets go.
using CpuShared = std::shared_ptr<KoCommunicationCPU>;

// A CPU object of the profile's family with the profile's settings stored.
CpuShared CpuSharedCreate(const Profile& profile);
// CPU objects made by the binding and not yet deleted.
int64_t CpuLiveCountGet();

// One DeviceConvert, and on success the name and radix DeviceCheckConvert
// hands back for the same text (access mode 1, as DeviceConvert reads it).
struct ConversionFacts {
    uint32_t result = 0;
    uint32_t address = 0;
    int32_t type = 0;
    int32_t number = 0;
    int32_t available = -1;  // with ResultDevicePointsError: the points that still fit
    std::string name;
    int32_t radix = 0;
};
ConversionFacts DesignationConvert(KoCommunicationCPU* cpu, std::string_view text, int32_t count);
// The name and radix of a text that converts.
void DesignationNameGet(KoCommunicationCPU* cpu, std::string_view text, int32_t count,
                        ConversionFacts& facts);

// What DeviceDesignationDiagnose says, with the message and suggestion copied
// out of the module's strings.
struct DiagnosisFacts {
    uint32_t result = 0;
    std::optional<uint32_t> reason;  // none when the module gave no diagnosis
    int32_t position = -1;           // bytes
    int32_t length = 0;
    std::string message;
    std::optional<std::string> suggestion;
    std::optional<int32_t> available;
};
DiagnosisFacts DesignationDiagnose(KoCommunicationCPU* cpu, std::string_view text, int32_t count,
                                   bool wordAccess);

// The columns of a batch: one entry per designation, in input order, written
// into memory the caller owns (the batch's arrays). The address, type and
// number of a refused designation are 0.
struct BatchColumns {
    uint32_t* results = nullptr;
    uint32_t* addresses = nullptr;
    int32_t* types = nullptr;
    int32_t* numbers = nullptr;
};
// Converts the texts and writes their entries at the columns' offset first,
// onward; answers how many were accepted.
size_t BatchConvert(KoCommunicationCPU* cpu, std::span<const std::string_view> texts, int32_t count,
                    const BatchColumns& columns, size_t first);
