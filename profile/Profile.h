// A settings profile: the family and a value for every key of the key table
// that the profile gives, as read from a TOML file or a built-in default.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Families.h"
#include "ProfileKeys.h"

struct ProfileValue {
    bool given = false;
    uint32_t number = 0;           // Integer and Flag keys
    std::vector<uint32_t> blocks;  // BlockList keys
};

struct Profile {
    const Family* family = nullptr;
    std::string source;                // the file name, or "built-in default"
    std::vector<ProfileValue> values;  // by index into the key table
};

// A profile that cannot be used; the message names the file, line and key.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value in force for a key: the profile's, else its fallback key's, else
// the key's absent value.
uint32_t ProfileNumberGet(const Profile& profile, size_t keyIndex);

// Whether the profile's family has the key at all.
bool ProfileKeyApplies(const Profile& profile, const ProfileKey& key);

// The value in force for a key in its kind's shape: an Integer key's number,
// a Flag key's truth, a BlockList key's block numbers (the profile's own).
using SettingValue = std::variant<uint32_t, bool, std::span<const uint32_t>>;
SettingValue ProfileSettingGet(const Profile& profile, size_t keyIndex);
