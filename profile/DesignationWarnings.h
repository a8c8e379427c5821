// Warnings on designations the module accepts but reads otherwise than a
// person may have meant: a device name with no number (D is D0, a cell cut
// short in an export), a digit prefix that a bit suffix drops (K4D100.1 is
// bit 1 of D100), and a block written in a form that is read as another
// (ER01\R100 is block 1, Robin's EM\EM5 block 0). The facts come from the
// module's own reading (DeviceCheckConvert) held against the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kocpu/kocpu.h"

// What DeviceCheckConvert read an accepted designation as.
struct DesignationReading {
    std::string_view name;  // deviceName: ER1\R, D, EM (Robin keeps no block head)
    int32_t number = 0;
    int32_t type = 0;  // the device type word: the form and bit number are read from it
};

// Whether an accepted designation may draw a warning at all, from its text
// and the number and type word the module read (DeviceConvert gives them as
// DeviceCheckConvert does): a digit prefix a bit suffix drops, the number 0
// with one character left once a prefix and a suffix are off, or a backslash.
// The common designation (D100, K4M0, X1F) is none of these, so a batch asks
// the module nothing more for it; inline, for it is asked of every item.
inline bool DesignationWarningPossible(std::string_view text, int32_t number, int32_t type) {
    const int32_t form = (type >> 16) & 0xF;  // 1 digit prefix, 2 bit suffix
    // No device name begins with K: a K in front is a digit prefix.
    const bool prefixed = text.size() >= 2 && text[0] == 'K';
    if (form == 2 && prefixed) return true;
    if (number == 0) {
        const size_t start = form == 1 && prefixed ? 2 : 0;
        if (form == 2 ? text.size() >= 2 && text[1] == '.' : text.size() - start == 1) {
            return true;
        }
    }
    // A block head has at least two characters (ER1, EM) before its backslash
    // and a device name and a digit behind it.
    for (size_t i = 2; i + 2 < text.size(); ++i) {
        if (text[i] == '\\') return true;
    }
    return false;
}

// The warnings of an accepted designation, each ending in what the module
// read it as ("no number after D: read as D0"), appended to out with "; "
// before each but the first text of out. Returns how many were appended.
int DesignationWarningsAppend(std::string_view text, const DesignationReading& reading,
                              std::string& out);

// The same for a designation the module accepted on cpu, its reading asked
// of DeviceCheckConvert (no count, no word alignment rule); worth the call
// only where DesignationWarningPossible. A text holding a NUL byte draws
// none: the C string interface cannot carry it.
int DesignationWarningsFind(KoCommunicationCPU* cpu, std::string_view text, std::string& out);
