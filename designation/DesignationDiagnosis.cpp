// The designation diagnosis: why a designation converts or not, worded with the
// object's live facts (point counts, ranges, blocks present), and a designation
// close to the text that converts, where one is plain. The reading itself is
// the one reader compiled with a sink that keeps the reason, the span and the
// facts, the same reading DeviceCheckConvert makes, so the two always answer
// the same result. This is no hot path: it may allocate, and an
// allocation that fails leaves the host's diagnosis untouched.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

#include "designation/DesignationEnding.h"
#include "designation/DesignationFault.h"
#include "designation/DesignationReader.h"
#include "designation/DesignationReasonMessages.h"
#include "designation/DesignationVocabulary.h"
#include "layout/Blocks.h"
#include "tables/BlockGroups.h"
#include "tables/DeviceRecord.h"
#include "tables/PloverRangeRecord.h"
#include "text/KoString.h"
#include "text/RadixConvert.h"

namespace {

// A sentence under construction, in a buffer of its own: a message quotes at
// most DesignationQuoteLength bytes of the text and lists a bounded number of
// block runs, so it always fits, and building it allocates nothing.
class MessageBuffer {
public:
    void Append(std::string_view text) {
        for (char c : text) Put(c);
    }
    void Put(char c) {
        if (length_ < sizeof(characters_)) characters_[length_++] = c;
    }
    void Number(int64_t value, uint32_t radix) {
        char digits[24];
        int written = std::snprintf(digits, sizeof digits, radix == 16 ? "%llX" : "%lld",
                                    static_cast<long long>(value));
        if (written > 0) Append({digits, static_cast<size_t>(written)});
    }
    void Address(int64_t address) {
        char digits[24];
        int written = std::snprintf(digits, sizeof digits, "0x%06llX",
                                    static_cast<unsigned long long>(address));
        if (written > 0) Append({digits, static_cast<size_t>(written)});
    }
    std::string_view View() const { return {characters_, length_}; }

private:
    char characters_[1024];
    size_t length_ = 0;
};

// Longer designations are quoted by their first bytes and an ellipsis.
constexpr size_t DesignationQuoteLength = 40;
// A list of present blocks names at most this many runs.
constexpr int BlockRunsListed = 12;

// A designation's bytes as a message shows them: printable ASCII as it is,
// every other byte as \xNN, so the message is always plain text.
void TextQuote(MessageBuffer& out, std::string_view text) {
    const size_t shown =
        text.size() > DesignationQuoteLength ? DesignationQuoteLength : text.size();
    for (size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out.Put(static_cast<char>(byte));
        } else {
            constexpr char Hex[] = "0123456789ABCDEF";
            out.Append("\\x");
            out.Put(Hex[byte >> 4]);
            out.Put(Hex[byte & 0xF]);
        }
    }
    if (shown < text.size()) out.Append("...");
}

// The length of the UTF-8 character of two to four bytes that starts at
// text[at], with its code point; 0 when the bytes there are no such
// character (ASCII, a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a code point past U+10FFFF).
size_t Utf8CharacterRead(std::string_view text, size_t at, uint32_t* codePoint) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<uint8_t>(text[at]);
    // lead bytes: C2-DF two bytes, E0-EF three, F0-F4 four
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || text.size() - at < length) return 0;
    uint32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(text[at + i]);
        if ((byte & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte & 0x3F);
    }
    constexpr uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *codePoint = value;
    return length;
}

// The relays and registers numbered from 9000 up, by their names.
struct SpecialDeviceWord {
    std::string_view name;
    std::string_view words;
};
constexpr SpecialDeviceWord SpecialDeviceWords[] = {
    {"SM", "the special relays"},
    {"SD", "the special registers"},
};

// What a diagnosis knows about the device the reading found: its name and
// kind from the family's own table, and the first number of its range (SM and
// SD are numbered from 9000 up, after M and D).
struct DiagnosedDevice {
    std::string_view name;
    uint32_t unit = 0;
    uint32_t radix = 10;
    int64_t firstNumber = 0;
    int64_t pointCount = -1;                    // the live count, -1 for Plover
    const PloverRangeRecord* ranges = nullptr;  // Plover: the device's two ranges
};

