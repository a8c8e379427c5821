// The designation diagnosis: why a designation converts or not, worded with the
// object's live facts (point counts, ranges, blocks present), and a designation
// close to the text that converts, where one is plain. The reading itself is
// DesignationExplain's, the same reading DeviceCheckConvert makes, so the two
// always answer the same result. This is no hot path: it may allocate, and an
// allocation that fails leaves the host's diagnosis untouched.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationBlocks.h"
#include "device/DesignationEnding.h"
#include "device/DesignationFault.h"
#include "device/DesignationReasonMessages.h"
#include "device/DesignationVocabulary.h"
#include "device/DeviceRecord.h"
#include "device/PloverRangeRecord.h"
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
    KoCommunicationCPUWren& cpu;
    bool blockHeadNamesDevice;  // Robin: EM3\EM100; the others: ER1\R100
    const DeviceDesignationRecord& record;
    std::string_view text;
    const DesignationFault& fault;
    DiagnosedDevice device;
};

DiagnosedDevice DeviceDiagnose(const KoCommunicationCPUWren& cpu, const DesignationTables& tables,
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
    device.pointCount = DevicePointCountGet(cpu, row.pointCount);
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

void RangeWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const DiagnosedDevice& device = context.device;
    if (device.ranges != nullptr) {
        const PloverRangeRecord& range = *device.ranges;
        const int64_t starts[2] = {range.start1, range.start2};
        const int64_t sizes[2] = {range.size1, range.size2};
        int written = 0;
        for (int i = 0; i < 2; ++i) {
            if (starts[i] == -1 || sizes[i] == 0) continue;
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
    out.Append(device.name);
    const int64_t points = PointCountGet(context);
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
    const KoCommunicationCPUWren& cpu = context.cpu;
    auto usable = [&](int32_t block) {
        return cpu.ExtendFileRBlockNumberCheck(block) == 0 &&
               (!presentToo || cpu.ExtendFileRBlockCheck(block) == 0);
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

// The characters at fault, quoted; the whole text when the fault has no span.
void AtWrite(MessageBuffer& out, const DiagnosisContext& context) {
    const DesignationFault& fault = context.fault;
    std::string_view at = context.text;
    if (fault.position >= 0 && fault.length > 0 &&
        static_cast<size_t>(fault.position) + static_cast<size_t>(fault.length) <=
            context.text.size()) {
        at = context.text.substr(static_cast<size_t>(fault.position),
                                 static_cast<size_t>(fault.length));
    }
    out.Put('"');
    TextQuote(out, at);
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
            out.Append(context.device.name.empty() ? std::string_view("the device")
                                                   : context.device.name);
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
Suggested CandidateCheck(KoCommunicationCPUWren& cpu, const DeviceDesignationRecord& record,
                         std::string_view candidate, StringHeld& held) {
    StringHeld designation{KoStringMake(candidate)};
    if (designation.string == nullptr) return Suggested::NoMemory;
    DeviceDesignationRecord copy = record;
    copy.designation = designation.string;
    copy.deviceName = nullptr;
    const uint32_t result = cpu.DeviceCheckConvert(&copy);
    KoStringRelease(copy.deviceName);
    if (result == ResultNoMemory) return Suggested::NoMemory;
    if (result != 0) return Suggested::None;
    held.string = designation.Release();
    return Suggested::Made;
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
    return CandidateCheck(context.cpu, context.record, {candidate.get(), at}, held);
}

}  // namespace

uint32_t KoCommunicationCPUWren::DeviceDesignationDiagnose(const DeviceDesignationRecord* record,
                                                           DeviceDesignationDiagnosis* diagnosis) {
    // The host's record stays as it is: the reading works on a copy, and the
    // name it may store there is released here.
    DeviceDesignationRecord copy = *record;
    copy.deviceName = nullptr;
    DesignationFault fault;
    const uint32_t result = DesignationExplain(&copy, &fault);
    StringHeld deviceName{copy.deviceName};
    if (result == ResultNoMemory) return ResultNoMemory;

    const DesignationTables& tables = DesignationTablesGet();
    const bool blockHeadNamesDevice = tables.rules->blockHead == DesignationBlockHead::OwnDevice;
    const std::string_view text = KoStringView(record->designation);
    DiagnosisContext context{*this, blockHeadNamesDevice,
                             copy,  text,
                             fault, DeviceDiagnose(*this, tables, fault.recordNumber)};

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
