// The one designation reader of every family: D100, X1F, K4M0, D100.F, M9000,
// ER1\R100 (the Wren family), W1ff (Plover) and EM3\EM100 (Robin) to device
// number, type word, normalised name and byte address. It works on views of
// the host's text and allocates nothing unless the caller wants a block-form
// name typed otherwise than usual.
//
// A reading is a row of steps, each forward only: a step that fails names
// its reason and the bytes at fault, and the order of the steps decides the
// result code and what the record holds. The family's rules
// (DesignationRules) say which head steps run: the Wren family's digit
// prefix, bit suffix, special numbers and ER block head, Plover's plain head,
// or Robin's head with its own-device block head. One ending finishes
// every family: the points that hold the number, the digit span, the count,
// the address, word access, the name and the radix.
//
// The reader is compiled once for each use: a template over where the
// results go (DeviceConvert's host variables, DeviceCheckConvert's record,
// the diagnosis's record with the address) and over where the faults go
// (nowhere on the host paths; reason, span and facts for the diagnosis), so
// the host paths carry no wording and the diagnosis reads what they read.
#include "designation/DesignationReader.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "designation/DesignationEnding.h"
#include "designation/DesignationFault.h"
#include "designation/DesignationSteps.h"
#include "designation/DesignationVocabulary.h"
#include "layout/Blocks.h"
#include "tables/BlockGroups.h"
#include "tables/ByteRecord.h"
#include "tables/DeviceRecord.h"
#include "tables/DeviceRows.h"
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

// Every device is numbered in radix 10 or 16, so that a reading knows the
// rules of no other radix and the one digit loop reads every number whole.
static_assert([] {
    for (const DeviceRow& row : DeviceRows) {
        if (row.radix != 10 && row.radix != 16) return false;
    }
    return true;
}());
static_assert([] {
    for (const PloverRangeRecord& range : PloverRangeTableInitial) {
        if (range.radix != 16) return false;
    }
    return true;
}());
constexpr uint32_t RadixKnown(uint32_t radix) {
    if (radix != 10 && radix != 16) __builtin_unreachable();
    return radix;
}
constexpr uint32_t DeviceRadixGet(const DeviceRecord& device) { return RadixKnown(device.radix); }
// Plover's ranges are all numbered in radix 16 (asserted above), and no
// setting changes a range's radix.
constexpr uint32_t DeviceRadixGet(const PloverRangeRecord&) { return 16; }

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
    uint8_t recordNumber = 0;
    const DeviceRecord* device = nullptr;      // Wren family and Robin
    const PloverRangeRecord* range = nullptr;  // Plover
    uint32_t nameLength = 0;                   // letters of the table row's name
    std::string_view nameText;                 // the text from the device name on
    uint32_t unit = 0;
    uint32_t radix = 0;
    bool numberRead = false;
    int32_t number = 0;
    bool numberAssumed = false;  // a lone letter: no number written
    std::string_view numberText;
    std::string_view blockPrefix;  // ER<n>\ as typed, the name's head
    uint32_t blockAddress = 0;
    bool ownBlock = false;  // Robin's <device><n>\ head
    int32_t blockNumber = 0;
    uint32_t numberEnd = 0;  // Robin: where the digits behind the name stop, from the name on
};

// Where the number's bytes lie in the text, for a fault on it: the digits
// behind the name (a lone letter has none and stands for its number).
std::pair<size_t, size_t> NumberSpanGet(std::string_view designation, const DesignationHead& head) {
    const size_t nameStart = OffsetGet(designation, head.nameText.data());
    if (head.numberAssumed) return {nameStart, 1};
    const size_t at = OffsetGet(designation, head.numberText.data());
    if (head.numberText.empty()) return {nameStart, at - nameStart};
    return {at, head.numberText.size()};
}

// The three shapes of reading the families' rules make, each compiled on its
// own so that none pays for another's branches: the Wren family's forms,
// Plover's plain head on its ranges, Robin's plain head on device records.
enum class DesignationShape : uint8_t { Forms, Ranges, Plain };

template <DesignationShape Shape>
void HeadDeviceSet(const DesignationTables& tables, uint8_t recordNumber, DesignationHead* head) {
    head->recordNumber = recordNumber;
    if constexpr (Shape == DesignationShape::Ranges) {
        const PloverRangeRecord& range = tables.ranges[recordNumber];
        head->range = &range;
        head->device = nullptr;
        head->nameLength = range.name[1] != 0 ? 2 : 1;
        head->unit = range.unit;
        head->radix = DeviceRadixGet(range);
    } else {
        const DeviceRecord& device = tables.devices[recordNumber];
        head->device = &device;
        head->range = nullptr;
        head->nameLength = device.name[1] != 0 ? 2 : 1;
        head->unit = device.unit;
        head->radix = DeviceRadixGet(device);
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

// The device the first letter of the text names alone, for a fault on the
// digit behind it (M1G, XG0): the reading stopped before it found a device.
template <typename Faults>
void LetterDeviceNote(const DesignationTables& tables, std::string_view name, Faults& faults) {
    if constexpr (Faults::Kept) {
        const uint8_t found = DeviceIndexFind(*tables.index, name.substr(0, 1));
        faults.LetterDevice(found == NoDevice ? -1 : found);
    }
}

// The bit suffix behind the full stop at text[stop]: the bit number, or the
// fault. Out of line, so that a text without one pays nothing for it.
template <typename Faults>
[[gnu::noinline]] uint32_t BitSuffixRead(std::string_view designation, std::string_view text,
                                         size_t stop, int32_t count, uint32_t* bitNumber,
                                         Faults& faults) {
    const size_t stopAt = OffsetGet(designation, text.data()) + stop;
    if (count != NoCount) {
        return faults.Fail(ResultDeviceNameError, ReasonFormCount, stopAt, text.size() - stop);
    }
    const std::string_view bitText = TextAfter(text, stop + 1);
    size_t at = 0;
    const uint64_t bit = DigitsConsume(bitText, at, 16);
    // The full stop with nothing behind it, the first byte that is no
    // hexadecimal digit, or a whole number past F.
    if (bitText.empty()) return faults.Fail(ResultDeviceNameError, ReasonBitNumber, stopAt, 1);
    if (at != bitText.size()) {
        return faults.Fail(ResultDeviceNameError, ReasonBitNumber, stopAt + 1 + at, 1);
    }
    faults.BitNumber(static_cast<int32_t>(bit));
    if (bit > BitSuffixLast) {
        return faults.Fail(ResultDeviceNameError, ReasonBitNumber, stopAt + 1, bitText.size());
    }
    *bitNumber = static_cast<uint32_t>(bit);
    return 0;
}

// The first step of the Wren family's head behind any digit prefix: the row
// whose name begins the device part, and the digits of its radix behind the
// name. Sixteen bytes, so that it is handed on in two registers (a
// designation's length is 32 bits).
struct FormsStart {
    static constexpr bool BlockRead = false;
    static constexpr uint32_t partStart = 0;  // the device part is the text
    static constexpr uint32_t blockNumber = 0;

    uint64_t digits = 0;
    uint32_t digitsEnd = 0;  // where the digits behind the found name stop
    uint8_t found = NoDevice;
};
static_assert(sizeof(FormsStart) == 16);

// The first step of a text that begins with a block head ER<n>: the step
// reads the block's number and where the head ends too, and the device part
// behind its backslash, so that the head reads none of its bytes again.
struct FormsBlockStart : FormsStart {
    static constexpr bool BlockRead = true;
    uint32_t partStart = 0;  // behind the backslash; 0 if the text begins with no block head
    uint32_t blockNumber = 0;
};

// Where the first full stop is, the length if none.
constexpr size_t FullStopFind(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] != '.') ++at;
    return at;
}