// The families read their devices from different tables: Plover from its
// range table, every other family from its device table, both as the tables
// the object hands the reading.
struct DiagnosisContext {
    const DesignationView& view;
    bool blockHeadNamesDevice;  // Robin: EM3\EM100; the others: ER1\R100
    const DeviceDesignationRecord& record;
    std::string_view text;
    const DesignationFault& fault;
    DiagnosedDevice device;
    // The number lies past SM or SD and was written behind M or D, the
    // letter that stands for them from 9000 up; 0 otherwise.
    char specialLetter = 0;
};

DiagnosedDevice DeviceDiagnose(const CpuSettings& settings, const DesignationTables& tables,
                               int32_t recordNumber) {
    DiagnosedDevice device;
    if (recordNumber < 0) return device;
    if (tables.rules->pointSource == DesignationPointSource::PloverRange) {
        if (recordNumber > PloverRangeY) return device;
        const PloverRangeRecord& range = tables.ranges[recordNumber];
        device.name = RecordNameView(range);
        device.unit = range.unit;
        device.radix = range.radix;
        device.ranges = &range;
        return device;
    }
    // The record number must lie before the table's terminator.
    const DeviceRecord* table = tables.devices;
    for (int32_t row = 0; row <= recordNumber; ++row) {
        if (table[row].name[0] == 0) return device;
    }
    const DeviceRecord& row = table[recordNumber];
    device.name = RecordNameView(row);
    device.unit = row.unit;
    device.radix = row.radix;
    device.firstNumber = DeviceNumberingGet(device.name).firstNumber;
    device.pointCount = DevicePointCountGet(settings, row.pointCount);
    return device;
}

// The count the number was held against: the reading's, or where it stopped
// before that, the device's live count (a block of R holds 8192 points).
int64_t PointCountGet(const DiagnosisContext& context) {
    if (context.fault.pointCount >= 0) return context.fault.pointCount;
    if (context.fault.blockNumber >= 0 && !context.blockHeadNamesDevice) {
        return BlockPointCount;
    }
    return context.device.pointCount;
}

// A Plover device's ranges in order; a range not set has start -1 or size 0.
struct PloverRanges {
    int64_t starts[2];
    int64_t sizes[2];
    bool Set(int i) const { return starts[i] != -1 && sizes[i] != 0; }
    int SetCount() const { return int{Set(0)} + int{Set(1)}; }
};

PloverRanges PloverRangesGet(const PloverRangeRecord& range) {
    return {{range.start1, range.start2}, {range.size1, range.size2}};
}

void SpanWrite(MessageBuffer& out, const DiagnosisContext& context);

void RangeWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const DiagnosedDevice& device = context.device;
    if (device.ranges != nullptr) {
        const PloverRanges ranges = PloverRangesGet(*device.ranges);
        const int64_t* starts = ranges.starts;
        const int64_t* sizes = ranges.sizes;
        int written = 0;
        for (int i = 0; i < 2; ++i) {
            if (!ranges.Set(i)) continue;
            out.Append(written == 0 ? std::string_view(device.name) : " and ");
            if (written == 0) out.Append(" is ");
            out.Append(device.name);
            out.Number(starts[i], device.radix);
            out.Append(" to ");
            out.Append(device.name);
            out.Number(starts[i] + sizes[i] - 1, device.radix);
            ++written;
        }
        if (written == 0) {
            out.Append(device.name);
            out.Append(" has no numbers set here");
        } else {
            out.Append(" here");
        }
        return;
    }
    const int64_t points = PointCountGet(context);
    if (context.specialLetter != 0) {
        // D10000: "D9000 and up are SD9000 to SD9255 here".
        out.Put(context.specialLetter);
        out.Number(device.firstNumber, 10);
        out.Append(" and up are ");
        if (points <= 0) {
            out.Append(device.name);
            out.Append(", which has no points here");
        } else {
            SpanWrite(out, context);
            out.Append(" here");
        }
        return;
    }
    out.Append(device.name.empty() ? std::string_view("its") : device.name);
    if (points < 0) {
        out.Append(device.radix == 16 ? " numbers are hexadecimal" : " numbers are decimal");
    } else if (points == 0) {
        out.Append(" has no points here");
    } else {
        out.Append(" is ");
        out.Append(device.name);
        out.Number(device.firstNumber, device.radix);
        out.Append(" to ");
        out.Append(device.name);
        out.Number(device.firstNumber + points - 1, device.radix);
        out.Append(" here");
    }
}

