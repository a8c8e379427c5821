// Decoding the device type word: bits 0 to 7 the unit, bits 16 to 19 the
// form, bits 8 to 15 its digit count or bit number.
#include "TypeWordText.h"

#include <fmt/format.h>

#include "kocpu/kocpu.h"

namespace {

// unit  text
struct UnitName {
    uint32_t unit;
    std::string_view text;
};
constexpr UnitName UnitNames[] = {
    {KOCPU_UNIT_BIT, "bit"},
    {KOCPU_UNIT_WORD, "word"},
    {KOCPU_UNIT_WREN_X, "bit"},
};

}  // namespace

std::string_view UnitText(int32_t type, std::string& scratch) {
    for (const auto& name : UnitNames) {
        if (name.unit == KOCPU_TYPE_UNIT(type)) return name.text;
    }
    scratch = fmt::format("unit {}", KOCPU_TYPE_UNIT(type));
    return scratch;
}

std::string_view FormText(int32_t type, std::string& scratch) {
    const uint32_t value = KOCPU_TYPE_VALUE(type);
    const uint32_t form = KOCPU_TYPE_FORM(type);
    if (form == KOCPU_FORM_PLAIN) return "plain";
    constexpr std::string_view HexDigits = "0123456789ABCDEF";
    scratch.clear();
    if (form == KOCPU_FORM_DIGITS) {
        scratch += 'K';
        if (value >= 100) scratch += static_cast<char>('0' + value / 100);
        if (value >= 10) scratch += static_cast<char>('0' + value / 10 % 10);
        scratch += static_cast<char>('0' + value % 10);
    } else if (form == KOCPU_FORM_WORD_BIT) {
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