constexpr size_t RecordNameLength(const DeviceRecord& device) {
    return device.name[1] != 0 ? 2 : 1;
}

// The row whose name begins the text from at on, and the digits behind it.
[[gnu::always_inline]] inline void FormsDeviceStartRead(const DesignationTables& tables,
                                                        std::string_view text, size_t at,
                                                        FormsStart* start) {
    start->found = DeviceIndexFind(*tables.index, TextAfter(text, at));
    start->digitsEnd = static_cast<uint32_t>(at);
    if (start->found != NoDevice) {
        const DeviceRecord& device = tables.devices[start->found];
        at += RecordNameLength(device);
        start->digits = DigitsConsume(text, at, DeviceRadixGet(device));
        start->digitsEnd = static_cast<uint32_t>(at);
    }
}

// No device of the Wren family begins with E, so a text that does may begin
// with a block head: ER, decimal digits and the backslash. Its digits
// are read as the block step reads them, and the device part behind it as
// any text's first step reads its device.
static_assert([] {
    for (size_t r = 0; r < ModelRecordCount; ++r) {
        if (DeviceRows[r].name[0] == 'E') return false;
    }
    return true;
}());
[[gnu::always_inline]] inline FormsBlockStart FormsBlockStartRead(const DesignationTables& tables,
                                                                  std::string_view text) {
    FormsBlockStart start;
    if (text.size() < 4 || text[1] != 'R') return start;
    size_t at = 2;
    const uint64_t blockNumber = DigitsConsume(text, at, 10);
    if (at == 2 || at == text.size() || text[at] != '\\') return start;
    start.blockNumber = static_cast<uint32_t>(blockNumber);
    start.partStart = static_cast<uint32_t>(at + 1);
    FormsDeviceStartRead(tables, text, at + 1, &start);
    return start;
}

[[gnu::always_inline]] inline FormsStart FormsStartRead(const DesignationTables& tables,
                                                        std::string_view text) {
    FormsStart start;
    FormsDeviceStartRead(tables, text, 0, &start);
    return start;
}

// Block prefix ER<block>\ in front of R, the backslash at whole[slash]; it
// is kept as written for the name. The first step has read the block number
// of a text that begins with the head. The device part behind the backslash
// becomes the text. Not 0: the reading ends with this result.
template <typename Start, typename Faults>
[[gnu::always_inline]] inline uint32_t FormsBlockStep(const CpuSettings& settings,
                                                      std::string_view designation,
                                                      std::string_view whole, size_t slash,
                                                      const Start& start, DesignationHead* head,
                                                      std::string_view* text, Faults& faults) {
    const std::string_view blockText = whole.substr(0, slash);
    // Locals, so that the head stays out of memory on the hot paths.
    uint32_t reason = ReasonAccepted;
    int32_t blockNumber = -1;
    uint32_t blockAddress = 0;
    uint32_t result = 0;
    if (Start::BlockRead && start.partStart != 0) {
        blockNumber = static_cast<int32_t>(start.blockNumber);
        result = ExtendFileRBlockAnswerRead(settings, blockNumber, &blockAddress, &reason);
    } else {
        result = ExtendFileRBlockRead(settings, blockText, &blockAddress, &reason, &blockNumber);
    }
    head->blockAddress = blockAddress;
    head->blockNumber = blockNumber;
    if (blockNumber >= 0) faults.BlockNumber(blockNumber);
    if (result != 0) {
        const uint32_t failed =
            faults.Fail(result, reason, OffsetGet(designation, blockText.data()), blockText.size());
        if (faults.Ends()) return failed;
    }
    head->blockPrefix = whole.substr(0, slash + 1);
    *text = whole.substr(slash + 1);
    if (text->empty() || (*text)[0] != 'R') {
        return faults.Fail(
            ResultDeviceNameError, ReasonBlockDevice,
            OffsetGet(designation, head->blockPrefix.data()) + slash + (text->empty() ? 0 : 1), 1);
    }
    return 0;
}

