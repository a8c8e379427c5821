// Profile choice and number parsing for the commands.
#include "Session.h"

#include <fmt/format.h>

#include <cstdlib>

#include "Platform.h"
#include "ProfileLoad.h"

// Answers the commands' shared questions from the global options: output format, colour, profile
// in force and CPU object, plus number parsing. The getters compute their answer afresh at each
// call and store nothing, so a command should fetch the profile once and pass it on. Where both
// json and csv are set, json wins.
OutputFormat Session::FormatGet() const {
    if (json) return OutputFormat::JsonText;
    if (csv) return OutputFormat::Csv;
    return OutputFormat::Table;
}

bool Session::ColourGet() const {
    if (color == "always") return true;
    if (color == "never" || json || csv) return false;
    const char* noColour = std::getenv("NO_COLOR");
    return (noColour == nullptr || *noColour == '\0') && StandardOutputColours();
}

Profile Session::ProfileGet() const {
    if (profilePath.empty()) {
        const Family* family = FamilyFind(familyName);
        if (family == nullptr) {
            throw UsageError(fmt::format("--family: unknown family '{}' (one of {})", familyName,
                                         FamilyNamesText()));
        }
        return ProfileDefaultGet(*family);
    }
    Profile profile = ProfileFileLoad(profilePath);
    // familyName has a default, so only a family that was really given can disagree with the file.
    if (familyGiven && profile.family->name != familyName) {
        throw UsageError(fmt::format("--family {} disagrees with the profile {}, which names {}",
                                     familyName, profilePath, profile.family->name));
    }
    return profile;
}

CpuPtr Session::CpuGet() const { return CpuCreate(ProfileGet()); }

Json DocumentHeadMake(const Profile& profile) {
    return {{"family", profile.family->name}, {"profile", profile.source}};
}

uint32_t NumberParse(const std::string& text, const std::string& what, uint32_t limit) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const std::string accepted = hex ? "0123456789abcdefABCDEF" : "0123456789";
    uint64_t value = 0;
    // Ten digits at most keep the sum within 64 bits: even ten hex digits stay below 2^40. Leading
    // zeros count towards the ten.
    bool valid = !digits.empty() && digits.size() <= 10;
    for (char c : digits) {
        const auto digit = accepted.find(c);
        if (digit == std::string::npos) {
            valid = false;
            break;
        }
        // Capitals stand after the small letters in accepted, hence the 6: F is found at 21 and
        // counts 15, so 0x7F gives 7 * 16 + 15 = 127.
        value = value * (hex ? 16 : 10) + (digit < 16 ? digit : digit - 6);
    }
    if (!valid || value > limit) {
        throw UsageError(fmt::format("{}: '{}' is not a number from 0 to {:#x} (decimal or 0x hex)",
                                     what, text, limit));
    }
    return static_cast<uint32_t>(value);
}
