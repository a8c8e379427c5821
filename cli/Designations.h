// What the designation commands share: the string handle, one conversion, one
// check, the diagnosis of a refusal, and the decoding of the device type word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Output.h"
#include "TypeWordText.h"
#include "kocpu/kocpu.h"

// A string of the module, released with its handle. A NUL byte cannot cross
// the C string interface; it goes in as DEL, a byte that no designation holds
// either, so the text is refused at the same place instead of being cut short
// there and read as a shorter designation.
class KoText {
public:
    explicit KoText(std::string_view text);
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
Conversion DesignationConvert(KoCommunicationCPU* cpu, std::string_view designation, int32_t count);
// The same for a string already made, so that a refusal's diagnosis reads the
// same string.
Conversion DesignationConvert(KoCommunicationCPU* cpu, KoText& text, int32_t count);

// One DeviceCheckConvert: the result, and on success the normalised name,
// number, type word and radix.
struct Check {
    uint32_t result;
    std::string name;
    int32_t number;
    int32_t type;
    int32_t radix;
};
Check DesignationCheck(KoCommunicationCPU* cpu, std::string_view designation, int32_t count,
                       int32_t accessMode);
// The same for a string already made, so that a refusal's diagnosis reads the
// same string.
Check DesignationCheck(KoCommunicationCPU* cpu, KoText& text, int32_t count, int32_t accessMode);

// Why a designation was refused. Where the module could not say (made false),
// the message is the result code's text and there is no reason or span.
struct Diagnosis {
    bool made = false;
    uint32_t reason = 0;
    int32_t position = -1;
    int32_t length = 0;
    std::string message;
    std::string suggestion;
};
// result is what the conversion answered; the diagnosis counts only when it
// agrees.
void DesignationDiagnose(KoCommunicationCPU* cpu, std::string_view designation, int32_t count,
                         int32_t accessMode, uint32_t result, Diagnosis& diagnosis);
// text is the module's string of designation.
void DesignationDiagnose(KoCommunicationCPU* cpu, KoText& text, std::string_view designation,
                         int32_t count, int32_t accessMode, uint32_t result, Diagnosis& diagnosis);

// The unit of a device type word as a cell.
Cell UnitCell(int32_t type);
// "ok" or the code in hex; and the result's text.
Cell ResultCell(uint32_t result);
Cell MessageCell(uint32_t result);