// The Wren family's head, step by step: the digit prefix, the bit suffix,
// the lone letter, M and D from 9000, the ER block head, the device. A sink
// that keeps faults goes on past a fault wherever the steps behind it can
// still read (see FaultsKept); its outputs are written no more.
template <typename Outputs, typename Faults, typename Start>
[[gnu::always_inline]] inline uint32_t FormsHeadRead(const DesignationTables& tables,
                                                     const CpuSettings& settings,
                                                     std::string_view designation, int32_t count,
                                                     int32_t* type, DesignationHead* head,
                                                     Outputs& outputs, Faults& faults,
                                                     Start start) {
    std::string_view text = designation;
    *type = 0;
    outputs.Type(0);

    // Digit prefix: K and one digit d from 1 to 8, d x 4 bits of a bit device.
    // A digit's value below 10 is its decimal value, so the range test also
    // refuses every character that is no decimal digit.
    // (A text read from a block head's first step begins with E.)
    if (!Start::BlockRead && text[0] == 'K') {
        if (count != NoCount) {
            return faults.Fail(ResultDeviceNameError, ReasonFormCount, 0, text.size() < 2 ? 1 : 2);
        }
        if (text.size() < 4) {
            // K, Kd or KdX: no device with a number behind the prefix.
            return text.size() < 3
                       ? faults.Fail(ResultDeviceNameError, ReasonDeviceUnknown, text.size(), 0)
                       : faults.Fail(ResultDeviceNameError, ReasonNumberMissing, 2, 1);
        }
        const uint32_t digits = DigitValueGet(text[1]);
        if (digits < 10) faults.DigitCount(static_cast<int32_t>(digits));
        if (digits < DigitCountFirst || digits > DigitCountLast) {
            return faults.Fail(ResultDeviceNameError, ReasonDigitCount, 1, 1);
        }
        *type = (DigitForm << FormShift) + static_cast<int32_t>(digits << FormParameterShift);
        outputs.Type(*type);
        text = TextAfter(text, 2);
        if constexpr (!Start::BlockRead) start = FormsStartRead(tables, text);
    }

    // The letters in front name a device and the digits of its radix behind
    // them are its number, unless a full stop or a backslash makes the text
    // another shape: the first full stop ends the device part, and the first
    // backslash in front of it ends a block prefix (one behind it belongs to
    // the bit number, which then fails). Letters and digits are neither, so
    // the search for them starts where the digits stop, and a text whose
    // digits reach its end is not searched at all.
    const uint8_t found = start.found;
    const size_t partStart = start.partStart;
    // No device begins the text and no block head ER<n>\ can: whatever
    // the steps behind would read, the reading ends with the name error.
    // Outputs that keep nothing of a failed reading need not watch them.
    if constexpr (!Faults::Kept && !Outputs::WritesOnFailure) {
        if (found == NoDevice && text[0] != 'E') return ResultDeviceNameError;
    }
    const size_t nameLength = found != NoDevice ? RecordNameLength(tables.devices[found]) : 0;
    const size_t digitsEnd = start.digitsEnd;
    const uint64_t digits = start.digits;
    const uint32_t foundRadix = found != NoDevice ? DeviceRadixGet(tables.devices[found]) : 0;
    size_t stop = digitsEnd;
    size_t slash = partStart != 0 ? partStart - 1 : std::string_view::npos;
    // Letters and digits (a digit value below 36) are passed over one
    // table read each.
    while (stop < text.size()) {
        const char c = text[stop];
        if (DigitValueGet(c) >= 36) {
            if (c == '.') break;
            if (c == '\\' && slash == std::string_view::npos) slash = stop;
        }
        ++stop;
    }
    // The found name's number text is all digits of its radix, up to the end
    // of the device part.
    const bool digitsWhole =
        found != NoDevice && digitsEnd == stop && stop > partStart + nameLength;

    // Bit suffix: a full stop and a hexadecimal bit number of a word device.
    // It replaces a digit prefix. A reading that goes on past a fault here
    // checks the device part with the bit form as written.
    if (stop != text.size()) {
        uint32_t bit = 0;
        if (const uint32_t failed = BitSuffixRead(designation, text, stop, count, &bit, faults);
            failed != 0 && faults.Ends()) {
            return failed;
        }
        *type = WordBitTypeGet(bit);
        if (!faults.Failed()) outputs.Type(*type);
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
        // The digits read behind M or D are this number when they reach the
        // end of the device part.
        int32_t value = static_cast<int32_t>(digits);
        uint32_t result = 0;
        if (!digitsWhole || nameLength != 1 || foundRadix != 10) {
            result = RadixTextConvert(number, 10, &value);
        }
        if (result != 0) {
            const uint32_t failed = NumberFail(faults, result, designation, number, 10,
                                               OffsetGet(designation, text.data()), 1);
            LetterDeviceNote(tables, text, faults);
            if (faults.Ends()) return failed;
        } else {
            head->number = value;
            special = value >= SpecialNumberFirst;
            head->numberRead = true;
        }
    }

    if (slash != std::string_view::npos) {
        if (const uint32_t failed =
                FormsBlockStep(settings, designation, whole, slash, start, head, &text, faults);
            failed != 0) {
            return failed;
        }
    }

    // The device part without a block head starts with the name found above
    // (a full stop right behind one letter reads as the end of the text).
    uint8_t recordNumber = found;
    if (special) {
        const char specialKey[2] = {'S', text[0]};
        recordNumber = DeviceIndexFind(*tables.index, std::string_view(specialKey, 2));
    } else if (slash != std::string_view::npos && partStart == 0) {
        recordNumber = DeviceIndexFind(*tables.index, text);
    }
    if (recordNumber == NoDevice) {
        const uint32_t failed =
            NameFail(faults, ResultDeviceNameError, designation, text,
                     [&tables](std::string_view name) { return NameLengthFind(tables, name); });
        LetterDeviceNote(tables, text, faults);
        return failed;
    }
    // The row found in front of the digits is the device unless M or D from
    // 9000 or a block head made it another; its facts are already at hand.
    if (recordNumber == found) {
        head->recordNumber = found;
        head->device = &tables.devices[found];
        head->nameLength = static_cast<uint32_t>(nameLength);
        head->unit = head->device->unit;
        head->radix = foundRadix;
    } else {
        HeadDeviceSet<DesignationShape::Forms>(tables, recordNumber, head);
    }
    head->nameText = text;

    // The number follows the name; SM and SD reached from M and D have the S
    // in front only in the lookup. The index reaches a two-letter name only
    // through a second letter, so a lone character always names a one-letter
    // device. The digits read behind the found name are the number when they
    // make its whole number text and its radix reads them as they were read.
    // (Behind M or D that number is the one the M and D step read.)
    if (digitsWhole && recordNumber == found && (head->radix == 10 || head->radix == 16)) {
        head->number = static_cast<int32_t>(digits);
        head->numberRead = true;
    } else {
        head->numberRead = head->numberRead && head->radix == 10 &&
                           (numberAssumed || special || head->nameLength == 1);
    }
    head->numberAssumed = numberAssumed;
    // The number text is read on only when no number is read yet; the
    // diagnosis also places its faults by it.
    if (Faults::Kept || !head->numberRead) {
        head->numberText = numberAssumed ? AssumedNumber
                           : special     ? TextAfter(text, 1)
                                         : TextAfter(text, head->nameLength);
    }
    return 0;
}

