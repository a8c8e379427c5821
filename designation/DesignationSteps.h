// Where a designation reading's faults go and the helpers its steps share: a
// step that fails names its reason and the bytes at fault to the reading's
// fault sink. The host paths' sink records nothing, so the reading compiled
// for them pays nothing for the wording; the diagnosis's sink keeps the
// reason, the span and the facts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designation/DesignationFault.h"
#include "kocpu/kocpu.h"
#include "text/RadixConvert.h"

// count -1 in a record: no count to check.
constexpr int32_t NoCount = -1;

// Where a reading's faults go, the reader's second template parameter. The
// host paths keep none: a failing step is its result code, and the reading
// ends there.
struct FaultsIgnored {
    static constexpr bool Kept = false;
    static constexpr bool Failed() { return false; }
    static constexpr bool Ends() { return true; }
    static constexpr uint32_t Result() { return 0; }
    static constexpr uint32_t Fail(uint32_t result, uint32_t, size_t, size_t) { return result; }
    static constexpr uint32_t Fail(uint32_t result, uint32_t) { return result; }
    static constexpr void RecordNumber(int32_t) {}
    static constexpr void LetterDevice(int32_t) {}
    static constexpr void Number(int64_t) {}
    static constexpr void PointCount(int64_t) {}
    static constexpr void DigitCount(int32_t) {}
    static constexpr void BitNumber(int32_t) {}
    static constexpr void BlockNumber(int32_t) {}
    static constexpr void Available(int32_t) {}
};

// The explaining path keeps the reason, the bytes at fault and the facts.
// Its result code is the first fault's, as on the host paths, but the reason
// and span are those of the leftmost fault with that code: the Wren family
// reads the bit suffix behind the full stop before the name in front of it,
// so a reading that has failed goes on through the steps it can still take,
// and a later fault with the same code that lies further left takes the
// reason and the span. The facts are those read by the time of the fault
// that is kept.
class FaultsKept {
public:
    static constexpr bool Kept = true;
    explicit FaultsKept(DesignationFault& answer) : answer_(answer) {}

    bool Failed() const { return failed_; }
    static constexpr bool Ends() { return false; }
    uint32_t Result() const { return answer_.result; }
    uint32_t Fail(uint32_t result, uint32_t reason, size_t position, size_t length) {
        return Take(result, reason, static_cast<int32_t>(position), static_cast<int32_t>(length));
    }
    // A fault on no particular byte (a count past the end).
    uint32_t Fail(uint32_t result, uint32_t reason) { return Take(result, reason, -1, 0); }

    void RecordNumber(int32_t value) { live_.recordNumber = value; }
    // The device the first letter of a name alone names, for a fault kept
    // on the digit behind it.
    void LetterDevice(int32_t value) {
        if (taken_ && answer_.reason == ReasonDigitRadix) answer_.recordNumber = value;
    }
    void Number(int64_t value) { live_.number = value; }
    void PointCount(int64_t value) { live_.pointCount = value; }
    void DigitCount(int32_t value) { live_.digitCount = value; }
    void BitNumber(int32_t value) { live_.bitNumber = value; }
    void BlockNumber(int32_t value) { live_.blockNumber = value; }
    void Available(int32_t value) { live_.available = value; }

private:
    uint32_t Take(uint32_t result, uint32_t reason, int32_t position, int32_t length) {
        taken_ = !failed_ || (result == answer_.result && position >= 0 && answer_.position >= 0 &&
                              position < answer_.position);
        if (taken_) {
            answer_ = live_;
            answer_.result = result;
            answer_.reason = reason;
            answer_.position = position;
            answer_.length = length;
        }
        failed_ = true;
        return answer_.result;
    }

    DesignationFault& answer_;
    DesignationFault live_;
    bool failed_ = false;
    bool taken_ = false;
};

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
template <typename Faults>
uint32_t NumberFail(Faults& faults, uint32_t result, std::string_view designation,
                    std::string_view numberText, uint32_t radix, size_t nameStart,
                    size_t nameLength) {
    if constexpr (!Faults::Kept) return result;
    if (numberText.empty()) {
        return faults.Fail(result, ReasonNumberMissing, nameStart, nameLength);
    }
    size_t i = 0;
    while (i < numberText.size() && DigitValueGet(numberText[i]) < radix) ++i;
    if (i == numberText.size()) i = 0;  // every digit valid: the reading refused it as a whole
    const char c = numberText[i];
    return faults.Fail(result, DesignationCharacterIs(c) ? ReasonDigitRadix : ReasonTextInvalid,
                       OffsetGet(designation, numberText.data() + i), 1);
}

// No device begins the text at name: lower case when the upper-cased letters
// name one (find answers the name length of the device it finds, 0 if none).
template <typename Faults, typename Find>
uint32_t NameFail(Faults& faults, uint32_t result, std::string_view designation,
                  std::string_view name, Find find) {
    if constexpr (!Faults::Kept) return result;
    const size_t start = OffsetGet(designation, name.data());
    if (name.empty()) return faults.Fail(result, ReasonDeviceUnknown, start, 0);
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
        if (found != 0) return faults.Fail(result, ReasonLowerCase, start, found);
    }
    if (!DesignationCharacterIs(name[0])) {
        return faults.Fail(result, ReasonTextInvalid, start, 1);
    }
    // The first letter alone names a device (XG0, SB0): the byte behind it is
    // no digit of that device's number.
    if (name.size() >= 2 && find(name.substr(0, 1)) != 0) {
        return faults.Fail(result,
                           DesignationCharacterIs(name[1]) ? ReasonDigitRadix : ReasonTextInvalid,
                           start + 1, 1);
    }
    const size_t letters =
        name.size() >= 2 && AlphanumericIs(name[1]) && !(name[1] >= '0' && name[1] <= '9') ? 2 : 1;
    return faults.Fail(result, ReasonDeviceUnknown, start, letters);
}
