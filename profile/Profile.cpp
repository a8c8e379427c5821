// The value in force for a profile key, and whether the family has it.
#include "Profile.h"

// Resolves a key index to the profile's own number, else recursively to its fallback key's, else
// to absentValue. ProfileSettingGet shapes that number by kind, but takes block lists straight
// from the profile, with no fallback.
uint32_t ProfileNumberGet(const Profile& profile, size_t keyIndex) {
    const ProfileKey& key = ProfileKeysGet()[keyIndex];
    if (profile.values[keyIndex].given) return profile.values[keyIndex].number;
    if (!key.fallback.empty()) {
        const auto dot = key.fallback.find('.');
        const int fallback =
            ProfileKeyFind(key.fallback.substr(0, dot), key.fallback.substr(dot + 1));
        if (fallback >= 0) return ProfileNumberGet(profile, static_cast<size_t>(fallback));
    }
    return key.absentValue;
}

bool ProfileKeyApplies(const Profile& profile, const ProfileKey& key) {
    return (key.families & profile.family->bit) != 0;
}

SettingValue ProfileSettingGet(const Profile& profile, size_t keyIndex) {
    switch (ProfileKeysGet()[keyIndex].kind) {
        case KeyKind::Flag:
            return ProfileNumberGet(profile, keyIndex) != 0;
        case KeyKind::BlockList:
            // The span views the profile's own vector, so the profile must outlive it unchanged; a
            // list not given is empty.
            return std::span<const uint32_t>(profile.values[keyIndex].blocks);
        case KeyKind::Integer:
            break;
    }
    return ProfileNumberGet(profile, keyIndex);
}