// Plover's head: the device by the family's lookup, and the number behind
// it. Its steps read from left to right, so the first fault is the leftmost.
template <DesignationShape Shape, typename Faults>
[[gnu::always_inline]] inline uint32_t PlainHeadRead(const DesignationTables& tables,
                                                     std::string_view designation,
                                                     DesignationHead* head, Faults& faults) {
    const std::string_view text = designation;
    const uint8_t recordNumber = DeviceFind(tables, text);
    if (recordNumber == NoDevice) {
        return NameFail(faults, ResultDeviceNameError, designation, text,
                        [&tables](std::string_view name) { return NameLengthFind(tables, name); });
    }
    HeadDeviceSet<Shape>(tables, recordNumber, head);
    head->nameText = text;

    // A lone device name stands for its number 0.
    head->numberAssumed = text.size() == 1;
    head->numberText = head->numberAssumed ? AssumedNumber : TextAfter(text, head->nameLength);
    return 0;
}

// Robin's head: perhaps its block head <device><n>\, then the device by the
// family's lookup, and the number behind it. Its steps read from left to
// right, so the first fault is the leftmost. Every name is two letters of a
// decimal device and the index finds a row only from two capitals
// (OwnBlockTablesFit), so the number always starts at the third character of
// the device part.
template <typename Faults>
[[gnu::always_inline]] inline uint32_t OwnBlockHeadRead(const DesignationTables& tables,
                                                        std::string_view designation,
                                                        DesignationHead* head, Faults& faults) {
    std::string_view text = designation;

    // The block head is read before any device is looked for; its number
    // always starts at its third character. The decimal digits from there
    // on are read while the search for the backslash passes over them: the
    // block number when they run up to it, the device's number when they run
    // to the end.
    std::string_view blockText;
    uint64_t digits = 0;
    size_t digitsEnd = 0;
    size_t slash = 0;
    if (text.size() >= 2 && text[0] != '\\' && text[1] != '\\') {
        digitsEnd = 2;
        digits = DigitsConsume(text, digitsEnd, 10);
        slash = digitsEnd;
    }
    while (slash < text.size() && text[slash] != '\\') ++slash;
    if (slash != text.size()) {
        blockText = std::string_view(text.data(), slash);
        const size_t numberStart = slash < 2 ? slash : 2;
        int32_t blockNumber = 0;
        if (slash == digitsEnd) {
            // Digits alone, or none: the number atol reads.
            if (digits > OwnBlockNumberLast) {
                return faults.Fail(ResultBlockNumberError, ReasonBlockNotAllowed, numberStart,
                                   slash - numberStart);
            }
            blockNumber = static_cast<int32_t>(digits);
        } else if (!OwnBlockNumberRead(blockText.substr(numberStart), &blockNumber)) {
            return faults.Fail(ResultBlockNumberError, ReasonBlockNotAllowed, numberStart,
                               slash - numberStart);
        }
        head->blockNumber = blockNumber;
        faults.BlockNumber(blockNumber);
        head->ownBlock = true;
        text = TextAfter(text, slash + 1);
        // The digits behind the device's name, read once here.
        digitsEnd = 2;
        digits = DigitsConsume(text, digitsEnd, 10);
    }

    const uint8_t recordNumber = DeviceFind(tables, text);
    if (recordNumber == NoDevice) {
        return NameFail(faults, ResultDeviceNameError, designation, text,
                        [&tables](std::string_view name) { return NameLengthFind(tables, name); });
    }
    const DeviceRecord& device = tables.devices[recordNumber];
    head->recordNumber = recordNumber;
    head->device = &device;
    head->nameLength = 2;
    head->unit = device.unit;
    head->radix = 10;
    head->nameText = text;
    if (head->ownBlock && !(blockText.size() >= 2 && blockText[0] == device.name[0] &&
                            blockText[1] == device.name[1])) {
        return faults.Fail(ResultDeviceNameError, ReasonBlockDevice,
                           OffsetGet(designation, text.data()), head->nameLength);
    }

    // The digits behind the name are the number when they run to the end;
    // otherwise the first byte behind them, or the end right behind the
    // name, is at fault.
    head->numberText = TextAfter(text, 2);
    head->number = static_cast<int32_t>(digits);
    head->numberRead = digitsEnd == text.size() && digitsEnd > 2;
    head->numberEnd = static_cast<uint32_t>(digitsEnd);
    return 0;
}

