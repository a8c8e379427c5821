// The base class's working operations: destruction, radix conversion, the
// identification exchange, and the diagnosis of a family that converts no
// designations.
#include "cpu/KoCommunicationCPU.h"

#include <cstring>

#include "designation/DesignationReasonMessages.h"
#include "text/KoString.h"
#include "text/RadixConvert.h"

KoCommunicationCPU::~KoCommunicationCPU() = default;

uint32_t KoCommunicationCPU::RadixConvert(KoString text, int32_t radix, int32_t* destination) {
    uint32_t result = RadixTextConvert(KoStringView(text), radix, destination);
    KoStringRelease(text);
    return result;
}

namespace {

// One identification value: width 1, 2 or 4 bytes at a fixed offset of the
// 32-byte record, little-endian.
struct CpuDataField {
    uint32_t requestCode;
    uint8_t offset;
    uint8_t width;
    uint32_t value;
};

// clang-format off
// request                 offset width value
constexpr CpuDataField CpuDataFields[] = {
    {KOCPU_CPUDATA_IDENTIFY,  0,    4,    0x4B4F4355},
    {KOCPU_CPUDATA_IDENTIFY,  4,    2,    1},                    // interface revision
    {KOCPU_CPUDATA_IDENTIFY,  6,    1,    7},                    // model families served
    {KOCPU_CPUDATA_VERSION,   0,    1,    KOCPU_VERSION_MAJOR},
    {KOCPU_CPUDATA_VERSION,   1,    1,    KOCPU_VERSION_MINOR},
    {KOCPU_CPUDATA_VERSION,   2,    1,    KOCPU_VERSION_PATCH},
    {KOCPU_CPUDATA_VERSION,   4,    4,    124},                  // exports of the interface
    {KOCPU_CPUDATA_LAYOUTS,   0,    1,    28},   // DeviceDesignationRecord, 4-byte pointers
    {KOCPU_CPUDATA_LAYOUTS,   1,    1,    20},   // DeviceConvertRequest, 4-byte pointers
    {KOCPU_CPUDATA_LAYOUTS,   2,    1,    18},   // DeviceNameRecord, 4-byte pointers
    {KOCPU_CPUDATA_LAYOUTS,   3,    1,    10},   // DeviceAddressRecord
    {KOCPU_CPUDATA_LAYOUTS,   8,    2,    96},   // parameter record
    {KOCPU_CPUDATA_LAYOUTS,   10,   2,    72},   // block map
};
// clang-format on

static_assert(
    [] {
        for (const auto& field : CpuDataFields) {
            if (field.offset + field.width > 32) return false;
        }
        return true;
    }(),
    "every identification value lies inside the 32-byte record");

}  // namespace

uint32_t KoCommunicationCPU::SetCpuData(uint32_t requestCode, void* record32) {
    auto* bytes = static_cast<uint8_t*>(record32);
    for (const auto& field : CpuDataFields) {
        if (field.requestCode != requestCode) continue;
        for (uint32_t i = 0; i < field.width; ++i) {
            bytes[field.offset + i] = static_cast<uint8_t>(field.value >> (8 * i));
        }
    }
    return 0;
}

namespace {
// Immortal, so that the answer of a family without designations costs no
// allocation and the host's release of it is harmless.
constinit KoStringStatic NoDesignationsMessage{NoDesignationsSentence};
}  // namespace

// Every field is filled, as on every family: the host reads the answer the
// same way whatever the object.
uint32_t KoCommunicationCPU::DeviceDesignationDiagnose(const DeviceDesignationRecord*,
                                                       DeviceDesignationDiagnosis* diagnosis) {
    diagnosis->result = ResultNotSupported;
    diagnosis->reason = ReasonNotSupported;
    diagnosis->position = -1;
    diagnosis->length = 0;
    diagnosis->message = NoDesignationsMessage.Get();
    diagnosis->suggestion = nullptr;
    return ResultNotSupported;
}