// The first and last designation of the device ("D0 to D1023"), or where it
// has no such span, its range.
void SpanWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const DiagnosedDevice& device = context.device;
    const int64_t points = PointCountGet(context);
    if (device.ranges != nullptr || points <= 0) {
        RangeWrite(out, context);
        return;
    }
    out.Append(device.name);
    out.Number(device.firstNumber, device.radix);
    out.Append(" to ");
    out.Append(device.name);
    out.Number(device.firstNumber + points - 1, device.radix);
}

// The blocks 1 to BlockNumberLast the object's checks pass, as runs: "1-3, 10".
void BlocksWrite(MessageBuffer& out, const DiagnosisContext& context, bool presentToo) {
    if (context.blockHeadNamesDevice) {
        out.Append("blocks are 0 to ");
        out.Number(OwnBlockNumberLast, 10);
        return;
    }
    const DesignationView& view = context.view;
    auto usable = [&](int32_t block) {
        return ExtendFileRBlockNumberCheck(view.tables, view.settings, block) == 0 &&
               (!presentToo || ExtendFileRBlockCheck(view.tables, view.settings, block) == 0);
    };
    MessageBuffer list;
    int runs = 0;
    for (int32_t first = 1; first <= BlockNumberLast; ++first) {
        if (!usable(first)) continue;
        int32_t last = first;
        while (last < BlockNumberLast && usable(last + 1)) ++last;
        if (runs == BlockRunsListed) {
            list.Append(" and more");
            break;
        }
        if (runs > 0) list.Append(", ");
        list.Number(first, 10);
        if (last > first) {
            list.Put('-');
            list.Number(last, 10);
        }
        ++runs;
        first = last;
    }
    if (runs == 0) {
        out.Append(presentToo ? "no block is present" : "no block is allowed");
        return;
    }
    out.Append(presentToo ? "the blocks present are " : "the blocks allowed are ");
    out.Append(list.View());
}

// The characters at fault; the whole text when the fault has no span.
std::string_view AtGet(const DiagnosisContext& context) {
    const DesignationFault& fault = context.fault;
    if (fault.position >= 0 && fault.length > 0 &&
        static_cast<size_t>(fault.position) + static_cast<size_t>(fault.length) <=
            context.text.size()) {
        return context.text.substr(static_cast<size_t>(fault.position),
                                   static_cast<size_t>(fault.length));
    }
    return context.text;
}

// The characters at fault, quoted, and one character past ASCII named by its
// code point as well: "\xC3\xA9" (U+00E9). A number written behind the M or
// D that stands for SM or SD is quoted with its letter: "D10000".
void AtWrite(MessageBuffer& out, const DiagnosisContext& context) {
    std::string_view at = AtGet(context);
    if (context.specialLetter != 0) {
        at = context.text.substr(static_cast<size_t>(context.fault.position) - 1, at.size() + 1);
    }
    out.Put('"');
    TextQuote(out, at);
    out.Put('"');
    uint32_t codePoint = 0;
    if (at.size() > 1 && Utf8CharacterRead(at, 0, &codePoint) == at.size()) {
        char name[16];
        const int written = std::snprintf(name, sizeof name, " (U+%04X)", codePoint);
        if (written > 0) out.Append({name, static_cast<size_t>(written)});
    }
}

// Where a number lies that the device's points do not hold: past its last
// point, before its first (SD5: SD counts from 9000), or past the special
// relays or registers that M or D stand for from 9000 up.
void OutsideWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const DiagnosedDevice& device = context.device;
    if (context.specialLetter != 0) {
        out.Append("past ");
        for (const auto& special : SpecialDeviceWords) {
            if (special.name == device.name) out.Append(special.words);
        }
        out.Put(' ');
        out.Append(device.name);
        return;
    }
    out.Append(context.fault.number >= 0 && context.fault.number < device.firstNumber
                   ? "before the first point of "
                   : "past the last point of ");
    out.Append(device.name.empty() ? std::string_view("the device") : device.name);
}