// The rest of the reading once the head has found the device: the form, the
// number, the points that hold it and the ending. The outputs take the type
// word and the number where the steps write them and the rest on success;
// Outputs::NameTaken says whether they take a name, so that DeviceConvert
// neither looks one up nor allocates one.
template <DesignationShape Shape, typename Outputs, typename Faults>
[[gnu::always_inline]] inline uint32_t DesignationFinish(const DesignationTables& tables,
                                                         const CpuSettings& settings,
                                                         std::string_view designation,
                                                         int32_t count, int32_t accessMode,
                                                         int32_t type, const DesignationHead& head,
                                                         Outputs& outputs, Faults& faults) {
    constexpr bool forms = Shape == DesignationShape::Forms;
    const DesignationRules& rules = *tables.rules;

    const uint8_t recordNumber = head.recordNumber;
    faults.RecordNumber(recordNumber);
    // Only a failing step asks where the name and its number lie in the text:
    // the number is the digits behind the name (a lone letter has none).
    const auto nameStart = [&designation](const DesignationHead& read) {
        return OffsetGet(designation, read.nameText.data());
    };
    const auto numberSpan = [&designation](const DesignationHead& read) {
        return NumberSpanGet(designation, read);
    };

    // The form suits the unit: digits of a bit device, a bit of a word device.
    if (!faults.Failed()) outputs.Type(type);
    const int32_t form = type >> FormShift;
    if (form == DigitForm && !BitUnitIs(head.unit)) {
        const uint32_t failed = faults.Fail(ResultDeviceNameError, ReasonDigitDevice, 0, 2);
        if (faults.Ends()) return failed;
    } else if (form == WordBitForm && head.unit != 2) {
        size_t stopAt = 0;
        if constexpr (Faults::Kept) stopAt = designation.find('.', nameStart(head));
        const uint32_t failed = faults.Fail(ResultDeviceNameError, ReasonBitDevice, stopAt,
                                            designation.size() - stopAt);
        if (faults.Ends()) return failed;
    }
    type += static_cast<int32_t>(head.unit);
    if (!faults.Failed()) outputs.Type(type);

    int32_t number = 0;
    if (head.numberRead) {
        number = head.number;
    } else if constexpr (Shape == DesignationShape::Plain) {
        // The head read the digits behind the name: none is no number, a
        // byte behind them none of its digits.
        const uint32_t result =
            head.numberEnd == head.nameLength ? ResultDeviceNameError : ResultDeviceNumberError;
        return NumberFail(faults, result, designation, head.numberText, 10, nameStart(head),
                          head.nameLength);
    } else {
        if (uint32_t result = RadixTextConvert(
                head.numberText, static_cast<int32_t>(RadixKnown(head.radix)), &number);
            result != 0) {
            return NumberFail(faults, result, designation, head.numberText, head.radix,
                              nameStart(head), head.nameLength);
        }
    }
    // Every fault that may lie left of one already met lies in the head, the
    // form or the number text: a reading that failed ends here.
    if (faults.Failed()) return faults.Result();
    outputs.Number(number);
    int64_t n = number;
    faults.Number(n);
    // Only the Wren family's SM and SD count from a first number other than 0.
    if constexpr (forms) n -= settings.RecordPoints.rows[recordNumber].firstNumber;

    // The points that hold the number, and the address of the first of them.
    DesignationPoints points{
        .bitDevice = BitUnitIs(head.unit), .plain = form == 0, .bitSpacing = rules.bitSpacing};
    if constexpr (Shape == DesignationShape::Ranges) {
        const PloverRangePoints found = PloverRangePointsFind(*head.range, n);
        if (!found.found) {
            if constexpr (Faults::Kept) {
                const auto [at, length] = numberSpan(head);
                return faults.Fail(ResultDeviceNumberError, ReasonRangeAbsent, at, length);
            }
            return ResultDeviceNumberError;
        }
        points.first = found.first;
        points.end = found.end;
        points.baseAddress = found.baseAddress;
        faults.PointCount(points.end - points.first);
    } else {
        const DeviceRecordPoints& record = settings.RecordPoints.rows[recordNumber];
        const bool fileRBlock = forms && !head.blockPrefix.empty();
        // Robin's devices are extension memories, with their fixed points.
        if constexpr (Shape == DesignationShape::Plain) {
            points.end = ExtensionMemoryPointCount;
        } else {
            points.end = fileRBlock ? BlockPointCount : record.pointCount;
        }
        faults.PointCount(points.end);
        if (n < 0 || n >= points.end) {
            if constexpr (Faults::Kept) {
                const auto [at, length] = numberSpan(head);
                return faults.Fail(ResultDeviceNumberError, ReasonNumberRange, at, length);
            }
            return ResultDeviceNumberError;
        }
        // A file register block holds R of its own (R itself lies in the file
        // register area, where the record's address already points). An
        // extension memory block spans the device's points: 1024 bytes of EM
        // bits, 16384 bytes of ED words.
        if (fileRBlock) {
            points.baseAddress = head.blockAddress;
        } else if (!forms && head.ownBlock) {
            constexpr uint32_t bitBlockBytes = ExtensionMemoryPointCount / 8;
            const uint32_t blockBytes = points.bitDevice ? bitBlockBytes : 16 * bitBlockBytes;
            points.baseAddress =
                record.baseAddress + blockBytes * static_cast<uint32_t>(head.blockNumber);
        } else {
            points.baseAddress = record.baseAddress;
        }
    }
    if (form == DigitForm && !DigitSpanFits(n, type, points.end)) {
        if constexpr (Faults::Kept) {
            const auto [at, length] = numberSpan(head);
            return faults.Fail(ResultDeviceNumberError, ReasonDigitSpan, at, length);
        }
        return ResultDeviceNumberError;
    }

    // Only a sink that keeps faults asks where the number lies.
    std::pair<size_t, size_t> wordSpan{};
    if constexpr (Faults::Kept) wordSpan = numberSpan(head);
    uint32_t address = 0;
    if (uint32_t result =
            DesignationEnd(outputs, faults, points, n, count, accessMode, wordSpan, &address);
        result != 0) {
        return result;
    }

    KoString name = nullptr;
    if constexpr (Outputs::NameTaken) {
        if (forms && !head.blockPrefix.empty()) {
            // The prefix as typed, directly followed in the text by the R.
            // The usual typing (no leading zero) has an immortal name. A
            // block that answers has its number and ER and decimal digits
            // in front of its backslash.
            const std::string_view typed(head.blockPrefix.data(), head.blockPrefix.size() + 1);
            const auto block = static_cast<uint32_t>(head.blockNumber);
            if (block >= 1 && block <= BlockNumberLast && typed[2] != '0') {
                name = FileRBlockNames.Get(block);
            } else {
                name = KoStringMake(typed);
            }
            if (name == nullptr) {
                outputs.NoMemory();
                return faults.Fail(ResultNoMemory, ReasonNoMemory);
            }
        } else {
            name = rules.names[recordNumber].Get();
        }
    }
    faults.Fail(0, ReasonAccepted);
    return outputs.Accept(type, number, address, name, static_cast<int32_t>(head.radix));
}

