// The one designation engine of every family: D100, X1F, K4M0, D100.F, M9000,
// ER1\R100 (the Wren family), W1ff (Plover) and EM3\EM100 (Robin) to device
// number, type word, normalised name and byte address. It works on views of
// the host's text and allocates nothing unless the caller wants a block-form
// name.
//
// A reading is a row of steps, each forward only: a step that fails names
// its reason and the bytes at fault and ends the reading, and the order of
// the steps decides the result code and what the record holds. The family's
// rules (DesignationRules) say which head steps run: the Wren family's digit
// prefix, bit suffix, special numbers and ER block head, or the plain head of
// Plover and Robin with Robin's own-device block head. One ending finishes
// every family: the points that hold the number, the digit span, the count,
// the address, word access, the name and the radix.
//
// The shapes the hosts write most (in the Wren family a device name, digits
// of its radix, perhaps a digit prefix or a full stop and a bit number; every
// designation of Plover and Robin) also have a one-pass reading, the one
// DeviceConvert and DeviceCheckConvert take first; it must agree with the
// steps, which the designation fuzzer checks on every input
// (DesignationOnePassConvert).
#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>

#include "tables/ByteRecord.h"
#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationBlocks.h"
#include "device/DesignationEnding.h"
#include "device/DesignationQuick.h"
#include "device/DesignationRequest.h"
#include "device/DesignationVocabulary.h"
#include "device/DeviceRecord.h"
#include "text/KoString.h"
#include "text/RadixConvert.h"

