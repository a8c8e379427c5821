// The names and number forms of the operand codes: which text every device,
// constant, modifier and prefix code of a device address record renders as.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// How the value of a token is written after the name.
enum class OperandNumberForm : uint8_t {
    NoName,           // the code has no entry: rendering it fails
    NameOnly,         // the name alone
    Unsigned,         // unsigned decimal
    Signed16,         // signed decimal of the value as a 16-bit two's complement number
    Signed32,         // signed decimal of the value as a 32-bit two's complement number
    Hexadecimal,      // upper-case, a 0 in front of a leading letter digit
    HexadecimalBare,  // upper-case, no leading 0 (the bit number after the point)
    RealFixed,        // the value's bits as a single-precision number, fixed notation
    RealExponent,     // the same in exponent notation
    TextApostrophe,   // a character-string constant: the value's bytes between apostrophes
    TextQuotation,    // the same between double quotes
};

struct OperandName {
    uint8_t code = 0;
    char name[3] = {};  // one or two characters, zero-padded; empty for the text constants
    OperandNumberForm form = OperandNumberForm::NoName;
    uint8_t nameLength = 0;  // the characters of name; the spread table fills it in
};

// Rows in ascending code order, every named code once; a code without a row
// (0x95, 0xFA or 0xFD, for instance) has no name and never renders. Timers
// (0xC0 to 0xC2) and counters (0xC3 to 0xC5) share one name each; the device
// address conversion tells their sub-kinds apart by code. The two
// character-string constants 0xDF and 0xEE have no name of their own, only
// their quoting.
// clang-format off
//   code  name  number form
inline constexpr OperandName OperandNameRows[] = {
    {0x90, "M",  OperandNumberForm::Unsigned},
    {0x91, "SM", OperandNumberForm::Unsigned},
    {0x92, "L",  OperandNumberForm::Unsigned},
    {0x93, "F",  OperandNumberForm::Unsigned},
    {0x94, "V",  OperandNumberForm::Unsigned},
    {0x98, "S",  OperandNumberForm::Unsigned},
    {0x99, "TR", OperandNumberForm::Unsigned},
    {0x9C, "X",  OperandNumberForm::Hexadecimal},
    {0x9D, "Y",  OperandNumberForm::Hexadecimal},
    {0x9E, "FX", OperandNumberForm::Hexadecimal},
    {0x9F, "FY", OperandNumberForm::Hexadecimal},
    {0xA0, "B",  OperandNumberForm::Hexadecimal},
    {0xA1, "SB", OperandNumberForm::Hexadecimal},
    {0xA2, "DX", OperandNumberForm::Hexadecimal},
    {0xA3, "DY", OperandNumberForm::Hexadecimal},
    {0xA8, "D",  OperandNumberForm::Unsigned},
    {0xA9, "SD", OperandNumberForm::Unsigned},
    {0xAA, "FD", OperandNumberForm::Unsigned},
    {0xAB, "G",  OperandNumberForm::Unsigned},
    {0xAC, "SG", OperandNumberForm::Unsigned},
    {0xAD, "VD", OperandNumberForm::Unsigned},
    {0xAE, "A",  OperandNumberForm::Unsigned},
    {0xAF, "R",  OperandNumberForm::Unsigned},
    {0xB0, "ZR", OperandNumberForm::Unsigned},
    {0xB4, "W",  OperandNumberForm::Hexadecimal},
    {0xB5, "SW", OperandNumberForm::Hexadecimal},
    {0xBF, "Q",  OperandNumberForm::Hexadecimal},
    {0xC0, "T",  OperandNumberForm::Unsigned},
    {0xC1, "T",  OperandNumberForm::Unsigned},
    {0xC2, "T",  OperandNumberForm::Unsigned},
    {0xC3, "C",  OperandNumberForm::Unsigned},
    {0xC4, "C",  OperandNumberForm::Unsigned},
    {0xC5, "C",  OperandNumberForm::Unsigned},
    {0xC6, "ST", OperandNumberForm::Unsigned},
    {0xC7, "ST", OperandNumberForm::Unsigned},
    {0xC8, "ST", OperandNumberForm::Unsigned},
    {0xCC, "Z",  OperandNumberForm::Unsigned},
    {0xCF, "SZ", OperandNumberForm::Unsigned},
    {0xD0, "P",  OperandNumberForm::Unsigned},
    {0xD1, "I",  OperandNumberForm::Unsigned},
    {0xD2, "N",  OperandNumberForm::Unsigned},
    {0xD8, "U",  OperandNumberForm::Hexadecimal},
    {0xD9, "J",  OperandNumberForm::Unsigned},
    {0xDC, "BL", OperandNumberForm::Unsigned},
    {0xDF, "",   OperandNumberForm::TextApostrophe},
    {0xE7, "?",  OperandNumberForm::NameOnly},
    {0xE8, "K",  OperandNumberForm::Signed16},
    {0xE9, "K",  OperandNumberForm::Signed32},
    {0xEA, "H",  OperandNumberForm::Hexadecimal},
    {0xEB, "H",  OperandNumberForm::Hexadecimal},
    {0xEC, "E",  OperandNumberForm::RealFixed},
    {0xED, "E",  OperandNumberForm::RealExponent},
    {0xEE, "",   OperandNumberForm::TextQuotation},
    {0xF0, "Z",  OperandNumberForm::Unsigned},                // index modifier
    {0xF1, "K",  OperandNumberForm::Unsigned},                // digit count
    {0xF2, ".",  OperandNumberForm::HexadecimalBare},         // bit number
    {0xF3, "@",  OperandNumberForm::NameOnly},                // @ mark
    {0xF8, "U",  OperandNumberForm::Hexadecimal},             // extension prefixes
    {0xF9, "J",  OperandNumberForm::Unsigned},
    {0xFC, "BL", OperandNumberForm::Unsigned},
};
// clang-format on

// The rows spread over all 256 codes, so that finding a code's entry is one
// index with no search and no range check, each with the length of its name.
inline constexpr std::array<OperandName, 256> OperandNameTable = [] {
    std::array<OperandName, 256> table{};
    for (const OperandName& row : OperandNameRows) {
        table[row.code] = row;
        table[row.code].nameLength = static_cast<uint8_t>(std::string_view(row.name).size());
    }
    return table;
}();

constexpr bool OperandNameRowsOrdered() {
    for (size_t i = 1; i < std::size(OperandNameRows); ++i) {
        if (OperandNameRows[i - 1].code >= OperandNameRows[i].code) return false;
    }
    return true;
}
static_assert(OperandNameRowsOrdered(), "one row per code, in ascending order");
static_assert(OperandNameRows[0].code == 0x90 && std::size(OperandNameRows) == 60 &&
                  OperandNameRows[std::size(OperandNameRows) - 1].code == 0xFC,
              "named codes run from 0x90 to 0xFC");
static_assert(OperandNameTable[0x95].form == OperandNumberForm::NoName &&
                  OperandNameTable[0xFD].form == OperandNumberForm::NoName,
              "codes without a row have no name");
static_assert(OperandNameTable[0x90].nameLength == 1 && OperandNameTable[0x91].nameLength == 2 &&
                  OperandNameTable[0xDF].nameLength == 0,
              "a name of one or two characters, none for the text constants");
