// Digit text to a 32-bit number: the one place the module reads numbers from
// text, for the exported RadixConvert and for the designation parsers.
#pragma once

#include <cstdint>
#include <string_view>

// 0 and *destination set; ResultDeviceNameError for an empty text or a first
// character outside the radix's class (radix 10: 0-9; any other: 0-9 A-F a-f);
// ResultDeviceNumberError for a later character outside it. The value is read
// as strtol reads it in that radix and clamped at 2147483647.
uint32_t RadixTextConvert(std::string_view text, int32_t radix, int32_t* destination) noexcept;