// How a number lies outside a Plover device's ranges, by how many it has.
void RangesWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const int set =
        context.device.ranges == nullptr ? 2 : PloverRangesGet(*context.device.ranges).SetCount();
    out.Append(set == 0 ? "in no range" : set == 1 ? "outside the range" : "in neither range");
}

// The characters at fault as they are written in capitals.
void UpperWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const std::string_view at = AtGet(context);
    const size_t shown = at.size() > DesignationQuoteLength ? DesignationQuoteLength : at.size();
    char upper[DesignationQuoteLength];
    for (size_t i = 0; i < shown; ++i) {
        upper[i] = at[i] >= 'a' && at[i] <= 'z' ? static_cast<char>(at[i] - 'a' + 'A') : at[i];
    }
    out.Put('"');
    TextQuote(out, {upper, shown});
    if (shown < at.size()) out.Append("...");
    out.Put('"');
}

// What an accepted designation is: "word device D, number 100, address 0x0088C8".
void AcceptedWrite(MessageBuffer& out, const DiagnosisContext& context,
                   std::string_view deviceName) {
    const DeviceDesignationRecord& record = context.record;
    const uint32_t unit = static_cast<uint32_t>(record.deviceType) & 0xFF;
    const uint32_t detail = (static_cast<uint32_t>(record.deviceType) >> 8) & 0xFF;
    const uint32_t form = (static_cast<uint32_t>(record.deviceType) >> 16) & 0xF;
    const std::string_view kind = BitUnitIs(unit) ? "bit device " : "word device ";
    if (form == 1) {
        out.Number(4 * detail, 10);
        out.Append(" bits of ");
    } else if (form == 2) {
        out.Append("bit ");
        out.Number(detail, 16);
        out.Append(" of ");
    }
    out.Append(kind);
    out.Append(deviceName);
    out.Append(form == 1 ? " from number " : ", number ");
    out.Number(record.deviceNumber, static_cast<uint32_t>(record.radix));
    if (record.radix == 16) out.Append(" hexadecimal");
    if (context.fault.address >= 0) {
        out.Append(", address ");
        out.Address(context.fault.address);
    }
}

void SentenceWrite(MessageBuffer& out, const DiagnosisContext& context,
                   std::string_view deviceName) {
    const DesignationFault& fault = context.fault;
    const std::string_view sentence = DesignationReasonSentenceGet(fault.reason);
    for (size_t i = 0; i < sentence.size(); ++i) {
        const size_t close = sentence[i] == '{' ? sentence.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.Put(sentence[i]);
            continue;
        }
        const std::string_view fact = sentence.substr(i + 1, close - i - 1);
        i = close;
        if (fact == "text") {
            TextQuote(out, context.text);
        } else if (fact == "what") {
            AcceptedWrite(out, context, deviceName);
        } else if (fact == "at") {
            AtWrite(out, context);
        } else if (fact == "device") {
            if (!context.device.name.empty()) {
                out.Append(context.device.name);
            } else {
                // A sentence may open with the device.
                out.Append(close == fact.size() + 1 ? "The device" : "the device");
            }
        } else if (fact == "range") {
            RangeWrite(out, context);
        } else if (fact == "span") {
            SpanWrite(out, context);
        } else if (fact == "radix") {
            out.Append(context.device.radix == 16 ? "hexadecimal" : "decimal");
        } else if (fact == "count") {
            out.Number(context.record.count, 10);
        } else if (fact == "available") {
            out.Number(fault.available, 10);
        } else if (fact == "block") {
            // A block number too large to read is named as written.
            if (fault.blockNumber >= 0) {
                out.Number(fault.blockNumber, 10);
            } else {
                AtWrite(out, context);
            }
        } else if (fact == "blocks") {
            BlocksWrite(out, context, fault.reason == ReasonBlockNotPresent);
        } else if (fact == "blockdevice") {
            out.Append(context.blockHeadNamesDevice
                           ? "the block head and the device name the same device, EM or ED"
                           : "a block prefix is followed by the file register R");
        } else if (fact == "digits") {
            out.Number(fault.digitCount, 10);
        } else if (fact == "bits") {
            out.Number(4 * static_cast<int64_t>(fault.digitCount), 10);
        } else if (fact == "number") {
            out.Number(fault.number, context.device.radix);
        } else if (fact == "outside") {
            OutsideWrite(out, context);
        } else if (fact == "ranges") {
            RangesWrite(out, context);
        } else if (fact == "upper") {
            UpperWrite(out, context);
        }
    }
}

