// What every command shares: the global options, the profile in force and the
// CPU object set up from it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "Output.h"
#include "Profile.h"
#include "SettingsBuild.h"

// A command line the tool cannot act on; exit status 2 like a profile error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Session {
    std::string familyName = "wren";
    bool familyGiven = false;
    std::string profilePath;
    bool json = false;
    bool csv = false;
    bool quiet = false;          // no summary line on standard error
    std::string outputPath;      // -o: results to this file; empty or - standard output
    std::string color = "auto";  // auto: colour when standard output is a terminal
    // The chosen command, run after the whole command line has been read; it
    // returns the exit status.
    std::function<int()> action;

    OutputFormat FormatGet() const;
    // Colour on: --color always, or auto on a terminal without NO_COLOR.
    bool ColourGet() const;
    Profile ProfileGet() const;
    CpuPtr CpuGet() const;
};

// The members every JSON document starts with: the family and the profile.
Json DocumentHeadMake(const Profile& profile);

// Decimal or 0x hexadecimal text, at most limit; what names the value in the
// message of the UsageError thrown otherwise.
uint32_t NumberParse(const std::string& text, const std::string& what, uint32_t limit);
