// Reading a profile from TOML text: every key checked against the key table.
#pragma once

#include <string>
#include <string_view>

#include "Profile.h"

// Throws ProfileError with "SOURCE:LINE: key 'section.name': what is wrong".
Profile ProfileParse(std::string_view text, const std::string& source);
Profile ProfileFileLoad(const std::string& path);
Profile ProfileDefaultGet(const Family& family);
