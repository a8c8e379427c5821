// What a caller asks of one designation reading besides the record's own
// fields, and how a reading that stops names its reason and the bytes at
// fault. The hot paths ask for little: DeviceConvert wants the address but no
// name, DeviceCheckConvert the name but no address, and neither a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "device/DesignationFault.h"
#include "kocpu/kocpu.h"
#include "text/RadixConvert.h"

struct DesignationRequest {
    bool addressWanted = false;         // compute the byte address
    bool nameWanted = true;             // store the normalised name in the record
    DesignationFault* fault = nullptr;  // the reason and facts, for a diagnosis
};

// count -1 in a record: no count to check.
constexpr int32_t NoCount = -1;

// Ends a reading with result, naming the reason and the bytes [position,
// position + length) of the designation when the caller keeps a fault.
inline uint32_t DesignationFail(DesignationFault* fault, uint32_t result, uint32_t reason,
                                size_t position, size_t length) {
    if (fault != nullptr) {
        fault->result = result;
        fault->reason = reason;
        fault->position = static_cast<int32_t>(position);
        fault->length = static_cast<int32_t>(length);
    }
    return result;
}

// A reading that stops on no particular byte (a count past the end).
inline uint32_t DesignationFail(DesignationFault* fault, uint32_t result, uint32_t reason) {
    if (fault != nullptr) {
        fault->result = result;
        fault->reason = reason;
        fault->position = -1;
        fault->length = 0;
    }
    return result;
}

// The byte offset of a view into the designation.
inline size_t OffsetGet(std::string_view designation, const char* at) {
    return static_cast<size_t>(at - designation.data());
}

constexpr bool AlphanumericIs(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A designation holds letters, digits, the full stop of a bit number and the
// backslash of a block head; any other byte is wrong whatever it stands for.
constexpr bool DesignationCharacterIs(char c) { return AlphanumericIs(c) || c == '.' || c == '\\'; }

// A number text that RadixTextConvert refused: the empty text has no number,
// otherwise the first byte that is no digit of the radix is at fault.
inline uint32_t NumberFail(DesignationFault* fault, uint32_t result, std::string_view designation,
                           std::string_view numberText, uint32_t radix, size_t nameStart,
                           size_t nameLength) {
    if (fault == nullptr) return result;
    if (numberText.empty()) {
        return DesignationFail(fault, result, ReasonNumberMissing, nameStart, nameLength);
    }
    size_t i = 0;
    while (i < numberText.size() && DigitValueGet(numberText[i]) < radix) ++i;
    if (i == numberText.size()) i = 0;  // every digit valid: the reading refused it as a whole
    const char c = numberText[i];
    return DesignationFail(fault, result,
                           DesignationCharacterIs(c) ? ReasonDigitRadix : ReasonTextInvalid,
                           OffsetGet(designation, numberText.data() + i), 1);
}

// No device begins the text at name: lower case when the upper-cased letters
// name one (find answers the name length of the device it finds, 0 if none).
template <typename Find>
uint32_t NameFail(DesignationFault* fault, uint32_t result, std::string_view designation,
                  std::string_view name, Find find) {
    if (fault == nullptr) return result;
    const size_t start = OffsetGet(designation, name.data());
    if (name.empty()) return DesignationFail(fault, result, ReasonDeviceUnknown, start, 0);
    char upper[2] = {name[0], name.size() >= 2 ? name[1] : '\0'};
    bool lower = false;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
            lower = true;
        }
    }
    if (lower) {
        const size_t found = find(std::string_view(upper, name.size() >= 2 ? 2 : 1));
        if (found != 0) return DesignationFail(fault, result, ReasonLowerCase, start, found);
    }
    if (!DesignationCharacterIs(name[0])) {
        return DesignationFail(fault, result, ReasonTextInvalid, start, 1);
    }
    // The first letter alone names a device (XG0, SB0): the byte behind it is
    // no digit of that device's number.
    if (name.size() >= 2 && find(name.substr(0, 1)) != 0) {
        return DesignationFail(
            fault, result, DesignationCharacterIs(name[1]) ? ReasonDigitRadix : ReasonTextInvalid,
            start + 1, 1);
    }
    const size_t letters =
        name.size() >= 2 && AlphanumericIs(name[1]) && !(name[1] >= '0' && name[1] <= '9') ? 2 : 1;
    return DesignationFail(fault, result, ReasonDeviceUnknown, start, letters);
}
