// Digit text to a 32-bit number: the one place the module reads numbers from
// text, for the exported RadixConvert and for the designation parsers.
#pragma once

#include <cstdint>
#include <string_view>

#include "kocpu/kocpu.h"

// The value of every byte as strtol reads a digit: 0-9, then A-Z and a-z as
// 10 to 35; 36 for every other byte, which no radix accepts. So a byte is a
// digit of radix r exactly when its value is below r.
struct DigitValueTable {
    uint8_t values[256];
};

inline constexpr DigitValueTable DigitValues = [] {
    DigitValueTable table{};
    for (auto& value : table.values) value = 36;
    for (int c = '0'; c <= '9'; ++c) table.values[c] = static_cast<uint8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c) table.values[c] = static_cast<uint8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'z'; ++c) table.values[c] = static_cast<uint8_t>(c - 'a' + 10);
    return table;
}();

constexpr uint32_t DigitValueGet(char c) { return DigitValues.values[static_cast<uint8_t>(c)]; }

// Values saturate here instead of wrapping.
constexpr uint32_t RadixValueLimit = 0x7FFFFFFF;

// Seven digits of radix 16 or below stay below 16^7 = 2^28, under the limit,
// so a number text this short is read without the saturation test.
constexpr size_t UnsaturatedDigitsLast = 7;
static_assert(uint64_t{1} << (4 * UnsaturatedDigitsLast) <= RadixValueLimit);

// The one digit reader of the module: the digits of radix (at most 36) from
// text[at] on, as far as they go; at is left on the first other byte. The
// value saturates at limit (at most RadixValueLimit) instead of wrapping. A
// rest of the text too short to reach the limit skips the saturation test.
constexpr uint64_t DigitsConsume(std::string_view text, size_t& at, uint32_t radix,
                                 uint64_t limit = RadixValueLimit) noexcept {
    uint64_t value = 0;
    if (limit == RadixValueLimit && radix <= 16 && text.size() - at <= UnsaturatedDigitsLast) {
        for (; at < text.size(); ++at) {
            const uint32_t digitValue = DigitValueGet(text[at]);
            if (digitValue >= radix) break;
            value = value * radix + digitValue;
        }
        return value;
    }
    for (; at < text.size(); ++at) {
        const uint32_t digitValue = DigitValueGet(text[at]);
        if (digitValue >= radix) break;
        value = value * radix + digitValue;
        if (value > limit) value = limit;
    }
    return value;
}

static_assert([] {
    size_t at = 1;
    return DigitsConsume("X1fG", at, 16) == 0x1F && at == 3;
}());
static_assert([] {
    size_t at = 0;
    return DigitsConsume("99999999999999999999", at, 10) == RadixValueLimit && at == 20;
}());

// Radixes other than 10 and 16: the hexadecimal class is checked first, then
// the value is read as strtol reads it in that radix.
uint32_t RadixTextConvertOther(std::string_view text, int32_t radix, int32_t* destination) noexcept;

// 0 and *destination set; ResultDeviceNameError for an empty text or a first
// character outside the radix's class (radix 10: 0-9; any other: 0-9 A-F a-f);
// ResultDeviceNumberError for a later character outside it. The value is read
// as strtol reads it in that radix and clamped at 2147483647.
//
// Radix 10 and 16, the parsers' radixes, take one pass here: their class is
// exactly their digits, so checking and reading are the same loop.
inline uint32_t RadixTextConvert(std::string_view text, int32_t radix,
                                 int32_t* destination) noexcept {
    if (radix != 10 && radix != 16) return RadixTextConvertOther(text, radix, destination);
    size_t at = 0;
    const uint64_t value = DigitsConsume(text, at, static_cast<uint32_t>(radix));
    if (at == 0) return ResultDeviceNameError;
    if (at != text.size()) return ResultDeviceNumberError;
    *destination = static_cast<int32_t>(value);
    return 0;
}