namespace {

// Forms of the type word, bits 16 to 19; bits 8 to 15 carry the digit count
// of a digit designation (K4M0) or the bit number of a word-bit one (D0.F).
constexpr int32_t DigitForm = 1;
constexpr int32_t WordBitForm = 2;
constexpr int32_t FormShift = 16;
constexpr int32_t FormParameterShift = 8;

// The names of the file register blocks' R (ER1\R ... ER256\R) as they are
// usually typed, so that converting the block form needs no memory.
constinit const KoStringNumberedTable<1, BlockNumberLast, sizeof "ER", sizeof "\\R">
    FileRBlockNames{"ER", "\\R"};

constexpr uint32_t BitSuffixLast = 15;
constexpr uint32_t DigitCountFirst = 1;
constexpr uint32_t DigitCountLast = 8;

// The number a lone device name (X, M, D of D.5, W) stands for.
constexpr std::string_view AssumedNumber = "0";

constexpr bool SpecialLetterIs(char c) { return c == 'M' || c == 'D'; }

// The digits of a digit designation take four bits each from point n on, in
// whole bytes, and all of them lie before the end of the points.
constexpr bool DigitSpanFits(int64_t n, int32_t type, int64_t pointEnd) {
    const int64_t digits = (type >> FormParameterShift) & 0xFF;
    return 8 * ((n + 4 * digits + 7) / 8) <= pointEnd;
}

constexpr int32_t WordBitTypeGet(uint32_t bit) {
    return (WordBitForm << FormShift) + static_cast<int32_t>(bit << FormParameterShift);
}

// The text from its k-th character on; k is at most the length.
constexpr std::string_view TextAfter(std::string_view text, size_t k) {
    return {text.data() + k, text.size() - k};
}

constexpr bool SpaceIs(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Robin's block number as atol reads it (leading white space, a sign, digits
// up to the first other character, none giving 0), except that a number of
// any length past 255 stays out of range instead of overflowing.
constexpr bool OwnBlockNumberRead(std::string_view text, int32_t* blockNumber) {
    size_t at = 0;
    while (at < text.size() && SpaceIs(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    constexpr uint64_t numberLast = OwnBlockNumberLast;
    const uint64_t value = DigitsConsume(text, at, 10, numberLast + 1);
    if (value > numberLast || (negative && value != 0)) return false;
    *blockNumber = static_cast<int32_t>(value);
    return true;
}

static_assert([] {
    int32_t block = -1;
    return OwnBlockNumberRead(" +12x", &block) && block == 12 &&
           !OwnBlockNumberRead("-1", &block) && !OwnBlockNumberRead("256", &block) &&
           OwnBlockNumberRead("255", &block) &&
           !OwnBlockNumberRead("99999999999999999999", &block) && OwnBlockNumberRead("", &block) &&
           block == 0;
}());

// What the head steps found: the device (a row of the device table, or of
// Plover's range table), the number (already read, or the text still to read
// in the device's radix) and a block head.
struct DesignationHead {
    uint8_t recordNumber;
    const DeviceRecord* device;      // Wren family and Robin
    const PloverRangeRecord* range;  // Plover
    std::string_view name;           // the device name of the table row
    std::string_view nameText;       // the text from the device name on
    uint32_t unit;
    uint32_t radix;
    bool numberRead = false;
    int32_t number;
    bool numberAssumed;  // a lone letter: no number written
    std::string_view numberText;
    std::string_view blockPrefix;  // ER<n>\ as typed, the name's head
    uint32_t blockAddress;
    bool ownBlock = false;  // Robin's <device><n>\ head
    int32_t blockNumber = 0;
};

void HeadDeviceSet(const DesignationTables& tables, uint8_t recordNumber, DesignationHead* head) {
    head->recordNumber = recordNumber;
    if (tables.rules->pointSource == DesignationPointSource::PloverRange) {
        const PloverRangeRecord& range = tables.ranges[recordNumber];
        head->range = &range;
        head->device = nullptr;
        head->name = RecordNameView(range);
        head->unit = range.unit;
        head->radix = range.radix;
    } else {
        const DeviceRecord& device = tables.devices[recordNumber];
        head->device = &device;
        head->range = nullptr;
        head->name = RecordNameView(device);
        head->unit = device.unit;
        head->radix = device.radix;
    }
}

// The name length of the device the upper-cased letters would find, for the
// lower-case diagnosis; 0 if none.
size_t NameLengthFind(const DesignationTables& tables, std::string_view name) {
    const uint8_t found = DeviceFind(tables, name);
    if (found == NoDevice) return 0;
    return tables.rules->pointSource == DesignationPointSource::PloverRange
               ? RecordNameView(tables.ranges[found]).size()
               : RecordNameView(tables.devices[found]).size();
}

// The one-pass reading writes the host's variables of DeviceConvert only on
// success, and the count variable as the available count.
void TypeWrite(const QuickConvertOutputs&, int32_t) {}
void NumberWrite(const QuickConvertOutputs&, int32_t) {}
void AvailableWrite(const QuickConvertOutputs& outputs, int64_t available) {
    *outputs.request->count = static_cast<int32_t>(available);
}
void AddressWrite(const QuickConvertOutputs&, uint32_t) {}
uint32_t AcceptWrite(const QuickConvertOutputs& outputs, int32_t type, int32_t number,
                     uint32_t address, KoString, uint32_t) {
    *outputs.request->deviceType = type;
    *outputs.request->deviceNumber = number;
    Bytes24Write(outputs.request->address, address);
    return 0;
}

// A record receives the type word and the number where the steps write them,
// the name and the radix on success. The name is an immortal table string.
void TypeWrite(const QuickRecordOutputs& outputs, int32_t type) {
    outputs.record->deviceType = type;
}
void NumberWrite(const QuickRecordOutputs& outputs, int32_t number) {
    outputs.record->deviceNumber = number;
}
void AvailableWrite(const QuickRecordOutputs&, int64_t) {}
void AddressWrite(const QuickRecordOutputs&, uint32_t) {}
uint32_t AcceptWrite(const QuickRecordOutputs& outputs, int32_t, int32_t, uint32_t, KoString name,
                     uint32_t radix) {
    KoStringAssign(&outputs.record->deviceName, name);
    outputs.record->radix = static_cast<int32_t>(radix);
    return 0;
}

// The record reading with the address and the available count.
void TypeWrite(const QuickReadingOutputs& outputs, int32_t type) {
    TypeWrite(QuickRecordOutputs{outputs.record}, type);
}
void NumberWrite(const QuickReadingOutputs& outputs, int32_t number) {
    NumberWrite(QuickRecordOutputs{outputs.record}, number);
}
void AvailableWrite(const QuickReadingOutputs& outputs, int64_t available) {
    *outputs.available = static_cast<int32_t>(available);
}
void AddressWrite(const QuickReadingOutputs& outputs, uint32_t address) {
    *outputs.address = static_cast<int32_t>(address);
}
uint32_t AcceptWrite(const QuickReadingOutputs& outputs, int32_t type, int32_t number,
                     uint32_t address, KoString name, uint32_t radix) {
    return AcceptWrite(QuickRecordOutputs{outputs.record}, type, number, address, name, radix);
}

// Whether the outputs take the name: the one-pass reading hands out only
// immortal names, so a record's block form typed otherwise is the steps'.
constexpr bool NameTaken(const QuickConvertOutputs&) { return false; }
constexpr bool NameTaken(const QuickRecordOutputs&) { return true; }
constexpr bool NameTaken(const QuickReadingOutputs&) { return true; }

// The one-pass ending, once the number lies in the points: the count, the
// address, word access and the outputs, as DesignationEnd and the steps'
// last writes do them.
template <typename Outputs>
[[gnu::always_inline]] inline uint32_t QuickEnd(Outputs outputs, const DesignationPoints& points,
                                                int64_t n, int32_t type, int32_t number,
                                                int32_t count, int32_t accessMode, KoString name,
                                                uint32_t radix) {
    const bool plainBit = points.plain && points.bitDevice;
    if (count != NoCount) {
        const int64_t pointsPerCount = plainBit ? 16 : 1;
        if (pointsPerCount * count + n > points.end) {
            AvailableWrite(outputs, (points.end - n) / pointsPerCount);
            return ResultDevicePointsError;
        }
    }
    const uint32_t offset = static_cast<uint32_t>(n - points.first);
    const uint32_t address =
        points.baseAddress + (points.bitDevice ? points.bitSpacing * (offset / 8) : 2 * offset);
    AddressWrite(outputs, address);
    if (accessMode == 0 && plainBit && n % 16 != 0) return ResultDeviceNumberError;
    return AcceptWrite(outputs, type, number, address, name, radix);
}

// The file register block form ERk\Rn in one pass. In a text with a
// backslash and no full stop the steps find no bit suffix and no M or D, so
// the block part in front of the backslash is the first thing they read: a
// part the model refuses (its number check, the range, the presence check)
// ends the reading with nothing written but the type word 0. Behind a block
// that is there, R and digits of R's radix up to the end are the number of
// R in the block's 8192 points of two bytes. Any other text starting with E
// is left to the steps untouched. Out of line, so that the regular shapes
// pay nothing for it.
template <typename Outputs>
[[gnu::noinline]] uint32_t FileRBlockQuickRead(const KoCommunicationCPUWren& cpu,
                                               const DesignationTables& tables,
                                               std::string_view text, int32_t count,
                                               int32_t accessMode, Outputs outputs) {
    size_t slash = 0;
    for (; slash < text.size() && text[slash] != '\\'; ++slash) {
        if (text[slash] == '.') return QuickUndecided;
    }
    if (slash == text.size()) return QuickUndecided;
    // A full stop behind the backslash is looked for only on a refusal: on
    // success the number's digits must reach the end anyway.
    uint32_t blockAddress = 0;
    uint32_t reason = ReasonAccepted;
    if (const uint32_t result =
            cpu.ExtendFileRBlockRead(text.substr(0, slash), &blockAddress, &reason, nullptr);
        result != 0) {
        if (TextAfter(text, slash).find('.') != std::string_view::npos) return QuickUndecided;
        TypeWrite(outputs, 0);
        return result;
    }

    if (slash + 2 >= text.size() || text[slash + 1] != 'R') return QuickUndecided;
    const std::string_view deviceText = TextAfter(text, slash + 1);
    const uint8_t recordNumber = DeviceIndexFind(*tables.index, deviceText);
    if (recordNumber == NoDevice || recordNumber == SpecialRelayRecord ||
        recordNumber == SpecialRegisterRecord) {
        return QuickUndecided;
    }
    const DeviceRecord& device = tables.devices[recordNumber];
    const uint32_t radix = device.radix;
    if (device.name[1] != 0 || (radix != 10 && radix != 16)) return QuickUndecided;
    size_t at = 1;
    const uint64_t number = DigitsConsume(deviceText, at, radix);
    if (at != deviceText.size()) return QuickUndecided;

    // The name is the block prefix as typed with its R.
    KoString name = nullptr;
    if constexpr (NameTaken(Outputs{})) {
        name = FileRBlockNames.Find(text.substr(0, slash + 2));
        if (name == nullptr) return QuickUndecided;
    }

    const uint32_t unit = device.unit;
    TypeWrite(outputs, static_cast<int32_t>(unit));
    NumberWrite(outputs, static_cast<int32_t>(number));
    if (number >= BlockPointCount) return ResultDeviceNumberError;
    const DesignationPoints points{.end = BlockPointCount,
                                   .baseAddress = blockAddress,
                                   .bitDevice = BitUnitIs(unit),
                                   .bitSpacing = tables.rules->bitSpacing};
    return QuickEnd(outputs, points, static_cast<int64_t>(number), static_cast<int32_t>(unit),
                    static_cast<int32_t>(number), count, accessMode, name, radix);
}

// The Wren family's regular shape in one pass: perhaps a digit prefix Kd,
// then a name the index knows, digits of the record's radix (none only after
// a lone letter) up to the end or a full stop, and behind the full stop,
// with no count, a hexadecimal bit number up to F. In this shape each head
// step succeeds and reads what this pass reads: there is no backslash; an M
// or D (radix 10, one letter) has its decimal number; the number text is the
// digits. A text without a digit prefix, full stop, backslash or leading M
// or D whose first letters name no device is refused as the steps refuse
// it, and so is a number text of no full stop or backslash that the radix
// refuses behind any name but M and D. The shape is decided before anything
// is written, so any other text is left to the steps untouched.
template <typename Outputs>
uint32_t FormsQuickRead(const KoCommunicationCPUWren& cpu, const DesignationTables& tables,
                        std::string_view text, int32_t count, int32_t accessMode, Outputs outputs) {
    // No device of the family begins with E: an E text is an ER block head
    // or no designation at all.
    if (text[0] == 'E') return FileRBlockQuickRead(cpu, tables, text, count, accessMode, outputs);
    int32_t type = 0;
    if (text[0] == 'K') {
        if (count != NoCount || text.size() < 4) return QuickUndecided;
        const uint32_t digits = DigitValueGet(text[1]);
        if (digits < DigitCountFirst || digits > DigitCountLast) return QuickUndecided;
        type = (DigitForm << FormShift) + static_cast<int32_t>(digits << FormParameterShift);
        text = TextAfter(text, 2);
    }
    uint8_t recordNumber = DeviceIndexFind(*tables.index, text);
    if (recordNumber == NoDevice) {
        if (type != 0 || SpecialLetterIs(text[0])) return QuickUndecided;
        for (const char c : text) {
            if (c == '.' || c == '\\') return QuickUndecided;
        }
        TypeWrite(outputs, 0);
        return ResultDeviceNameError;
    }
    const DeviceRecord* device = &tables.devices[recordNumber];
    const uint32_t radix = device->radix;
    if (radix != 10 && radix != 16) return QuickUndecided;
    const size_t nameLength = device->name[1] != 0 ? 2 : 1;
    size_t at = nameLength;
    const uint32_t number = static_cast<uint32_t>(DigitsConsume(text, at, radix));
    // A number text the radix refuses (XG0, X1G, TN): with no full stop or
    // backslash behind it and no M or D in front, the steps refuse it after
    // the form checks, its first byte with ResultDeviceNameError, a later one
    // with ResultDeviceNumberError. A lone letter stands for 0.
    uint32_t numberResult = 0;
    if (at != text.size() && text[at] != '.') {
        if (SpecialLetterIs(text[0])) return QuickUndecided;
        for (size_t k = at; k < text.size(); ++k) {
            if (text[k] == '.' || text[k] == '\\') return QuickUndecided;
        }
        numberResult = at == nameLength ? ResultDeviceNameError : ResultDeviceNumberError;
    } else if (at == nameLength && at != 1) {
        if (at != text.size()) return QuickUndecided;
        numberResult = ResultDeviceNameError;
    }

    if (numberResult == 0 && SpecialLetterIs(text[0])) {
        if (radix != 10 || nameLength != 1) return QuickUndecided;
        if (number >= SpecialNumberFirst) {
            const char key[2] = {'S', text[0]};
            recordNumber = DeviceIndexFind(*tables.index, std::string_view(key, 2));
            if (recordNumber == NoDevice || tables.devices[recordNumber].radix != 10) {
                return QuickUndecided;
            }
            device = &tables.devices[recordNumber];
        }
    }

    if (numberResult == 0 && at != text.size()) {
        if (count != NoCount) return QuickUndecided;
        const size_t bitDigits = ++at;
        const uint64_t bit = DigitsConsume(text, at, 16);
        if (at != text.size() || at == bitDigits || bit > BitSuffixLast) return QuickUndecided;
        type = WordBitTypeGet(static_cast<uint32_t>(bit));
    }

    // The steps' checks from the form on, with the steps' writes.
    TypeWrite(outputs, type);
    const int32_t form = type >> FormShift;
    const uint32_t unit = device->unit;
    if ((form == DigitForm && !BitUnitIs(unit)) || (form == WordBitForm && unit != 2)) {
        return ResultDeviceNameError;
    }
    type += static_cast<int32_t>(unit);
    TypeWrite(outputs, type);
    if (numberResult != 0) return numberResult;
    NumberWrite(outputs, static_cast<int32_t>(number));
    int64_t n = number;
    if (recordNumber == SpecialRelayRecord || recordNumber == SpecialRegisterRecord) {
        n -= SpecialNumberFirst;
    }
    const int64_t pointCount = DevicePointCountGet(cpu, device->pointCount);
    if (n < 0 || n >= pointCount) return ResultDeviceNumberError;
    if (form == DigitForm && !DigitSpanFits(n, type, pointCount)) return ResultDeviceNumberError;
    DesignationPoints points{.end = pointCount,
                             .baseAddress = device->baseAddress,
                             .bitDevice = BitUnitIs(unit),
                             .plain = form == 0,
                             .bitSpacing = tables.rules->bitSpacing};
    if (FileRegisterRecordIs(*device)) {
        points.baseAddress += cpu.FileRAreaAddressGet();
    }
    return QuickEnd(outputs, points, n, type, static_cast<int32_t>(number), count, accessMode,
                    tables.rules->names[recordNumber].Get(), radix);
}

// One reading: the record, what the caller asked and the family's tables.
struct DesignationReading {
    const KoCommunicationCPUWren& cpu;
    DeviceDesignationRecord* record;
    const DesignationRequest& request;
    const DesignationTables& tables;
    std::string_view designation;

    DesignationFault* Fault() const { return request.fault; }
    size_t OffsetOf(std::string_view part) const { return OffsetGet(designation, part.data()); }
};

// A digit the radix refuses right behind the first letter of the name (M1G,
// XG0) stops the reading before it finds a device, when M and D have not yet
// been told from SM and SD or no name begins with both characters. The
// device the first letter names alone is noted for the diagnosis to word the
// fault with.
void LetterDeviceNote(const DesignationReading& reading, std::string_view name,
                      DesignationFault* fault) {
    if (fault == nullptr || fault->reason != ReasonDigitRadix) return;
    const uint8_t found = DeviceIndexFind(*reading.tables.index, name.substr(0, 1));
    fault->recordNumber = found == NoDevice ? -1 : found;
}

// The Wren family's head, step by step: the digit prefix, the bit suffix,
// the lone letter, M and D from 9000, the ER block head, the device.
uint32_t FormsHeadRead(const DesignationReading& reading, int32_t* type, DesignationHead* head) {
    DesignationFault* const fault = reading.Fault();
    DeviceDesignationRecord* const record = reading.record;
    const std::string_view designation = reading.designation;
    const int32_t count = record->count;
    std::string_view text = designation;
    *type = 0;
    record->deviceType = 0;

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
        if (fault != nullptr && digits < 10) fault->digitCount = static_cast<int32_t>(digits);
        if (digits < DigitCountFirst || digits > DigitCountLast) {
            return DesignationFail(fault, ResultDeviceNameError, ReasonDigitCount, 1, 1);
        }
        *type = (DigitForm << FormShift) + static_cast<int32_t>(digits << FormParameterShift);
        record->deviceType = *type;
        text = TextAfter(text, 2);
    }

    // One scan: the first full stop ends the device part, and the first
    // backslash in front of it ends a block prefix (one behind it belongs to
    // the bit number, which then fails).
    size_t stop = 0;
    size_t slash = std::string_view::npos;
    for (; stop < text.size() && text[stop] != '.'; ++stop) {
        if (text[stop] == '\\' && slash == std::string_view::npos) slash = stop;
    }

    // Bit suffix: a full stop and a hexadecimal bit number of a word device.
    // It replaces a digit prefix.
    if (stop != text.size()) {
        const size_t stopAt = reading.OffsetOf(text) + stop;
        if (count != NoCount) {
            return DesignationFail(fault, ResultDeviceNameError, ReasonFormCount, stopAt,
                                   text.size() - stop);
        }
        const std::string_view bitText = TextAfter(text, stop + 1);
        size_t at = 0;
        const uint64_t bit = DigitsConsume(bitText, at, 16);
        if (at == 0 || at != bitText.size() || bit > BitSuffixLast) {
            // The full stop with nothing behind it, the first byte that is no
            // hexadecimal digit, or a whole number past F.
            if (bitText.empty()) {
                return DesignationFail(fault, ResultDeviceNameError, ReasonBitNumber, stopAt, 1);
            }
            if (at != bitText.size()) {
                return DesignationFail(fault, ResultDeviceNameError, ReasonBitNumber,
                                       stopAt + 1 + at, 1);
            }
            if (fault != nullptr) fault->bitNumber = static_cast<int32_t>(bit);
            return DesignationFail(fault, ResultDeviceNameError, ReasonBitNumber, stopAt + 1,
                                   bitText.size());
        }
        if (fault != nullptr) fault->bitNumber = static_cast<int32_t>(bit);
        *type = WordBitTypeGet(static_cast<uint32_t>(bit));
        record->deviceType = *type;
    }
    const std::string_view whole = text.substr(0, stop);
    text = whole;

    // A lone device name stands for its number 0.
    const bool numberAssumed = text.size() == 1;

    // M and D with a number from 9000 up are looked up as SM and SD. The
    // number read here is the device number too, as the number text of M, D,
    // SM and SD is this same text in radix 10.
    bool special = false;
    if (!text.empty() && SpecialLetterIs(text[0])) {
        const std::string_view number = numberAssumed ? AssumedNumber : TextAfter(text, 1);
        if (uint32_t result = RadixTextConvert(number, 10, &head->number); result != 0) {
            const uint32_t failed =
                NumberFail(fault, result, designation, number, 10, reading.OffsetOf(text), 1);
            LetterDeviceNote(reading, text, fault);
            return failed;
        }
        special = head->number >= SpecialNumberFirst;
        head->numberRead = true;
    }

    // Block prefix ER<block>\ in front of R; it is kept as written for the
    // name. A successful M or D number holds no backslash, so no block
    // follows one.
    if (slash != std::string_view::npos) {
        const std::string_view blockText = whole.substr(0, slash);
        uint32_t reason = ReasonAccepted;
        if (uint32_t result =
                reading.cpu.ExtendFileRBlockRead(blockText, &head->blockAddress, &reason, fault);
            result != 0) {
            return DesignationFail(fault, result, reason, reading.OffsetOf(blockText),
                                   blockText.size());
        }
        head->blockPrefix = whole.substr(0, slash + 1);
        text = whole.substr(slash + 1);
        if (text.empty() || text[0] != 'R') {
            return DesignationFail(
                fault, ResultDeviceNameError, ReasonBlockDevice,
                reading.OffsetOf(head->blockPrefix) + slash + (text.empty() ? 0 : 1), 1);
        }
    }

    const char specialKey[2] = {'S', special ? text[0] : '\0'};
    const uint8_t recordNumber =
        DeviceIndexFind(*reading.tables.index, special ? std::string_view(specialKey, 2) : text);
    if (recordNumber == NoDevice) {
        const uint32_t failed = NameFail(
            fault, ResultDeviceNameError, designation, text,
            [&reading](std::string_view name) { return NameLengthFind(reading.tables, name); });
        LetterDeviceNote(reading, text, fault);
        return failed;
    }
    HeadDeviceSet(reading.tables, recordNumber, head);
    head->nameText = text;

    // The number follows the name; SM and SD reached from M and D have the S
    // in front only in the lookup. The index reaches a two-letter name only
    // through a second letter, so a lone character always names a one-letter
    // device.
    head->numberRead = head->numberRead && head->radix == 10 &&
                       (numberAssumed || special || head->name.size() == 1);
    head->numberAssumed = numberAssumed;
    head->numberText = numberAssumed ? AssumedNumber
                       : special     ? TextAfter(text, 1)
                                     : TextAfter(text, head->name.size());
    return 0;
}

// Plover's and Robin's head: perhaps Robin's block head, then the device by
// the family's lookup, and the number behind it.
uint32_t PlainHeadRead(const DesignationReading& reading, DesignationHead* head) {
    DesignationFault* const fault = reading.Fault();
    const std::string_view designation = reading.designation;
    std::string_view text = designation;

    // Robin's block head is read before any device is looked for; its number
    // always starts at its third character.
    std::string_view blockText;
    if (reading.tables.rules->blockHead == DesignationBlockHead::OwnDevice) {
        size_t slash = 0;
        while (slash < text.size() && text[slash] != '\\') ++slash;
        if (slash != text.size()) {
            blockText = text.substr(0, slash);
            const size_t numberStart = slash < 2 ? slash : 2;
            if (!OwnBlockNumberRead(blockText.substr(numberStart), &head->blockNumber)) {
                return DesignationFail(fault, ResultBlockNumberError, ReasonBlockNotAllowed,
                                       numberStart, slash - numberStart);
            }
            if (fault != nullptr) fault->blockNumber = head->blockNumber;
            head->ownBlock = true;
            text = text.substr(slash + 1);
        }
    }

    const uint8_t recordNumber = text.empty() ? NoDevice : DeviceFind(reading.tables, text);
    if (recordNumber == NoDevice) {
        if (text.empty()) {
            return DesignationFail(fault, ResultDeviceNameError, ReasonDeviceUnknown,
                                   reading.OffsetOf(text), 0);
        }
        return NameFail(
            fault, ResultDeviceNameError, designation, text,
            [&reading](std::string_view name) { return NameLengthFind(reading.tables, name); });
    }
    HeadDeviceSet(reading.tables, recordNumber, head);
    head->nameText = text;
    if (head->ownBlock && !RecordNameBegins(blockText, *head->device)) {
        return DesignationFail(fault, ResultDeviceNameError, ReasonBlockDevice,
                               reading.OffsetOf(text), head->name.size());
    }

    // A lone device name stands for its number 0.
    head->numberAssumed = text.size() == 1;
    head->numberText = head->numberAssumed ? AssumedNumber : TextAfter(text, head->name.size());
    return 0;
}

}  // namespace

namespace {

// Plover's and Robin's designations in one pass: every shape, as the plain
// head and the steps behind it read them, Robin's block head included. Where
// the points come from (Plover's ranges or the live point counts) is the
// template's parameter, so that each family's reading is compiled without
// the other's branches.
template <bool Ranges, typename Outputs>
uint32_t PlainQuickReadFrom(const KoCommunicationCPUWren& cpu, const DesignationTables& tables,
                            std::string_view text, int32_t count, int32_t accessMode,
                            Outputs outputs) {
    const DesignationRules& rules = *tables.rules;
    std::string_view blockText;
    int32_t blockNumber = 0;
    bool ownBlock = false;
    if (rules.blockHead == DesignationBlockHead::OwnDevice) {
        size_t slash = 0;
        while (slash < text.size() && text[slash] != '\\') ++slash;
        if (slash != text.size()) {
            blockText = text.substr(0, slash);
            const size_t numberStart = slash < 2 ? slash : 2;
            if (!OwnBlockNumberRead(blockText.substr(numberStart), &blockNumber)) {
                return ResultBlockNumberError;
            }
            ownBlock = true;
            text = text.substr(slash + 1);
        }
    }
    const uint8_t recordNumber = text.empty() ? NoDevice : DeviceFind(tables, text);
    if (recordNumber == NoDevice) return ResultDeviceNameError;

    constexpr bool ranges = Ranges;
    const PloverRangeRecord* range = ranges ? &tables.ranges[recordNumber] : nullptr;
    const DeviceRecord* device = ranges ? nullptr : &tables.devices[recordNumber];
    const size_t nameLength =
        ranges ? RecordNameView(*range).size() : RecordNameView(*device).size();
    const uint32_t unit = ranges ? range->unit : device->unit;
    const uint32_t radix = ranges ? range->radix : device->radix;
    if (ownBlock && !RecordNameBegins(blockText, *device)) return ResultDeviceNameError;

    TypeWrite(outputs, static_cast<int32_t>(unit));
    const std::string_view numberText =
        text.size() == 1 ? AssumedNumber : TextAfter(text, nameLength);
    int32_t number = 0;
    if (uint32_t result = RadixTextConvert(numberText, static_cast<int32_t>(radix), &number);
        result != 0) {
        return result;
    }
    NumberWrite(outputs, number);
    const int64_t n = number;

    DesignationPoints points{.bitDevice = BitUnitIs(unit), .bitSpacing = rules.bitSpacing};
    if (ranges) {
        const PloverRangePoints found = PloverRangePointsFind(*range, n);
        if (!found.found) return ResultDeviceNumberError;
        points.first = found.first;
        points.end = found.end;
        points.baseAddress = found.baseAddress;
    } else {
        points.end = DevicePointCountGet(cpu, device->pointCount);
        if (n < 0 || n >= points.end) return ResultDeviceNumberError;
        points.baseAddress = device->baseAddress;
        if (ownBlock) {
            const uint32_t blockBytes =
                static_cast<uint32_t>(points.end) / 8 * (points.bitDevice ? 1 : 16);
            points.baseAddress += blockBytes * static_cast<uint32_t>(blockNumber);
        } else if (FileRegisterRecordIs(*device)) {
            points.baseAddress += cpu.FileRAreaAddressGet();
        }
    }
    return QuickEnd(outputs, points, n, static_cast<int32_t>(unit), number, count, accessMode,
                    rules.names[recordNumber].Get(), radix);
}

template <typename Outputs>
uint32_t PlainQuickRead(const KoCommunicationCPUWren& cpu, const DesignationTables& tables,
                        std::string_view text, int32_t count, int32_t accessMode, Outputs outputs) {
    return tables.rules->pointSource == DesignationPointSource::PloverRange
               ? PlainQuickReadFrom<true>(cpu, tables, text, count, accessMode, outputs)
               : PlainQuickReadFrom<false>(cpu, tables, text, count, accessMode, outputs);
}

}  // namespace

template <typename Outputs>
uint32_t KoCommunicationCPUWren::DesignationQuickRead(std::string_view designation, int32_t count,
                                                      int32_t accessMode, Outputs outputs) const {
    if (designation.empty()) return ResultDeviceNameError;
    const DesignationTables& tables = DesignationTablesGet();
    return tables.rules->forms
               ? FormsQuickRead(*this, tables, designation, count, accessMode, outputs)
               : PlainQuickRead(*this, tables, designation, count, accessMode, outputs);
}

// The host's text is borrowed for the call. Word access is never asked for,
// no name is handed back, and the host's count variable doubles as the
// available count. The one-pass reading writes the host's variables
// directly; a text it leaves undecided goes to the steps, which it would
// only leave undecided again. Defined beside the one-pass reading so that
// the reading is compiled into this call, without a call and its set-up of
// its own.
uint32_t KoCommunicationCPUWren::DeviceConvert(DeviceConvertRequest* request) {
    if (const uint32_t result = DesignationQuickRead(
            KoStringView(*request->designation), *request->count, 1, QuickConvertOutputs{request});
        result != QuickUndecided) {
        return result;
    }
    return DeviceConvertBySteps(request);
}

// No address is computed and the available count is not reported. Defined
// here for the same reason as DeviceConvert.
uint32_t KoCommunicationCPUWren::DeviceCheckConvert(DeviceDesignationRecord* record) {
    if (const uint32_t result =
            DesignationQuickRead(KoStringView(record->designation), record->count,
                                 record->accessMode, QuickRecordOutputs{record});
        result != QuickUndecided) {
        return result;
    }
    return DeviceCheckConvertBySteps(record);
}

uint32_t DesignationOnePassConvert(KoCommunicationCPUWren& cpu, DeviceDesignationRecord* record,
                                   const DesignationRequest& request, int32_t* address,
                                   int32_t* available) {
    const std::string_view designation = KoStringView(record->designation);
    if (request.fault == nullptr && request.nameWanted && !designation.empty()) {
        int32_t addressUnwanted = 0;
        if (const uint32_t result = cpu.DesignationQuickRead(
                designation, record->count, record->accessMode,
                QuickReadingOutputs{record, request.addressWanted ? address : &addressUnwanted,
                                    available});
            result != QuickUndecided) {
            return result;
        }
    }
    return cpu.DeviceDesignationConvert(record, request, address, available);
}

uint32_t KoCommunicationCPUWren::DeviceDesignationConvert(DeviceDesignationRecord* record,
                                                          const DesignationRequest& request,
                                                          int32_t* address, int32_t* available) {
    DesignationFault* const fault = request.fault;
    const std::string_view designation = KoStringView(record->designation);
    if (designation.empty()) return DesignationFail(fault, ResultDeviceNameError, ReasonEmpty);
    const DesignationTables& tables = DesignationTablesGet();
    const DesignationRules& rules = *tables.rules;
    const DesignationReading reading{*this, record, request, tables, designation};

    int32_t type = 0;
    DesignationHead head;
    if (uint32_t result =
            rules.forms ? FormsHeadRead(reading, &type, &head) : PlainHeadRead(reading, &head);
        result != 0) {
        return result;
    }

    const uint8_t recordNumber = head.recordNumber;
    if (fault != nullptr) fault->recordNumber = recordNumber;
    // Only a failing step asks where the name and its number lie in the text:
    // the number is the digits behind the name (a lone letter has none).
    const auto nameStart = [&reading, &head] { return reading.OffsetOf(head.nameText); };
    const auto numberSpan = [&]() -> std::pair<size_t, size_t> {
        if (head.numberAssumed) return {nameStart(), 1};
        const size_t at = reading.OffsetOf(head.numberText);
        if (head.numberText.empty()) return {nameStart(), at - nameStart()};
        return {at, head.numberText.size()};
    };

    // The form suits the unit: digits of a bit device, a bit of a word device.
    record->deviceType = type;
    const int32_t form = type >> FormShift;
    if (form == DigitForm && !BitUnitIs(head.unit)) {
        return DesignationFail(fault, ResultDeviceNameError, ReasonDigitDevice, 0, 2);
    }
    if (form == WordBitForm && head.unit != 2) {
        const size_t stopAt = designation.find('.', nameStart());
        return DesignationFail(fault, ResultDeviceNameError, ReasonBitDevice, stopAt,
                               designation.size() - stopAt);
    }
    type += static_cast<int32_t>(head.unit);
    record->deviceType = type;

    if (head.numberRead) {
        record->deviceNumber = head.number;
    } else if (uint32_t result = RadixTextConvert(head.numberText, static_cast<int32_t>(head.radix),
                                                  &record->deviceNumber);
               result != 0) {
        return NumberFail(fault, result, designation, head.numberText, head.radix, nameStart(),
                          head.name.size());
    }
    int64_t n = record->deviceNumber;
    if (fault != nullptr) fault->number = n;
    if (rules.forms &&
        (recordNumber == SpecialRelayRecord || recordNumber == SpecialRegisterRecord)) {
        n -= SpecialNumberFirst;
    }

    // The points that hold the number, and the address of the first of them.
    DesignationPoints points{
        .bitDevice = BitUnitIs(head.unit), .plain = form == 0, .bitSpacing = rules.bitSpacing};
    if (head.range != nullptr) {
        const PloverRangePoints found = PloverRangePointsFind(*head.range, n);
        if (!found.found) {
            const auto [at, length] = numberSpan();
            return DesignationFail(fault, ResultDeviceNumberError, ReasonRangeAbsent, at, length);
        }
        points.first = found.first;
        points.end = found.end;
        points.baseAddress = found.baseAddress;
        if (fault != nullptr) fault->pointCount = points.end - points.first;
    } else {
        const DeviceRecord& device = *head.device;
        const bool fileRBlock = !head.blockPrefix.empty();
        points.end = fileRBlock ? BlockPointCount : DevicePointCountGet(*this, device.pointCount);
        if (fault != nullptr) fault->pointCount = points.end;
        if (n < 0 || n >= points.end) {
            const auto [at, length] = numberSpan();
            return DesignationFail(fault, ResultDeviceNumberError, ReasonNumberRange, at, length);
        }
        // A file register block holds R of its own; R itself lies in the file
        // register area, below the comments at the top of the cassette. An
        // extension memory block spans the device's points: 1024 bytes of EM
        // bits, 16384 bytes of ED words.
        if (fileRBlock) {
            points.baseAddress = head.blockAddress;
        } else if (head.ownBlock) {
            const uint32_t blockBytes =
                static_cast<uint32_t>(points.end) / 8 * (points.bitDevice ? 1 : 16);
            points.baseAddress =
                device.baseAddress + blockBytes * static_cast<uint32_t>(head.blockNumber);
        } else {
            points.baseAddress = device.baseAddress;
            if (FileRegisterRecordIs(device)) {
                points.baseAddress += FileRAreaAddressGet();
            }
        }
    }
    if (form == DigitForm && !DigitSpanFits(n, type, points.end)) {
        const auto [at, length] = numberSpan();
        return DesignationFail(fault, ResultDeviceNumberError, ReasonDigitSpan, at, length);
    }

    if (uint32_t result =
            DesignationEnd(record, request, points, n, numberSpan, address, available);
        result != 0) {
        return result;
    }

    if (request.nameWanted) {
        if (!head.blockPrefix.empty()) {
            // The prefix as typed, directly followed in the text by the R.
            // The usual typing (no leading zero) has an immortal name.
            const std::string_view typed(head.blockPrefix.data(), head.blockPrefix.size() + 1);
            KoString name = FileRBlockNames.Find(typed);
            if (name == nullptr) name = KoStringMake(typed);
            if (name == nullptr) return DesignationFail(fault, ResultNoMemory, ReasonNoMemory);
            KoStringAssign(&record->deviceName, name);
        } else {
            KoStringAssign(&record->deviceName, rules.names[recordNumber].Get());
        }
    }
    record->radix = static_cast<int32_t>(head.radix);
    return DesignationFail(fault, 0, ReasonAccepted);
}
