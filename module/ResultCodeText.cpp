// Short English texts for the result codes, for hosts that log them.
#include <cstdint>

#include "kocpu/kocpu.h"

namespace {

struct ResultCodeText {
    uint32_t code;
    const char* text;
};

// code                     text
constexpr ResultCodeText ResultCodeTexts[] = {
    {ResultSuccess, "success"},
    {ResultNotSupported, "operation not supported by this CPU model"},
    {ResultDeviceNameError, "device name not valid for this CPU model"},
    {ResultDeviceNumberError, "device number not valid"},
    {ResultDevicePointsError, "points run past the end of the device range"},
    {ResultBlockNumberError, "extended file register block number not valid or not present"},
    {ResultWriteProtected, "address range is write protected"},
    {ResultBlockAddressError, "no extended file register block starts at this address"},
    {ResultAreaNotAvailable, "memory area not available on this CPU"},
};

}  // namespace

extern "C" KOCPU_API const char* KOCPU_CALL ResultCodeTextGet(uint32_t code) noexcept {
    for (const auto& entry : ResultCodeTexts) {
        if (entry.code == code) return entry.text;
    }
    return "unknown result code";
}
