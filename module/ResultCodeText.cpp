// Short English texts and the macro names of the result codes and of the
// diagnosis reasons, for hosts that log or translate them.
#include <cstdint>
#include <iterator>

#include "kocpu/kocpu.h"

namespace {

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

// The reasons by number: row r names reason r.
constexpr const char* ReasonNames[] = {
    "ReasonAccepted",     "ReasonEmpty",          "ReasonLowerCase",       "ReasonDeviceUnknown",
    "ReasonNumberMissing", "ReasonDigitRadix",    "ReasonNumberRange",     "ReasonDigitCount",
    "ReasonDigitDevice",  "ReasonDigitSpan",      "ReasonBitNumber",       "ReasonBitDevice",
    "ReasonFormCount",    "ReasonWordAccess",     "ReasonCountAvailable",  "ReasonBlockForm",
    "ReasonBlockNotAllowed", "ReasonBlockNotPresent", "ReasonBlockDevice", "ReasonRangeAbsent",
    "ReasonNotSupported", "ReasonTextInvalid",    "ReasonNoMemory",
};
// clang-format on
static_assert(sizeof(ReasonNames) / sizeof(ReasonNames[0]) == ReasonNoMemory + 1,
              "one name per reason, in number order");

}  // namespace

extern "C" KOCPU_API const char* KOCPU_CALL ResultCodeTextGet(uint32_t code) noexcept {
    for (const auto& entry : ResultCodeTexts) {
        if (entry.code == code) return entry.text;
    }
    return "unknown result code";
}

extern "C" KOCPU_API const char* KOCPU_CALL ResultCodeNameGet(uint32_t code) noexcept {
    for (const auto& entry : ResultCodeTexts) {
        if (entry.code == code) return entry.name;
    }
    return "";
}

extern "C" KOCPU_API const char* KOCPU_CALL DesignationReasonNameGet(uint32_t reason) noexcept {
    return reason < std::size(ReasonNames) ? ReasonNames[reason] : "";
}