// The head of Plover or of Robin, then the rest.
template <DesignationShape Shape, typename Outputs, typename Faults>
[[gnu::always_inline]] inline uint32_t DesignationReadAs(const DesignationTables& tables,
                                                         const CpuSettings& settings,
                                                         std::string_view designation,
                                                         int32_t count, int32_t accessMode,
                                                         Outputs& outputs, Faults& faults) {
    DesignationHead head;
    uint32_t result = 0;
    if constexpr (Shape == DesignationShape::Plain) {
        result = OwnBlockHeadRead(tables, designation, &head, faults);
    } else {
        result = PlainHeadRead<Shape>(tables, designation, &head, faults);
    }
    if (result != 0) return result;
    return DesignationFinish<Shape>(tables, settings, designation, count, accessMode, 0, head,
                                    outputs, faults);
}

// The Wren family's head from its first step on (start; after a digit
// prefix the head reads it itself), then the rest. The host paths read it
// out of line (FormsReadOnHost), so that the plain designation, which the
// first step reads whole, pays nothing for the values the other shapes keep
// alive.
template <typename Outputs, typename Faults, typename Start>
[[gnu::always_inline]] inline uint32_t FormsReadOnBody(const DesignationTables& tables,
                                                       const CpuSettings& settings,
                                                       std::string_view designation, int32_t count,
                                                       int32_t accessMode, Outputs& outputs,
                                                       Faults& faults, Start start) {
    int32_t type = 0;
    DesignationHead head;
    if (uint32_t result = FormsHeadRead(tables, settings, designation, count, &type, &head, outputs,
                                        faults, start);
        result != 0) {
        return result;
    }
    return DesignationFinish<DesignationShape::Forms>(tables, settings, designation, count,
                                                      accessMode, type, head, outputs, faults);
}

// The host paths' reading from the first step on, out of line with its own
// outputs made from the host's argument, so that the first step hands over
// with a jump and keeps no values of its own alive.
template <typename Outputs, typename Start>
[[gnu::noinline]] uint32_t FormsReadOnHost(const DesignationTables& tables,
                                           const CpuSettings& settings,
                                           typename Outputs::Argument* argument,
                                           Start start) noexcept {
    Outputs outputs(argument);
    FaultsIgnored faults;
    return FormsReadOnBody(tables, settings, Outputs::DesignationGet(argument),
                           Outputs::CountGet(argument), Outputs::AccessModeGet(argument), outputs,
                           faults, start);
}

// The Wren family's reading on from the first step: out of line on the host
// paths, in line where the faults are kept.
template <typename Outputs, typename Faults, typename Start>
[[gnu::always_inline]] inline uint32_t FormsReadOn(const DesignationTables& tables,
                                                   const CpuSettings& settings,
                                                   std::string_view designation, int32_t count,
                                                   int32_t accessMode, Outputs& outputs,
                                                   Faults& faults, Start start) {
    if constexpr (Faults::Kept) {
        return FormsReadOnBody(tables, settings, designation, count, accessMode, outputs, faults,
                               start);
    } else {
        return FormsReadOnHost<Outputs>(tables, settings, outputs.ArgumentGet(), start);
    }
}

// A text that begins with E (no device of the Wren family does), read from
// its first step on, which reads a block head in front of the device part. When the digits
// behind the device's name run to the end of the text, the head has nothing
// more to read than the block and the R behind it (no full stop, no second
// backslash, the number already read), and the rest follows at once; any
// other text goes on with the head from that step.
template <typename Outputs, typename Faults>
[[gnu::always_inline]] inline uint32_t FormsBlockReadOnBody(const DesignationTables& tables,
                                                            const CpuSettings& settings,
                                                            std::string_view designation,
                                                            int32_t count, int32_t accessMode,
                                                            Outputs& outputs, Faults& faults) {
    const FormsBlockStart start = FormsBlockStartRead(tables, designation);
    if (start.found != NoDevice && start.digitsEnd == designation.size()) {
        const DeviceRecord& device = tables.devices[start.found];
        const size_t nameLength = RecordNameLength(device);
        if (start.digitsEnd > start.partStart + nameLength) {
            outputs.Type(0);
            DesignationHead head;
            std::string_view text;
            if (const uint32_t failed =
                    FormsBlockStep(settings, designation, designation, start.partStart - 1, start,
                                   &head, &text, faults);
                failed != 0) {
                return failed;
            }
            HeadDeviceSet<DesignationShape::Forms>(tables, start.found, &head);
            head.nameText = text;
            head.number = static_cast<int32_t>(start.digits);
            head.numberRead = true;
            if constexpr (Faults::Kept) head.numberText = TextAfter(text, nameLength);
            return DesignationFinish<DesignationShape::Forms>(tables, settings, designation, count,
                                                              accessMode, 0, head, outputs, faults);
        }
    }
    return FormsReadOn(tables, settings, designation, count, accessMode, outputs, faults, start);
}

