// Decoding the device type word: bits 0 to 7 the unit, bits 16 to 19 the
// form, bits 8 to 15 its digit count or bit number.
#include "TypeWordText.h"

#include <fmt/format.h>

namespace {

// unit  text
struct UnitName {
    int32_t unit;
    std::string_view text;
};
constexpr UnitName UnitNames[] = {
    {1, "bit"}, {2, "word"}, {5, "bit"},  // X of the Wren family
};

}  // namespace

std::string_view UnitText(int32_t type, std::string& scratch) {
    for (const auto& name : UnitNames) {
        if (name.unit == (type & 0xFF)) return name.text;
    }
    scratch = fmt::format("unit {}", type & 0xFF);
    return scratch;
}

std::string_view FormText(int32_t type, std::string& scratch) {
    const int32_t value = (type >> 8) & 0xFF;
    const int32_t form = (type >> 16) & 0xF;
    if (form == 0) return "plain";
    constexpr std::string_view HexDigits = "0123456789ABCDEF";
    scratch.clear();
    if (form == 1) {
        scratch += 'K';
        if (value >= 100) scratch += static_cast<char>('0' + value / 100);
        if (value >= 10) scratch += static_cast<char>('0' + value / 10 % 10);
        scratch += static_cast<char>('0' + value % 10);
    } else if (form == 2) {
        scratch += '.';
        if (value >= 16) scratch += HexDigits[value >> 4];
        scratch += HexDigits[value & 0xF];
    } else {
        scratch += "form ";
        if (form >= 10) scratch += '1';
        scratch += static_cast<char>('0' + form % 10);
    }
    return scratch;
}
