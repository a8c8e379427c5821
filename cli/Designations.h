// What the two designation commands share: where the designations come from,
// the string handle, and the decoding of the device type word.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "Output.h"
#include "kocpu/kocpu.h"

// The designations of the command line, or with none there one per line of
// the input (blanks around a designation and empty lines are skipped).
std::vector<std::string> DesignationsGet(const std::vector<std::string>& arguments,
                                         std::istream& input);

// A string of the module, released with its handle.
class KoText {
public:
    explicit KoText(const std::string& text) : string_(KoStringCreate(text.c_str())) {}
    KoText(const KoText&) = delete;
    KoText& operator=(const KoText&) = delete;
    ~KoText() { KoStringRelease(string_); }
    KoString& Get() { return string_; }

private:
    KoString string_;
};

// One DeviceConvert: the result, and on success the address, type word and
// number; with the points error, the count that still fits.
struct Conversion {
    uint32_t result;
    uint32_t address;
    int32_t type;
    int32_t number;
    int32_t available;
};
Conversion DesignationConvert(KoCommunicationCPU* cpu, const std::string& designation,
                              int32_t count);

// One DeviceCheckConvert: the result, and on success the normalised name,
// number, type word and radix.
struct Check {
    uint32_t result;
    std::string name;
    int32_t number;
    int32_t type;
    int32_t radix;
};
Check DesignationCheck(KoCommunicationCPU* cpu, const std::string& designation, int32_t count,
                       int32_t accessMode);

// The unit (bit or word) and the form (plain, Kd digit designation, .b bit of
// a word) of a device type word.
Cell UnitCell(int32_t type);
Cell FormCell(int32_t type);
// "ok" or the code in hex; and the result's text.
Cell ResultCell(uint32_t result);
Cell MessageCell(uint32_t result);