// The host paths' reading of such a text, out of line as FormsReadOnHost,
// so that the plain reading keeps its registers to itself.
template <typename Outputs>
[[gnu::noinline]] uint32_t FormsBlockReadOnHost(const DesignationTables& tables,
                                                const CpuSettings& settings,
                                                typename Outputs::Argument* argument) noexcept {
    Outputs outputs(argument);
    FaultsIgnored faults;
    return FormsBlockReadOnBody(tables, settings, Outputs::DesignationGet(argument),
                                Outputs::CountGet(argument), Outputs::AccessModeGet(argument),
                                outputs, faults);
}

// The Wren family's reading. Its first step finds the row whose name begins
// the text and reads the digits behind it; when those digits run to the end
// of the text, the head has nothing more to read (no prefix, no full stop, no
// backslash, the number already read; M and D from 9000 looked up as SM and
// SD) and the rest follows at once. Any other text goes on with the head from
// that step.
template <typename Outputs, typename Faults>
[[gnu::always_inline]] inline uint32_t FormsRead(const DesignationTables& tables,
                                                 const CpuSettings& settings,
                                                 std::string_view designation, int32_t count,
                                                 int32_t accessMode, Outputs& outputs,
                                                 Faults& faults) {
    // A text that begins with E may begin with a block head. The host paths
    // send it to its own reading before they come here (DesignationReadHost).
    if constexpr (Faults::Kept) {
        if (designation[0] == 'E') {
            return FormsBlockReadOnBody(tables, settings, designation, count, accessMode, outputs,
                                        faults);
        }
    }
    FormsStart start;
    if (designation[0] != 'K') {
        start = FormsStartRead(tables, designation);
        // No device begins the text and no block head ER<n>\ can: outputs
        // that keep nothing of a failed reading need not read on.
        // A record keeps the type word as read: 0, unless a bit suffix behind
        // a full stop is read before the name fails.
        if constexpr (!Faults::Kept) {
            if (start.found == NoDevice) {
                if constexpr (Outputs::WritesOnFailure) {
                    if (FullStopFind(designation) != designation.size()) {
                        return FormsReadOn(tables, settings, designation, count, accessMode,
                                           outputs, faults, start);
                    }
                    outputs.Type(0);
                }
                return ResultDeviceNameError;
            }
        }
        if (start.found != NoDevice && start.digitsEnd == designation.size()) {
            const DeviceRecord& device = tables.devices[start.found];
            const size_t nameLength = RecordNameLength(device);
            const auto value = static_cast<int32_t>(start.digits);
            if (designation.size() > nameLength) {
                // M and D from 9000 are SM and SD, with the same number.
                uint8_t recordNumber = start.found;
                if (value >= SpecialNumberFirst && SpecialLetterIs(designation[0])) {
                    const char specialKey[2] = {'S', designation[0]};
                    recordNumber = DeviceIndexFind(*tables.index, std::string_view(specialKey, 2));
                    if (recordNumber == NoDevice || tables.devices[recordNumber].radix != 10) {
                        return FormsReadOn(tables, settings, designation, count, accessMode,
                                           outputs, faults, start);
                    }
                }
                // SM and SD are numbered in radix 10 as M and D are.
                DesignationHead head;
                HeadDeviceSet<DesignationShape::Forms>(tables, recordNumber, &head);
                head.nameText = designation;
                head.number = value;
                head.numberRead = true;
                if constexpr (Faults::Kept) head.numberText = TextAfter(designation, nameLength);
                return DesignationFinish<DesignationShape::Forms>(
                    tables, settings, designation, count, accessMode, 0, head, outputs, faults);
            }
        }
    }
    return FormsReadOn(tables, settings, designation, count, accessMode, outputs, faults, start);
}

// The reading of the family's shape.
template <typename Outputs, typename Faults>
[[gnu::always_inline]] inline uint32_t DesignationRead(const DesignationTables& tables,
                                                       const CpuSettings& settings,
                                                       std::string_view designation, int32_t count,
                                                       int32_t accessMode, Outputs& outputs,
                                                       Faults& faults) {
    if (designation.empty()) return faults.Fail(ResultDeviceNameError, ReasonEmpty);
    const DesignationRules& rules = *tables.rules;
    if (rules.forms) {
        return FormsRead(tables, settings, designation, count, accessMode, outputs, faults);
    }
    if (rules.pointSource == DesignationPointSource::PloverRange) {
        return DesignationReadAs<DesignationShape::Ranges>(tables, settings, designation, count,
                                                           accessMode, outputs, faults);
    }
    return DesignationReadAs<DesignationShape::Plain>(tables, settings, designation, count,
                                                      accessMode, outputs, faults);
}

// DeviceConvert's outputs, the host's variables: written only on success,
// the count variable also as the available count.
struct ConvertOutputs {
    static constexpr bool NameTaken = false;
    static constexpr bool WritesOnFailure = false;  // but the available count, past the name
    using Argument = DeviceConvertRequest;
    DeviceConvertRequest* request;

    explicit ConvertOutputs(DeviceConvertRequest* r) : request(r) {}
    DeviceConvertRequest* ArgumentGet() const { return request; }
    // The host's text is borrowed for the call. Word access is never asked
    // for and no name is handed back.
    static std::string_view DesignationGet(const DeviceConvertRequest* request) {
        return KoStringView(*request->designation);
    }
    static int32_t CountGet(const DeviceConvertRequest* request) { return *request->count; }
    static int32_t AccessModeGet(const DeviceConvertRequest*) { return 1; }

    static void Type(int32_t) {}
    static void Number(int32_t) {}
    static void Address(uint32_t) {}
    void Available(int32_t available) const { *request->count = available; }
    static void NoMemory() {}
    uint32_t Accept(int32_t type, int32_t number, uint32_t address, KoString, int32_t) const {
        *request->deviceType = type;
        *request->deviceNumber = number;
        Bytes24Write(request->address, address);
        return 0;
    }
};

