// The designation parser of the Wren family (Wren, Finch, Lark, Heron,
// Egret): D100, X1F, K4M0, D100.F, M9000 and ER1\R100 to device number, type
// word, normalised name and byte address. It works on views of the host's
// text and allocates nothing unless the caller wants a block-form name.
//
// The head of a designation (everything up to the device record and its
// number text) is read in one of two ways that always agree. The regular
// shapes the hosts write (a device name, digits of its radix, perhaps a full
// stop and a bit number) take one pass over the text, in which no step in
// front of the device checks can fail. Every other text goes through the
// steps one by one, in their order, so that the first failing step decides
// the result code and what the record holds. The device checks, the count,
// the address and the outputs then follow for both.
#include <cstdint>
#include <string_view>
#include <utility>

#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationRequest.h"
#include "device/DeviceNameOutput.h"
#include "device/DeviceRecord.h"
#include "text/RadixConvert.h"

namespace {

// Forms of the type word, bits 16 to 19; bits 8 to 15 carry the digit count
// of a digit designation (K4M0) or the bit number of a word-bit one (D0.F).
constexpr int32_t DigitForm = 1;
constexpr int32_t WordBitForm = 2;
constexpr int32_t FormShift = 16;
constexpr int32_t FormParameterShift = 8;

// Numbers from 9000 up after M and D are the special relays and registers,
// records 0 (SM) and 9 (SD) of every model table.
constexpr int32_t SpecialNumberBase = 9000;
constexpr uint8_t SpecialRelayRecord = 0;
constexpr uint8_t SpecialRegisterRecord = 9;

// A file register block holds 8192 points of two bytes.
constexpr int64_t BlockPointCount = 8192;

constexpr uint32_t BitSuffixLast = 15;
constexpr uint32_t DigitCountFirst = 1;
constexpr uint32_t DigitCountLast = 8;

// The number a lone device name (X, M, D of D.5) stands for.
constexpr std::string_view AssumedNumber = "0";

constexpr bool PlainBitTypeIs(int32_t deviceType) { return deviceType == 1 || deviceType == 5; }

constexpr bool SpecialLetterIs(char c) { return c == 'M' || c == 'D'; }

constexpr int32_t WordBitTypeGet(uint32_t bit) {
    return (WordBitForm << FormShift) + static_cast<int32_t>(bit << FormParameterShift);
}

// A name is one or two letters, zero-padded.
constexpr size_t NameLengthGet(const DeviceRecord& device) { return device.name[1] != 0 ? 2 : 1; }

// The text from its k-th character on; k is at most the length.
constexpr std::string_view TextAfter(std::string_view text, size_t k) {
    return {text.data() + k, text.size() - k};
}

// What the head of a designation comes to: the device record, the number
// (already read, or the text still to read in the record's radix) and, in
// block form, the prefix as typed with the block's start address.
struct DesignationHead {
    uint8_t recordNumber = NoDevice;
    bool numberRead = false;
    int32_t number = 0;
    bool numberAssumed = false;  // a lone letter: no number written
    std::string_view numberText;
    std::string_view blockPrefix;
    uint32_t blockAddress = 0;
};

// The digits of radix 10 or 16 from p on, as far as they go; p is left on
// the first other character. The value saturates as RadixTextConvert's does;
// a short rest of the text cannot reach the limit and skips the test.
inline uint32_t DigitsRead(const char*& p, const char* end, uint32_t radix) {
    uint64_t value = 0;
    if (static_cast<size_t>(end - p) <= UnsaturatedDigitsLast) {
        for (; p != end; ++p) {
            const uint32_t digit = DigitValueGet(*p);
            if (digit >= radix) break;
            value = value * radix + digit;
        }
        return static_cast<uint32_t>(value);
    }
    for (; p != end; ++p) {
        const uint32_t digit = DigitValueGet(*p);
        if (digit >= radix) break;
        value = value * radix + digit;
        if (value > RadixValueLimit) value = RadixValueLimit;
    }
    return static_cast<uint32_t>(value);
}

// The regular shape in one pass: a name the index knows, then digits of the
// record's radix (none only after a lone letter) up to the end or a full
// stop, and behind the full stop, with no count, a hexadecimal bit number up
// to F. In this shape each earlier step succeeds and reads what this pass
// reads: there is no backslash; an M or D (radix 10, one letter) has its
// decimal number; the number text is the digits. Any other text answers
// false and is left to the ordered steps.
bool RegularHeadRead(const DeviceIndexTable& index, const DeviceRecord* table,
                     std::string_view text, int32_t count, int32_t* type, DesignationHead* head) {
    uint8_t recordNumber = DeviceIndexFind(index, text);
    if (recordNumber == NoDevice) return false;
    const DeviceRecord& device = table[recordNumber];
    const uint32_t radix = device.radix;
    if (radix != 10 && radix != 16) return false;
    const char* const end = text.data() + text.size();
    const char* const digits = text.data() + NameLengthGet(device);
    const char* p = digits;
    const uint32_t number = DigitsRead(p, end, radix);
    if (p != end && *p != '.') return false;
    const char* const numberEnd = p;
    // No digits at all: regular only for a lone letter, which stands for 0.
    if (p == digits && p - text.data() != 1) return false;

    if (SpecialLetterIs(text[0])) {
        if (radix != 10 || digits != text.data() + 1) return false;
        if (number >= SpecialNumberBase) {
            const char key[2] = {'S', text[0]};
            recordNumber = DeviceIndexFind(index, std::string_view(key, 2));
            if (recordNumber == NoDevice || table[recordNumber].radix != 10) return false;
        }
    }

    if (p != end) {
        if (count != NoCount) return false;
        const char* const bitDigits = ++p;
        const uint32_t bit = DigitsRead(p, end, 16);
        if (p != end || p == bitDigits || bit > BitSuffixLast) return false;
        *type = WordBitTypeGet(bit);
    }
    head->recordNumber = recordNumber;
    head->numberRead = true;
    head->number = static_cast<int32_t>(number);
    head->numberText = std::string_view(digits, static_cast<size_t>(numberEnd - digits));
    head->numberAssumed = numberEnd == digits;
    return true;
}

}  // namespace

