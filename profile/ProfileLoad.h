// Reading a profile from TOML text: every key checked against the key table.
#pragma once

#include <string>
#include <string_view>

#include "Profile.h"

// Throws ProfileError with "SOURCE:LINE: key 'section.name': what is wrong",
// its control bytes written as \xNN. A text larger or more deeply nested than
// a profile can be is refused before it is parsed (ProfileLimits).
Profile ProfileParse(std::string_view text, const std::string& source);
Profile ProfileFileLoad(const std::string& path);
Profile ProfileDefaultGet(const Family& family);

// What a profile may be: a real one is a few kilobytes of two-part keys and
// flat arrays of block numbers. The TOML parser descends once for every part
// of a dotted key and every array or inline table in another, so these keep
// its stack small enough for any thread that loads a profile.
struct ProfileLimits {
    static constexpr size_t Bytes = 1024 * 1024;
    static constexpr size_t KeyParts = 8;  // a.b.c is three parts
    static constexpr size_t Nesting = 8;   // [[1]] is two deep
};

// The text with every byte below 0x20 and 0x7F written as \xNN (capital
// hex digits), for a message that a terminal shows.
std::string ControlBytesEscaped(std::string_view text);