// A record takes the type word and the number where the steps write them,
// the name and the radix on success. A block-form name is the one
// allocation of a reading, made last; when it fails, the record is given
// back as it came in, and by then the reading has written the type word and
// the number only.
struct RecordOutputs {
    static constexpr bool NameTaken = true;
    static constexpr bool WritesOnFailure = true;  // the type word and number as read
    using Argument = DeviceDesignationRecord;
    DeviceDesignationRecord* record;
    int32_t typeBefore;
    int32_t numberBefore;

    explicit RecordOutputs(DeviceDesignationRecord* r)
        : record(r), typeBefore(r->deviceType), numberBefore(r->deviceNumber) {}
    DeviceDesignationRecord* ArgumentGet() const { return record; }
    static std::string_view DesignationGet(const DeviceDesignationRecord* r) {
        return KoStringView(r->designation);
    }
    static int32_t CountGet(const DeviceDesignationRecord* r) { return r->count; }
    static int32_t AccessModeGet(const DeviceDesignationRecord* r) { return r->accessMode; }
    void Type(int32_t type) const { record->deviceType = type; }
    void Number(int32_t number) const { record->deviceNumber = number; }
    static void Address(uint32_t) {}
    static void Available(int32_t) {}
    void NoMemory() const {
        record->deviceType = typeBefore;
        record->deviceNumber = numberBefore;
    }
    uint32_t Accept(int32_t, int32_t, uint32_t, KoString name, int32_t radix) const {
        KoStringAssign(&record->deviceName, name);
        record->radix = radix;
        return 0;
    }
};

// The diagnosis's outputs: the record's, and the address.
struct ExplainOutputs : RecordOutputs {
    uint32_t address = 0;

    using RecordOutputs::RecordOutputs;
    void Address(uint32_t value) { address = value; }
};

}  // namespace

// A host path's reading of one shape, out of line, so that each shape's
// reading has its registers to itself. The host readings throw nothing, so
// the entries below jump to them instead of calling them, and the Wren
// family's jumps on to its reading from the first step.
template <DesignationShape Shape, typename Outputs>
[[gnu::noinline]] uint32_t ShapeReadHost(const DesignationTables& tables,
                                         const CpuSettings& settings,
                                         typename Outputs::Argument* argument) noexcept {
    Outputs outputs(argument);
    FaultsIgnored faults;
    const std::string_view designation = Outputs::DesignationGet(argument);
    if (designation.empty()) return ResultDeviceNameError;
    const int32_t count = Outputs::CountGet(argument);
    const int32_t accessMode = Outputs::AccessModeGet(argument);
    if constexpr (Shape == DesignationShape::Forms) {
        return FormsRead(tables, settings, designation, count, accessMode, outputs, faults);
    } else {
        return DesignationReadAs<Shape>(tables, settings, designation, count, accessMode, outputs,
                                        faults);
    }
}

// The host paths' reading by the family's shape; the Wren family's block head
// goes its own way before anything of the plain reading is loaded.
template <typename Outputs>
[[gnu::always_inline]] inline uint32_t DesignationReadHost(const DesignationTables& tables,
                                                           const CpuSettings& settings,
                                                           typename Outputs::Argument* argument) {
    const DesignationRules& rules = *tables.rules;
    if (rules.forms) {
        const std::string_view designation = Outputs::DesignationGet(argument);
        if (!designation.empty() && designation[0] == 'E') {
            return FormsBlockReadOnHost<Outputs>(tables, settings, argument);
        }
        return ShapeReadHost<DesignationShape::Forms, Outputs>(tables, settings, argument);
    }
    if (rules.pointSource == DesignationPointSource::PloverRange) {
        return ShapeReadHost<DesignationShape::Ranges, Outputs>(tables, settings, argument);
    }
    return ShapeReadHost<DesignationShape::Plain, Outputs>(tables, settings, argument);
}

uint32_t DesignationConvert(const DesignationTables& tables, const CpuSettings& settings,
                            DeviceConvertRequest* request) noexcept {
    return DesignationReadHost<ConvertOutputs>(tables, settings, request);
}

uint32_t DesignationCheckConvert(const DesignationTables& tables, const CpuSettings& settings,
                                 DeviceDesignationRecord* record) noexcept {
    return DesignationReadHost<RecordOutputs>(tables, settings, record);
}

// Only Robin's extension memories have a point count of their own; the
// tables of the Wren family hold none of them. SM and SD of the Wren family
// are written from 9000 up; Robin's records 0 and 9 are no such devices.
void DeviceRecordPointsFill(const DesignationTables& tables, const CpuSettings& settings,
                            DeviceRecordPointsTable* table) {
    *table = {};
    if (tables.devices == nullptr) return;
    for (size_t r = 0; r < DeviceCount && tables.devices[r].name[0] != 0; ++r) {
        const DeviceRecord& device = tables.devices[r];
        DeviceRecordPoints& row = table->rows[r];
        const bool special =
            tables.rules->forms && (r == SpecialRelayRecord || r == SpecialRegisterRecord);
        row.firstNumber = special ? SpecialNumberFirst : 0;
        row.pointCount = DevicePointCountGet(settings, device.pointCount);
        row.baseAddress = device.baseAddress;
        if (FileRegisterRecordIs(device)) row.baseAddress += settings.FileRAreaAddressGet();
    }
}

uint32_t DesignationExplain(const DesignationTables& tables, const CpuSettings& settings,
                            DeviceDesignationRecord* record, DesignationFault* fault) {
    *fault = DesignationFault{};
    ExplainOutputs outputs(record);
    FaultsKept faults(*fault);
    const uint32_t result = DesignationRead(tables, settings, KoStringView(record->designation),
                                            record->count, record->accessMode, outputs, faults);
    fault->result = result;
    if (result == 0) fault->address = outputs.address;
    return result;
}
