// The value in force for a profile key.
#include "Profile.h"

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
