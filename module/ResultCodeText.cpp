// Short English texts and the macro names of the result codes and of the
// diagnosis reasons, for hosts that log or translate them.
#include <cstdint>

#include "designation/DesignationReasonMessages.h"
#include "kocpu/kocpu.h"

namespace {

// Maps a result code to its text or its constant's name by a linear search through one constant
// table, so both lookups know the same codes. Reason names come from the designation code instead.
// The returned table strings are literals: they stay valid while the module is loaded, and the
// caller must not free them.
struct ResultCodeText {
    uint32_t code;
    const char* name;
    const char* text;
};

// clang-format off
// code                     name                       text
constexpr ResultCodeText ResultCodeTexts[] = {
    {ResultSuccess,           "ResultSuccess",           "success"},
    {ResultNotSupported,      "ResultNotSupported",      "operation not supported by this CPU model"},
    {ResultNoMemory,          "ResultNoMemory",          "no memory could be obtained"},
    {ResultDeviceNameError,   "ResultDeviceNameError",   "device name not valid for this CPU model"},
    {ResultDeviceNumberError, "ResultDeviceNumberError", "device number not valid"},
    {ResultDevicePointsError, "ResultDevicePointsError", "points run past the end of the device range"},
    {ResultBlockNumberError,  "ResultBlockNumberError",  "extended file register block number not valid or not present"},
    {ResultWriteProtected,    "ResultWriteProtected",    "address range is write protected"},
    {ResultBlockAddressError, "ResultBlockAddressError", "no extended file register block starts at this address"},
    {ResultAreaNotAvailable,  "ResultAreaNotAvailable",  "memory area not available on this CPU"},
};

// clang-format on

}  // namespace

extern "C" KOCPU_API const char* KOCPU_CALL ResultCodeTextGet(uint32_t code) noexcept {
    for (const auto& entry : ResultCodeTexts) {
        if (entry.code == code) return entry.text;
    }
    // Never null, so a caller can build a string from the answer unchecked.
    return "unknown result code";
}

extern "C" KOCPU_API const char* KOCPU_CALL ResultCodeNameGet(uint32_t code) noexcept {
    for (const auto& entry : ResultCodeTexts) {
        if (entry.code == code) return entry.name;
    }
    // Empty marks an unknown code; ResultNameVal in Binding.cpp turns it into a JavaScript null.
    return "";
}

// ReasonsGet in Binding.cpp counts up from 0 until this gives an empty string, so a gap in the
// reason numbers would cut its list short.
extern "C" KOCPU_API const char* KOCPU_CALL DesignationReasonNameGet(uint32_t reason) noexcept {
    return DesignationReasonMacroNameGet(reason);
}
