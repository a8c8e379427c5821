// A profile written back as TOML: --show prints the settings in force,
// --template the same with a comment on every key, as a starting file.
#pragma once

#include <string>

#include "Output.h"
#include "Profile.h"

enum class ProfileTextStyle { Values, Commented };

std::string ProfileTextMake(const Profile& profile, ProfileTextStyle style);
Json ProfileJsonMake(const Profile& profile);