uint32_t KoCommunicationCPUWren::DeviceDesignationConvert(DeviceDesignationRecord* record,
                                                          const DesignationRequest& request,
                                                          int32_t* address, int32_t* available) {
    DesignationFault* const fault = request.fault;
    const std::string_view designation = KoStringView(record->designation);
    if (designation.empty()) return DesignationFail(fault, ResultDeviceNameError, ReasonEmpty);
    int32_t type = 0;
    record->deviceType = type;
    const int32_t count = record->count;
    std::string_view text = designation;

    // Digit prefix: K and one digit d from 1 to 8, d x 4 bits of a bit device.
    // A digit's value below 10 is its decimal value, so the range test also
    // refuses every character that is no decimal digit.
    if (text[0] == 'K') {
        if (count != NoCount) {
            return DesignationFail(fault, ResultDeviceNameError, ReasonFormCount, 0,
                                   text.size() < 2 ? 1 : 2);
        }
        if (text.size() < 4) {
            // K, Kd or KdX: no device with a number behind the prefix.
            return text.size() < 3
                       ? DesignationFail(fault, ResultDeviceNameError, ReasonDeviceUnknown,
                                         text.size(), 0)
                       : DesignationFail(fault, ResultDeviceNameError, ReasonNumberMissing, 2, 1);
        }
        const uint32_t digits = DigitValueGet(text[1]);
        if (digits < DigitCountFirst || digits > DigitCountLast) {
            if (fault != nullptr && digits < 10) fault->digitCount = static_cast<int32_t>(digits);
            return DesignationFail(fault, ResultDeviceNameError, ReasonDigitCount, 1, 1);
        }
        if (fault != nullptr) fault->digitCount = static_cast<int32_t>(digits);
        type = (DigitForm << FormShift) + static_cast<int32_t>(digits << FormParameterShift);
        record->deviceType = type;
        text = TextAfter(text, 2);
    }

    const DeviceIndexTable& index = *DeviceIndexTableGet();
    const DeviceRecord* const table = DeviceTableGet();
    const auto nameFind = [&index, table](std::string_view name) -> size_t {
        const uint8_t found = DeviceIndexFind(index, name);
        return found == NoDevice ? 0 : NameLengthGet(table[found]);
    };
    DesignationHead head;
    if (!RegularHeadRead(index, table, text, count, &type, &head)) {
        // One scan: the first full stop ends the device part, and the first
        // backslash in front of it ends a block prefix (one behind it belongs
        // to the bit number, which then fails).
        const char* const end = text.data() + text.size();
        const char* stop = text.data();
        const char* slash = nullptr;
        for (; stop != end && *stop != '.'; ++stop) {
            if (*stop == '\\' && slash == nullptr) slash = stop;
        }

        // Bit suffix: a full stop and a hexadecimal bit number of a word
        // device. It replaces a digit prefix.
        if (stop != end) {
            const size_t stopAt = OffsetGet(designation, stop);
            if (count != NoCount) {
                return DesignationFail(fault, ResultDeviceNameError, ReasonFormCount, stopAt,
                                       static_cast<size_t>(end - stop));
            }
            int32_t bit = 0;
            const std::string_view bitText(stop + 1, end);
            const uint32_t bitResult = RadixTextConvert(bitText, 16, &bit);
            if (bitResult != 0 || static_cast<uint32_t>(bit) > BitSuffixLast) {
                // The full stop with nothing behind it, the first byte that is
                // no hexadecimal digit, or a whole number past F.
                size_t at = stopAt;
                size_t length = 1;
                if (bitResult == 0) {
                    if (fault != nullptr) fault->bitNumber = bit;
                    at = stopAt + 1;
                    length = bitText.size();
                } else if (!bitText.empty()) {
                    size_t i = 0;
                    while (i < bitText.size() && DigitValueGet(bitText[i]) < 16) ++i;
                    at = stopAt + 1 + i;
                }
                return DesignationFail(fault, ResultDeviceNameError, ReasonBitNumber, at, length);
            }
            if (fault != nullptr) fault->bitNumber = bit;
            type = WordBitTypeGet(static_cast<uint32_t>(bit));
            record->deviceType = type;
        }
        const char* const first = text.data();
        text = std::string_view(first, stop);

        // A lone device name stands for its number 0.
        const bool numberAssumed = text.size() == 1;

        // M and D with a number from 9000 up are looked up as SM and SD. The
        // number read here is the device number too, as the number text of
        // M, D, SM and SD is this same text in radix 10.
        bool special = false;
        if (!text.empty() && SpecialLetterIs(text[0])) {
            const std::string_view number = numberAssumed ? AssumedNumber : TextAfter(text, 1);
            if (uint32_t result = RadixTextConvert(number, 10, &head.number); result != 0) {
                return NumberFail(fault, result, designation, number, 10,
                                  OffsetGet(designation, first), 1);
            }
            special = head.number >= SpecialNumberBase;
            head.numberRead = true;
        }

        // Block prefix ER<block>\ in front of R; it is kept as written for the
        // name. A successful M or D number holds no backslash, so no block
        // follows one.
        if (slash != nullptr) {
            const std::string_view blockText(first, slash);
            uint32_t reason = ReasonAccepted;
            if (uint32_t result =
                    ExtendFileRBlockRead(blockText, &head.blockAddress, &reason, fault);
                result != 0) {
                return DesignationFail(fault, result, reason, OffsetGet(designation, first),
                                       blockText.size());
            }
            head.blockPrefix = std::string_view(first, slash + 1);
            text = std::string_view(slash + 1, stop);
            if (text.empty() || text[0] != 'R') {
                return DesignationFail(fault, ResultDeviceNameError, ReasonBlockDevice,
                                       OffsetGet(designation, slash) + (text.empty() ? 0 : 1), 1);
            }
        }

        const char specialKey[2] = {'S', special ? text[0] : '\0'};
        head.recordNumber =
            DeviceIndexFind(index, special ? std::string_view(specialKey, 2) : text);
        if (head.recordNumber == NoDevice) {
            return NameFail(fault, ResultDeviceNameError, designation, text, nameFind);
        }

        // The number follows the name; SM and SD reached from M and D have
        // the S in front only in the lookup. The index reaches a two-letter
        // name only through a second letter, so a lone character always
        // names a one-letter device.
        const DeviceRecord& device = table[head.recordNumber];
        head.numberRead = head.numberRead && device.radix == 10 &&
                          (numberAssumed || special || NameLengthGet(device) == 1);
        head.numberAssumed = numberAssumed;
        head.numberText = numberAssumed ? AssumedNumber
                          : special     ? TextAfter(text, 1)
                                        : TextAfter(text, NameLengthGet(device));
    } else if (fault != nullptr && type >> FormShift == WordBitForm) {
        fault->bitNumber = (type >> FormParameterShift) & 0xFF;
    }

    const uint8_t recordNumber = head.recordNumber;
    const DeviceRecord& device = table[recordNumber];
    const size_t nameLength = NameLengthGet(device);
    if (fault != nullptr) fault->recordNumber = recordNumber;
    // Only a failing step asks where the name, its number and a bit suffix
    // lie in the text: the name begins the text behind the prefixes, the
    // number is the digits behind the name (a lone letter has none), and a
    // full stop ends them.
    const auto nameStart = [designation, text] { return OffsetGet(designation, text.data()); };
    const auto numberSpan = [&]() -> std::pair<size_t, size_t> {
        if (head.numberAssumed) return {nameStart(), 1};
        const size_t at = OffsetGet(designation, head.numberText.data());
        if (head.numberText.empty()) return {nameStart(), at - nameStart()};
        return {at, head.numberText.size()};
    };
    // The type word so far: the digit or word-bit form of either reading.
    record->deviceType = type;
    const int32_t form = type >> FormShift;
    const int32_t unit = static_cast<int32_t>(device.unit);
    if (form == DigitForm && !BitUnitIs(device.unit)) {
        return DesignationFail(fault, ResultDeviceNameError, ReasonDigitDevice, 0, 2);
    }
    if (form == WordBitForm && unit != 2) {
        const size_t stopAt = designation.find('.', nameStart());
        return DesignationFail(fault, ResultDeviceNameError, ReasonBitDevice, stopAt,
                               designation.size() - stopAt);
    }
    type += unit;
    record->deviceType = type;

    if (head.numberRead) {
        record->deviceNumber = head.number;
    } else if (uint32_t result = RadixTextConvert(
                   head.numberText, static_cast<int32_t>(device.radix), &record->deviceNumber);
               result != 0) {
        return NumberFail(fault, result, designation, head.numberText, device.radix, nameStart(),
                          nameLength);
    }
    int64_t n = record->deviceNumber;
    if (fault != nullptr) fault->number = n;
    if (recordNumber == SpecialRelayRecord || recordNumber == SpecialRegisterRecord) {
        n -= SpecialNumberBase;
    }

    const bool blockForm = !head.blockPrefix.empty();
    const int64_t pointCount =
        blockForm ? BlockPointCount : DevicePointCountGet(*this, device.pointCount);
    if (fault != nullptr) fault->pointCount = pointCount;
    if (n < 0 || n >= pointCount) {
        const auto [at, length] = numberSpan();
        return DesignationFail(fault, ResultDeviceNumberError, ReasonNumberRange, at, length);
    }
    if (form == DigitForm) {
        const int64_t digits = (type >> FormParameterShift) & 0xFF;
        if (8 * ((n + 4 * digits + 7) / 8) > pointCount) {
            const auto [at, length] = numberSpan();
            return DesignationFail(fault, ResultDeviceNumberError, ReasonDigitSpan, at, length);
        }
    }

    // A plain bit device counts in words of 16 points, everything else in
    // points; 64 bits hold any count without overflow.
    const bool plainBit = PlainBitTypeIs(type);
    if (count != NoCount) {
        const int64_t pointsPerCount = plainBit ? 16 : 1;
        if (pointsPerCount * count + n > pointCount) {
            *available = static_cast<int32_t>((pointCount - n) / pointsPerCount);
            if (fault != nullptr) fault->available = *available;
            return DesignationFail(fault, ResultDevicePointsError, ReasonCountAvailable);
        }
    }

    // Addresses are 32-bit sums, as the CPU's own arithmetic is.
    if (request.addressWanted) {
        const uint32_t number = static_cast<uint32_t>(n);
        uint32_t value = 0;
        if (blockForm) {
            value = head.blockAddress + 2 * number;
        } else if (BitUnitIs(device.unit)) {
            value = device.baseAddress +
                    static_cast<uint32_t>(BitDeviceOffsetGet(
                        std::string_view(device.name, nameLength), static_cast<int32_t>(n)));
        } else {
            value = device.baseAddress + 2 * number;
        }
        // R lies in the file register area, below the comments at the top of
        // the cassette.
        if (!blockForm && nameLength == 1 && device.name[0] == 'R') {
            value += FileRAreaAddressGet();
        }
        *address = static_cast<int32_t>(value);
    }

    if (record->accessMode == 0 && plainBit && n % 16 != 0) {
        const auto [at, length] = numberSpan();
        return DesignationFail(fault, ResultDeviceNumberError, ReasonWordAccess, at, length);
    }

    if (request.nameWanted) {
        if (blockForm) {
            // The prefix as typed, directly followed in the text by the R.
            KoString name = KoStringMake(
                std::string_view(head.blockPrefix.data(), head.blockPrefix.size() + 1));
            if (name == nullptr) return DesignationFail(fault, ResultNoMemory, ReasonNoMemory);
            KoStringAssign(&record->deviceName, name);
        } else {
            KoStringAssign(&record->deviceName, WrenFamilyDeviceNames[recordNumber].Get());
        }
    }
    record->radix = static_cast<int32_t>(device.radix);
    return DesignationFail(fault, 0, ReasonAccepted);
}