// A string that releases its reference when the diagnosis gives up.
struct StringHeld {
    KoString string = nullptr;
    ~StringHeld() { KoStringRelease(string); }
    KoString Release() {
        KoString taken = string;
        string = nullptr;
        return taken;
    }
};

enum class Suggested { None, Made, NoMemory };

// Whether candidate converts with the host's count and access mode; a
// candidate is offered only then. The answer is in held on success.
Suggested CandidateCheck(const DesignationView& view, const DeviceDesignationRecord& record,
                         std::string_view candidate, StringHeld& held) {
    StringHeld designation{KoStringMake(candidate)};
    if (designation.string == nullptr) return Suggested::NoMemory;
    DeviceDesignationRecord copy = record;
    copy.designation = designation.string;
    copy.deviceName = nullptr;
    const uint32_t result = DesignationCheckConvert(view.tables, view.settings, &copy);
    KoStringRelease(copy.deviceName);
    if (result == ResultNoMemory) return Suggested::NoMemory;
    if (result != 0) return Suggested::None;
    held.string = designation.Release();
    return Suggested::Made;
}

// How the reading of a candidate close to the text ends, in fault; the host's
// count and access mode apply.
uint32_t CandidateExplain(const DesignationView& view, const DeviceDesignationRecord& record,
                          std::string_view candidate, DesignationFault& fault) {
    StringHeld designation{KoStringMake(candidate)};
    if (designation.string == nullptr) return ResultNoMemory;
    DeviceDesignationRecord copy = record;
    copy.designation = designation.string;
    copy.deviceName = nullptr;
    const uint32_t result = DesignationExplain(view.tables, view.settings, &copy, &fault);
    KoStringRelease(copy.deviceName);
    return result;
}

