// Radix conversion for the radixes the parsers never use. The character check
// and the value reading are separate steps on purpose: every radix but 10
// checks hexadecimal digits, while the value is read in the radix itself, so
// "19" in radix 8 passes the check and reads as 1.
#include "text/RadixConvert.h"

namespace {

constexpr bool HexDigitIs(char c) { return DigitValueGet(c) < 16; }

// strtol on text that holds hexadecimal digits only: it stops at the first
// character that is not a digit of the radix and saturates at the limit
// instead of wrapping.
uint32_t DigitsRead(std::string_view text, int32_t radix) noexcept {
    uint32_t base = static_cast<uint32_t>(radix);
    if (radix == 0) base = text.front() == '0' ? 8 : 10;  // no "0x" can pass the check
    if (radix < 0 || base < 2 || base > 36) return 0;
    size_t at = 0;
    return static_cast<uint32_t>(DigitsConsume(text, at, base));
}

}  // namespace

uint32_t RadixTextConvertOther(std::string_view text, int32_t radix,
                               int32_t* destination) noexcept {
    if (text.empty()) return ResultDeviceNameError;
    if (!HexDigitIs(text.front())) return ResultDeviceNameError;
    for (char c : text.substr(1)) {
        if (!HexDigitIs(c)) return ResultDeviceNumberError;
    }
    *destination = static_cast<int32_t>(DigitsRead(text, radix));
    return 0;
}
