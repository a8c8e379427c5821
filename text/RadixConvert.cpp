// Radix conversion. The character check and the value reading are separate
// steps on purpose: radix 10 checks decimal digits and every other radix checks
// hexadecimal ones, while the value is read in the radix itself, so "19" in
// radix 8 passes the check and reads as 1.
#include "text/RadixConvert.h"

#include "kocpu/kocpu.h"

namespace {

constexpr bool DecimalDigitIs(char c) { return c >= '0' && c <= '9'; }

constexpr bool HexDigitIs(char c) {
    return DecimalDigitIs(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value of an alphanumeric digit as strtol sees it (A = 10 ... Z = 35), or
// 36 for any other character, which no radix accepts.
constexpr uint32_t DigitValueGet(char c) {
    if (DecimalDigitIs(c)) return static_cast<uint32_t>(c - '0');
    if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 10);
    return 36;
}

constexpr uint32_t ValueLimit = 0x7FFFFFFF;

// strtol on text that holds digits only: it stops at the first character that
// is not a digit of the radix and saturates at the limit instead of wrapping.
uint32_t DigitsRead(std::string_view text, int32_t radix) noexcept {
    uint32_t base = static_cast<uint32_t>(radix);
    if (radix == 0) base = text.front() == '0' ? 8 : 10;  // no "0x" can pass the check
    if (radix < 0 || base < 2 || base > 36) return 0;
    uint64_t value = 0;
    for (char c : text) {
        uint32_t digit = DigitValueGet(c);
        if (digit >= base) break;
        value = value * base + digit;
        if (value > ValueLimit) return ValueLimit;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

uint32_t RadixTextConvert(std::string_view text, int32_t radix, int32_t* destination) noexcept {
    if (text.empty()) return ResultDeviceNameError;
    bool (*inClass)(char) = radix == 10 ? +[](char c) { return DecimalDigitIs(c); }
                                        : +[](char c) { return HexDigitIs(c); };
    if (!inClass(text.front())) return ResultDeviceNameError;
    for (char c : text.substr(1)) {
        if (!inClass(c)) return ResultDeviceNumberError;
    }
    *destination = static_cast<int32_t>(DigitsRead(text, radix));
    return 0;
}