constexpr bool LowerCaseIs(char c) { return c >= 'a' && c <= 'z'; }
constexpr char UpperCaseGet(char c) {
    return LowerCaseIs(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// At most this many lower-case letters of a text that converts in capitals
// are tried one by one for whether they need the capital.
constexpr size_t LowerCaseLettersTried = 16;

// Lower-case letters that capitals would let the reading past: er1\r47 and
// k4m0 fail on their block head or first letter as they are written, and
// ER1\R47 and K4M0 convert. The letters at fault are the ones the text needs
// capitals for (k4x1f may keep its hexadecimal f); where the text in capitals
// still fails further on, every lower-case letter in front of that fault.
// The span runs from the first of them to the last.
Suggested LowerCaseFind(const DesignationView& view, const DeviceDesignationRecord& record,
                        std::string_view text, DesignationFault& fault) {
    if (fault.reason == ReasonLowerCase) return Suggested::None;
    size_t first = 0;
    while (first < text.size() && !LowerCaseIs(text[first])) ++first;
    if (first == text.size()) return Suggested::None;
    if (fault.position >= 0 && static_cast<size_t>(fault.position + fault.length) <= first) {
        return Suggested::None;  // a fault in front of every lower-case letter
    }
    std::unique_ptr<char[]> upper(new (std::nothrow) char[text.size()]);
    if (upper == nullptr) return Suggested::NoMemory;
    for (size_t i = 0; i < text.size(); ++i) upper[i] = UpperCaseGet(text[i]);
    const std::string_view capitals(upper.get(), text.size());
    DesignationFault further;
    const uint32_t result = CandidateExplain(view, record, capitals, further);
    if (result == ResultNoMemory) return Suggested::NoMemory;

    size_t end = text.size();  // the letters at fault lie before end
    if (result != 0) {
        const bool same = further.reason == fault.reason && further.position == fault.position;
        if (same || (further.position >= 0 && static_cast<size_t>(further.position) <= first)) {
            return Suggested::None;
        }
        if (further.position >= 0) end = static_cast<size_t>(further.position);
    }
    // Each lower-case letter, from the last, is put back where the text
    // still converts without its capital.
    size_t letters = 0;
    for (size_t i = first; i < end; ++i) letters += LowerCaseIs(text[i]) ? 1 : 0;
    if (result == 0 && letters <= LowerCaseLettersTried) {
        for (size_t i = end; i-- > first;) {
            if (!LowerCaseIs(text[i])) continue;
            upper[i] = text[i];
            StringHeld converted;
            const Suggested check = CandidateCheck(view, record, capitals, converted);
            if (check == Suggested::NoMemory) return Suggested::NoMemory;
            if (check == Suggested::None) upper[i] = UpperCaseGet(text[i]);
        }
    }
    size_t last = first;
    bool found = false;
    for (size_t i = first; i < end; ++i) {
        if (!LowerCaseIs(text[i]) || upper[i] == text[i]) continue;
        if (!found) first = i;
        found = true;
        last = i;
    }
    if (!found) return Suggested::None;
    fault.reason = ReasonLowerCase;
    fault.position = static_cast<int32_t>(first);
    fault.length = static_cast<int32_t>(last + 1 - first);
    return Suggested::Made;
}

// The device a fault names where the reading stopped before it found one:
// K4M, a digit count with a lone letter, has no number, and the letter names
// its device (K4G names none); XG0 on a family that reads its names whole
// stops on the G behind the letter that names X.
void FaultDeviceFind(const DesignationTables& tables, std::string_view text,
                     DesignationFault& fault) {
    if (fault.recordNumber >= 0 || fault.position < 0 || fault.length <= 0) return;
    const auto position = static_cast<size_t>(fault.position);
    std::string_view name;
    if (fault.reason == ReasonNumberMissing) {
        name = text.substr(position, static_cast<size_t>(fault.length));
    } else if (fault.reason == ReasonDigitRadix && position >= 1) {
        name = text.substr(position - 1, 1);
    } else {
        return;
    }
    const uint8_t found = DeviceFind(tables, name);
    const bool named =
        found != NoDevice &&
        (tables.devices != nullptr
             ? RecordNameView(tables.devices[found]) == name
             : found <= PloverRangeY && RecordNameView(tables.ranges[found]) == name);
    if (named) {
        fault.recordNumber = found;
    } else if (fault.reason == ReasonNumberMissing) {
        fault.reason = ReasonDeviceUnknown;
    }
}

// A byte at fault that begins a UTF-8 character is the character at fault:
// the span takes all its bytes.
void CharacterSpanWiden(std::string_view text, DesignationFault& fault) {
    if (fault.position < 0 || fault.length != 1) return;
    uint32_t codePoint = 0;
    const size_t length = Utf8CharacterRead(text, static_cast<size_t>(fault.position), &codePoint);
    if (length != 0) fault.length = static_cast<int32_t>(length);
}

// The letter M or D in front of a number past SM or SD that it stands for;
// 0 where SM or SD was written out, or for any other reason.
char SpecialLetterGet(std::string_view text, const DesignationFault& fault,
                      const DiagnosedDevice& device) {
    if (fault.reason != ReasonNumberRange || device.firstNumber != SpecialNumberFirst ||
        device.name.size() != 2 || fault.position < 1 || fault.number < SpecialNumberFirst) {
        return 0;
    }
    const auto at = static_cast<size_t>(fault.position);
    if (text[at - 1] != device.name[1]) return 0;
    if (at >= 2 && text[at - 2] == device.name[0]) return 0;
    return device.name[1];
}

// The number of the text written for the other radix: a decimal device with
// hexadecimal letters (D1F) gets the value in decimal (D31); a hexadecimal
// device with a decimal number past its end (X2000) gets that decimal value in
// hexadecimal (X7D0). Empty when neither applies.
void RadixCandidateWrite(MessageBuffer& number, const DiagnosisContext& context, size_t* first,
                         size_t* last) {
    const DesignationFault& fault = context.fault;
    const std::string_view text = context.text;
    const DiagnosedDevice& device = context.device;
    if (device.name.empty() || fault.position < 0 ||
        static_cast<size_t>(fault.position) >= text.size()) {
        return;
    }
    const auto position = static_cast<size_t>(fault.position);
    size_t start = position;
    uint32_t from = 0;
    if (fault.reason == ReasonDigitRadix && device.radix == 10) {
        // The number starts behind the device name in front of the fault.
        if (position < device.name.size()) return;
        const size_t name = text.rfind(device.name, position - device.name.size());
        if (name == std::string_view::npos) return;
        start = name + device.name.size();
        from = 16;
    } else if (fault.reason == ReasonNumberRange && device.radix == 16) {
        from = 10;
    } else {
        return;
    }
    // A candidate of seven digits or fewer never reaches the saturation of
    // the digit reader, so its value is the one typed.
    static_assert(7 <= UnsaturatedDigitsLast);
    size_t end = start;
    const uint64_t value = DigitsConsume(text, end, from);
    if (end == start || end <= position || end - start > 7) return;
    number.Number(static_cast<int64_t>(value), device.radix);
    *first = start;
    *last = end;
}

Suggested SuggestionMake(const DiagnosisContext& context, StringHeld& held) {
    const std::string_view text = context.text;
    size_t first = 0;
    size_t last = 0;
    MessageBuffer number;
    if (context.fault.reason != ReasonLowerCase) {
        RadixCandidateWrite(number, context, &first, &last);
        if (number.View().empty()) return Suggested::None;
    }
    // Upper case keeps the length; a number in the other radix replaces the
    // digits from first to last.
    const std::string_view replacement = number.View();
    const size_t size = context.fault.reason == ReasonLowerCase
                            ? text.size()
                            : text.size() - (last - first) + replacement.size();
    std::unique_ptr<char[]> candidate(new (std::nothrow) char[size == 0 ? 1 : size]);
    if (candidate == nullptr) return Suggested::NoMemory;
    size_t at = 0;
    for (size_t i = 0; i < first; ++i) candidate[at++] = text[i];
    if (context.fault.reason == ReasonLowerCase) {
        for (char c : text) candidate[at++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    } else {
        for (char c : replacement) candidate[at++] = c;
        for (size_t i = last; i < text.size(); ++i) candidate[at++] = text[i];
    }
    if (std::string_view(candidate.get(), at) == text) return Suggested::None;
    return CandidateCheck(context.view, context.record, {candidate.get(), at}, held);
}

}  // namespace

uint32_t DesignationDiagnose(const DesignationView& view, const DeviceDesignationRecord* record,
                             DeviceDesignationDiagnosis* diagnosis) {
    // The host's record stays as it is: the reading works on a copy, and the
    // name it may store there is released here.
    DeviceDesignationRecord copy = *record;
    copy.deviceName = nullptr;
    DesignationFault fault;
    const uint32_t result = DesignationExplain(view.tables, view.settings, &copy, &fault);
    StringHeld deviceName{copy.deviceName};
    if (result == ResultNoMemory) return ResultNoMemory;

    const DesignationTables& tables = view.tables;
    const bool blockHeadNamesDevice = tables.rules->blockHead == DesignationBlockHead::OwnDevice;
    const std::string_view text = KoStringView(record->designation);
    // The reading stops on the first byte it cannot take; the diagnosis
    // looks a little further for what the user meant.
    if (result != 0) {
        if (LowerCaseFind(view, *record, text, fault) == Suggested::NoMemory) {
            return ResultNoMemory;
        }
        FaultDeviceFind(tables, text, fault);
        CharacterSpanWiden(text, fault);
    }
    DiagnosisContext context{view,  blockHeadNamesDevice,
                             copy,  text,
                             fault, DeviceDiagnose(view.settings, tables, fault.recordNumber)};
    context.specialLetter = SpecialLetterGet(text, fault, context.device);

    MessageBuffer sentence;
    SentenceWrite(sentence, context, KoStringView(copy.deviceName));
    StringHeld message{KoStringMake(sentence.View())};
    if (message.string == nullptr) return ResultNoMemory;
    StringHeld suggestion;
    if (result != 0 && SuggestionMake(context, suggestion) == Suggested::NoMemory) {
        return ResultNoMemory;
    }

    const bool spanInside =
        fault.position >= 0 && fault.length > 0 &&
        static_cast<size_t>(fault.position) + static_cast<size_t>(fault.length) <=
            context.text.size();
    diagnosis->result = result;
    diagnosis->reason = fault.reason;
    diagnosis->position = spanInside ? fault.position : -1;
    diagnosis->length = spanInside ? fault.length : 0;
    diagnosis->message = message.Release();
    diagnosis->suggestion = suggestion.Release();
    return result;
}
