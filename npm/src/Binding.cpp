// The WebAssembly side of the kocpu package: the CPU object of a profile, its
// designation calls, the batch loop into columns the caller's memory holds,
// and the tool's own tag-list reader and item printer, so that a list checked
// here gives what `kocpu convert --json` gives. Everything reaches the module
// through the exported interface and the profile library; kocpu.js shapes the
// answers into the package's objects and errors.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AreaQueries.h"
#include "BorrowedText.h"
#include "DesignationWarnings.h"
#include "ExtendedBlocks.h"
#include "Families.h"
#include "ItemsPrint.h"
#include "MapSvg.h"
#include "ProfileLoad.h"
#include "ProtectCheck.h"
#include "Session.h"
#include "SettingsBuild.h"
#include "TagList.h"
#include "TypeWordText.h"

using emscripten::val;

namespace {

// ---- Small conversions -------------------------------------------------------

std::string TextCopy(KoString string) {
    return std::string(KoStringTextGet(string), KoStringLengthGet(string));
}

val ResultNameVal(uint32_t result) {
    const std::string name = ResultCodeNameGet(result);
    return name.empty() ? val::null() : val(name);
}

struct Converted {
    uint32_t result = 0;
    uint32_t address = 0;
    int32_t type = 0;
    int32_t number = 0;
    int32_t available = -1;
};

Converted ConvertOne(KoCommunicationCPU* cpu, std::string_view text, int32_t count) {
    BorrowedText borrowed(text);
    uint8_t address[3] = {};
    Converted converted;
    converted.available = count;
    DeviceConvertRequest request{&borrowed.Get(), address, &converted.available, &converted.type,
                                 &converted.number};
    converted.result = DeviceConvert(cpu, &request);
    if (converted.result != ResultDevicePointsError) converted.available = -1;
    if (converted.result == 0) {
        converted.address =
            static_cast<uint32_t>(address[0] | (address[1] << 8) | (address[2] << 16));
    }
    return converted;
}

// Whether the bytes are UTF-8: a text that is not reaches JavaScript as its
// bytes beside the text with U+FFFD, so that nothing of it is lost.
bool Utf8Is(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x80) {
            ++at;
            continue;
        }
        size_t more = 0;
        uint32_t least = 0;
        if ((byte & 0xE0) == 0xC0) {
            more = 1, least = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            more = 2, least = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            more = 3, least = 0x10000;
        } else {
            return false;
        }
        if (more >= text.size() - at) return false;
        uint32_t code = byte & (0x3Fu >> more);
        for (size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<uint8_t>(text[at + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        at += more + 1;
    }
    return true;
}

// A text from JavaScript: a string (its UTF-8) or the bytes of a Uint8Array.
std::string TextFromVal(const val& text) {
    if (text.isString()) return text.as<std::string>();
    const auto bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(text);
    return std::string(bytes.begin(), bytes.end());
}

// A tag list is handed to the reader as a file of the module's own memory
// file system: the reader reads files.
constexpr const char* ListPath = "/kocpu-list";

// ---- The CPU object ----------------------------------------------------------

// The record a conversion's answer is read from, in the module's memory.
struct ConvertAnswer {
    uint32_t result;
    uint32_t address;
    int32_t type;
    int32_t number;
    int32_t radix;
    int32_t name;  // the number of the normalised name in NamesSeen; -1 for none
};
ConvertAnswer Answer{};

// The normalised names conversions have given, each once: a few dozen.
std::vector<std::string> NamesSeen;

int32_t NameNumberGet(std::string_view name) {
    for (size_t index = 0; index < NamesSeen.size(); ++index) {
        if (NamesSeen[index] == name) return static_cast<int32_t>(index);
    }
    NamesSeen.emplace_back(name);
    return static_cast<int32_t>(NamesSeen.size() - 1);
}

class CpuCore {
public:
    explicit CpuCore(Profile profile) : profile_(std::move(profile)), cpu_(CpuCreate(profile_)) {}

    KoCommunicationCPU* Get() const { return cpu_.get(); }
    std::string FamilyGet() const { return std::string(profile_.family->name); }
    std::string SourceGet() const { return profile_.source; }

    val SettingsGet() const {
        val settings = val::object();
        settings.set("family", FamilyGet());
        const auto keys = ProfileKeysGet();
        for (size_t index = 0; index < keys.size(); ++index) {
            const ProfileKey& key = keys[index];
            if (!ProfileKeyApplies(profile_, key)) continue;
            const std::string section(key.section);
            if (!settings.hasOwnProperty(section.c_str())) settings.set(section, val::object());
            const SettingValue setting = ProfileSettingGet(profile_, index);
            val value = val::undefined();
            if (const auto* flag = std::get_if<bool>(&setting)) {
                value = val(*flag);
            } else if (const auto* blocks = std::get_if<std::span<const uint32_t>>(&setting)) {
                value = val::array();
                for (const uint32_t block : *blocks) value.call<void>("push", block);
            } else {
                value = val(std::get<uint32_t>(setting));
            }
            settings[section].set(std::string(key.name), value);
        }
        return settings;
    }

    // DeviceConvert of the size bytes at text; on success the name and radix
    // DeviceCheckConvert gives for the same text (access mode 1, as
    // DeviceConvert reads it). The answer goes to ConvertAnswerGet's record,
    // the name as its number in the names seen (NameGet), so that a call
    // makes no JavaScript object.
    uint32_t Convert(uintptr_t text, uint32_t size, int32_t count) const;

    // DeviceDesignationDiagnose; position and length in bytes of the UTF-8.
    val Diagnose(const std::string& text, int32_t count, bool wordAccess) const {
        BorrowedText borrowed(text);
        const DeviceDesignationRecord record{
            borrowed.Get(), count, wordAccess ? 0 : 1, nullptr, 0, 0, 0};
        DeviceDesignationDiagnosis diagnosis{~0u, 0, -1, 0, nullptr, nullptr};
        DeviceDesignationDiagnose(Get(), &record, &diagnosis);
        val answer = val::object();
        uint32_t result = 0;
        if (diagnosis.message == nullptr) {
            // No diagnosis was made (no memory): the check's own result and
            // its text.
            DeviceDesignationRecord check = record;
            result = DeviceCheckConvert(Get(), &check);
            KoStringRelease(check.deviceName);
            answer.set("message", std::string(ResultCodeTextGet(result)));
        } else {
            result = diagnosis.result;
            answer.set("reason", diagnosis.reason);
            answer.set("position", diagnosis.position);
            answer.set("length", diagnosis.length);
            answer.set("message", TextCopy(diagnosis.message));
            if (diagnosis.suggestion != nullptr) {
                answer.set("suggestion", TextCopy(diagnosis.suggestion));
            }
        }
        KoStringRelease(diagnosis.message);
        KoStringRelease(diagnosis.suggestion);
        answer.set("result", result);
        // The check says that a count does not fit but not how much would;
        // DeviceConvert tells, with the same count.
        if (result == ResultDevicePointsError) {
            const Converted converted = ConvertOne(Get(), text, count);
            if (converted.result == ResultDevicePointsError) {
                answer.set("available", converted.available);
            }
        }
        return answer;
    }

    // The batch: size designations whose UTF-8 lies at text, the k-th from
    // offsets[k] to offsets[k + 1], converted into four columns of size
    // entries each at columns (results, addresses, types, numbers), all in
    // the module's memory. The address, type and number of a refused
    // designation are 0. Answers how many were accepted.
    uint32_t ConvertMany(uintptr_t text, uintptr_t offsets, uint32_t size, int32_t count,
                         uintptr_t columns) const {
        const char* bytes = reinterpret_cast<const char*>(text);
        const uint32_t* at = reinterpret_cast<const uint32_t*>(offsets);
        uint32_t* results = reinterpret_cast<uint32_t*>(columns);
        uint32_t* addresses = results + size;
        int32_t* types = reinterpret_cast<int32_t*>(addresses + size);
        int32_t* numbers = types + size;
        uint32_t accepted = 0;
        for (uint32_t k = 0; k < size; ++k) {
            BorrowedText borrowed({bytes + at[k], at[k + 1] - at[k]});
            uint8_t address[3] = {};
            int32_t points = count;
            int32_t type = 0;
            int32_t number = 0;
            DeviceConvertRequest request{&borrowed.Get(), address, &points, &type, &number};
            const uint32_t result = DeviceConvert(Get(), &request);
            const bool ok = result == 0;
            accepted += ok;
            results[k] = result;
            addresses[k] =
                ok ? static_cast<uint32_t>(address[0] | (address[1] << 8) | (address[2] << 16)) : 0;
            types[k] = ok ? type : 0;
            numbers[k] = ok ? number : 0;
        }
        return accepted;
    }

    val Where(uint32_t address) const {
        std::vector<DeviceLocation> locations(8);
        int32_t found = 0;
        for (;;) {
            const uint32_t result = DeviceLocationGet(
                Get(), address, locations.data(), static_cast<int32_t>(locations.size()), &found);
            if (result != 0) return val(result);
            if (found <= static_cast<int32_t>(locations.size())) break;
            locations.resize(static_cast<size_t>(found));
        }
        val answer = val::array();
        std::string scratch;
        for (int32_t index = 0; index < found; ++index) {
            const DeviceLocation& location = locations[static_cast<size_t>(index)];
            val item = val::object();
            item.set("designation",
                     std::string(location.designation,
                                 strnlen(location.designation, sizeof location.designation)));
            item.set("number", location.deviceNumber);
            item.set("points", location.pointCount);
            item.set("byteOffset", location.byteOffset);
            item.set("unit", std::string(UnitText(static_cast<int32_t>(location.unit), scratch)));
            item.set("radix", location.radix);
            answer.call<void>("push", item);
        }
        return answer;
    }

    val MemoryMap() const {
        val areas = val::array();
        for (const AreaMapRow& map : AreaMapRowsGet(Get())) {
            const AreaAnswer& address = map.address;
            val area = val::object();
            area.set("name", std::string(map.row->area));
            area.set("query", std::string(map.query));
            area.set("address",
                     address.result == 0 && address.written ? val(address.value) : val::null());
            area.set("size", map.hasSize ? val(map.size.value) : val::null());
            area.set("unit", map.unit.empty() ? val::null() : val(std::string(map.unit)));
            val present = val::null();
            if (address.result == ResultAreaNotAvailable) {
                present = val(false);
            } else if (address.result == 0) {
                if (address.hasFlag) {
                    present = val(address.flag != 0);
                } else if (map.hasAddress) {
                    present = val(true);
                }
            }
            area.set("present", present);
            areas.call<void>("push", area);
        }
        return areas;
    }

    val Blocks() const {
        constexpr uint32_t LastBlock = 256;
        const BlockMap map = BlockMapRead(Get());
        val blocks = val::array();
        for (uint32_t block = 1; block <= LastBlock; ++block) {
            const std::string designation = BlockDesignationText(block);
            const Converted converted = ConvertOne(Get(), designation, -1);
            const std::optional<uint32_t> start =
                BlockStartAddressGet(Get(), block, converted.result, converted.address);
            const BlockMapEntry entry = BlockMapEntryGet(map, block);
            val item = val::object();
            item.set("number", block);
            item.set("address", start ? val(*start) : val::null());
            item.set("designation", designation);
            item.set("result", converted.result);
            item.set("resultName", ResultNameVal(converted.result));
            item.set("map", entry == BlockMapEntry::NoMap
                                ? val::null()
                                : val(std::string(BlockMapEntryText(entry))));
            blocks.call<void>("push", item);
        }
        return blocks;
    }

    // The range cut at the windows the checks compare, each part with the
    // tool's verdict and the checks' answers.
    val WriteProtected(uint32_t first, uint32_t last) const {
        const std::vector<ProtectPart> parts = ProtectPartsCheck(Get(), first, last);
        val answer = val::object();
        answer.set("verdict", std::string(ProtectVerdictText(ProtectVerdictGet(parts))));
        val list = val::array();
        for (const ProtectPart& part : parts) {
            val item = val::object();
            item.set("first", part.first);
            item.set("last", part.last);
            item.set("verdict", std::string(ProtectVerdictText(part.verdict)));
            val answers = val::array();
            for (uint32_t k = 0; k < part.answerCount; ++k) {
                val check = val::object();
                check.set("check", std::string(part.answers[k].check));
                check.set("result", part.answers[k].result);
                answers.call<void>("push", check);
            }
            item.set("answers", answers);
            if (part.verdict == ProtectVerdict::Unchecked) {
                item.set("why", std::string(ProtectUncheckedText(part)));
            }
            list.call<void>("push", item);
        }
        answer.set("parts", list);
        return answer;
    }

    val DeviceCode(uint32_t device, uint32_t qualifier, uint32_t number, uint32_t modifiers,
                   uint32_t extensionModifiers) const {
        const DeviceAddressRecord record{
            static_cast<uint8_t>(device),           static_cast<uint8_t>(qualifier),
            static_cast<uint16_t>(number & 0xFFFF), static_cast<uint16_t>(number >> 16),
            static_cast<uint16_t>(modifiers),       static_cast<uint16_t>(extensionModifiers)};
        val answer = val::object();
        KoString rendered = nullptr;
        answer.set("text", DeviceAddressTextGet(Get(), &record, &rendered) == 0
                               ? val(TextCopy(rendered))
                               : val::null());
        KoStringRelease(rendered);
        uint32_t code = 0;
        const uint32_t result = DeviceAddressConvert(Get(), &record, &code);
        answer.set("result", result);
        answer.set("message", std::string(ResultCodeTextGet(result)));
        if (result == 0) answer.set("code", code);
        return answer;
    }

    // The picture `kocpu map --svg -` draws, under the tool's title.
    std::string MapSvg() const {
        return CassetteSvgMake(Get(), FamilyGet() + " (" + SourceGet() + ")");
    }

    // Items of a tag list as the JSON Lines `kocpu convert --json` prints
    // for them (ItemsPrint.h); names are the other columns' names.
    val ListItems(uintptr_t items, uint32_t size, const val& names, const std::string& file,
                  bool strict, int32_t count) const {
        std::vector<std::string> passThroughNames;
        const auto nameCount = names["length"].as<uint32_t>();
        for (uint32_t k = 0; k < nameCount; ++k) {
            passThroughNames.push_back(TextFromVal(names[k]));
        }
        std::string text;
        if (!ItemsPrint(Get(), {reinterpret_cast<const char*>(items), size}, passThroughNames, file,
                        strict, count, text)) {
            return val::null();
        }
        return val(text);
    }

private:
    Profile profile_;
    CpuPtr cpu_;
};

uint32_t CpuCore::Convert(uintptr_t text, uint32_t size, int32_t count) const {
    const std::string_view designation(reinterpret_cast<const char*>(text), size);
    const Converted converted = ConvertOne(Get(), designation, count);
    Answer =
        ConvertAnswer{converted.result, converted.address, converted.type, converted.number, 0, -1};
    if (converted.result != 0) return converted.result;
    BorrowedText borrowed(designation);
    DeviceDesignationRecord record{borrowed.Get(), count, 1, nullptr, 0, 0, 0};
    if (DeviceCheckConvert(Get(), &record) == 0) {
        Answer.name = NameNumberGet(
            {KoStringTextGet(record.deviceName), KoStringLengthGet(record.deviceName)});
        Answer.radix = record.radix;
    }
    KoStringRelease(record.deviceName);
    return converted.result;
}

uintptr_t ConvertAnswerGet() { return reinterpret_cast<uintptr_t>(&Answer); }

std::string NameGet(uint32_t number) { return number < NamesSeen.size() ? NamesSeen[number] : ""; }

// The unit and form texts of a type word, as the tool writes them.
val TypeTextsGet(int32_t type) {
    std::string scratch;
    val texts = val::array();
    texts.call<void>("push", std::string(UnitText(type, scratch)));
    texts.call<void>("push", std::string(FormText(type, scratch)));
    return texts;
}

// ---- The module's functions ----------------------------------------------------

// Why the last factory call made no object: {error: "family" or "profile",
// message}. The module runs on one thread.
val LastError = val::null();

val LastErrorGet() { return LastError; }

void ErrorKeep(const char* kind, const std::string& message) {
    LastError = val::object();
    LastError.set("error", std::string(kind));
    LastError.set("message", message);
}

// A new CPU object that JavaScript owns (its handle's delete() deletes it),
// or null with the reason in LastError.
CpuCore* CpuMake(const std::function<Profile()>& load) {
    try {
        return new CpuCore(load());
    } catch (const ProfileError& error) {
        ErrorKeep("profile", error.what());
    } catch (const std::bad_alloc&) {
        ErrorKeep("profile", "no memory for the CPU object");
    }
    return nullptr;
}

CpuCore* CpuFromFamily(const std::string& name) {
    const Family* family = FamilyFind(name);
    if (family == nullptr) {
        ErrorKeep("family", "unknown family '" + name + "'; the families are " +
                                std::string(FamilyNamesText()));
        return nullptr;
    }
    return CpuMake([family] { return ProfileDefaultGet(*family); });
}

CpuCore* CpuFromProfile(const std::string& text, const std::string& source) {
    return CpuMake([&] { return ProfileParse(text, source); });
}

val FamiliesGetVal() {
    val families = val::array();
    for (const Family& family : FamiliesGet())
        families.call<void>("push", std::string(family.name));
    return families;
}

val ReasonsGet() {
    val reasons = val::array();
    for (uint32_t reason = 0; DesignationReasonNameGet(reason)[0] != '\0'; ++reason) {
        reasons.call<void>("push", std::string(DesignationReasonNameGet(reason)));
    }
    return reasons;
}

std::string ResultNameGet(uint32_t result) { return ResultCodeNameGet(result); }
std::string ResultTextGet(uint32_t result) { return ResultCodeTextGet(result); }

// Digit text reads the same on every family: one object serves radix for the
// life of the module.
val Radix(const std::string& text, int32_t base) {
    static KoCommunicationCPU* const cpu = CommunicationCPUWren();
    BorrowedText borrowed(text);
    int32_t value = 0;
    const uint32_t result = RadixConvert(cpu, borrowed.Get(), base, &value);
    val answer = val::object();
    answer.set("result", result);
    if (result == 0) {
        answer.set("value", value);
    } else {
        answer.set("message", std::string(ResultCodeTextGet(result)));
    }
    return answer;
}

// A tag list read by the tool's rules, or {error}. The text goes through a
// file of the module's own memory file system, which the reader reads as it
// reads any list file. The items come back as a few arrays, not an object
// each: lines (the item's line), columnCounts (its other columns), and its
// texts one after another (designation, fault, warning, the columns'
// values) in text, each ending at its entry of textEnds, with invalid
// marking a text that is not UTF-8 and ascii telling whether all of text is
// ASCII; columns are the other columns' names.
val TagListRead(const std::string& text, const std::string& column, bool columnGiven, bool header,
                const std::string& delimiter) {
    val answer = val::object();
    {
        std::ofstream file(ListPath, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file) {
            answer.set("error", std::string("cannot hold the list in memory"));
            return answer;
        }
    }
    TagListOptions options;
    options.files.push_back(ListPath);
    options.column = column;
    options.columnGiven = columnGiven;
    options.header = header;
    options.delimiter = delimiter;
    std::vector<double> lines;
    std::vector<uint32_t> columnCounts;
    std::vector<uint32_t> textEnds;
    std::vector<uint8_t> invalid;
    std::string texts;
    bool ascii = true;
    const auto textAdd = [&](std::string_view piece) {
        texts.append(piece);
        textEnds.push_back(static_cast<uint32_t>(texts.size()));
        const bool valid = Utf8Is(piece);
        invalid.push_back(valid ? 0 : 1);
        if (ascii) {
            ascii = valid && std::all_of(piece.begin(), piece.end(),
                                         [](char c) { return static_cast<uint8_t>(c) < 0x80; });
        }
    };
    try {
        TagReader reader(options, nullptr);
        TagItem item;
        while (reader.Next(item)) {
            lines.push_back(static_cast<double>(item.line));
            textAdd(item.designation);
            textAdd(item.fault);
            textAdd(item.warning);
            const size_t count = item.columns == nullptr ? 0 : item.columns->size();
            columnCounts.push_back(static_cast<uint32_t>(count));
            for (size_t c = 0; c < count; ++c) textAdd((*item.columns)[c]);
        }
        val names = val::array();
        for (const std::string& name : reader.PassThroughNamesGet()) {
            names.call<void>("push", name);
        }
        const auto copied = [](const char* type, size_t size, const void* data, size_t width) {
            return val::global(type)
                .new_(
                    emscripten::typed_memory_view(size * width, static_cast<const uint8_t*>(data)))
                .call<val>("slice");
        };
        answer.set("lines",
                   val::global("Float64Array")
                       .new_(copied("Uint8Array", lines.size(), lines.data(), 8)["buffer"]));
        answer.set("columnCounts", val::global("Uint32Array")
                                       .new_(copied("Uint8Array", columnCounts.size(),
                                                    columnCounts.data(), 4)["buffer"]));
        answer.set("textEnds",
                   val::global("Uint32Array")
                       .new_(copied("Uint8Array", textEnds.size(), textEnds.data(), 4)["buffer"]));
        answer.set("invalid", copied("Uint8Array", invalid.size(), invalid.data(), 1));
        answer.set("text", copied("Uint8Array", texts.size(), texts.data(), 1));
        answer.set("ascii", ascii);
        answer.set("columns", names);
    } catch (const UsageError& error) {
        answer.set("error", std::string(error.what()));
    }
    ::unlink(ListPath);
    return answer;
}

// The benchmark's loop inside the module: DeviceConvert over strings made
// first, as the native C loop runs it; the best of five runs in nanoseconds
// and the sum of the accepted addresses, as [time, sum].
val ConvertLoopTime(const CpuCore& cpu, uintptr_t text, uintptr_t offsets, uint32_t size) {
    const char* bytes = reinterpret_cast<const char*>(text);
    const uint32_t* at = reinterpret_cast<const uint32_t*>(offsets);
    std::vector<KoString> strings;
    strings.reserve(size);
    for (uint32_t k = 0; k < size; ++k) {
        strings.push_back(KoStringBytesCreate(bytes + at[k], at[k + 1] - at[k]));
    }
    double best = std::numeric_limits<double>::max();
    double sum = 0;
    for (int run = 0; run < 5; ++run) {
        uint64_t total = 0;
        const double start = emscripten_get_now();
        for (KoString& string : strings) {
            uint8_t address[3] = {};
            int32_t available = -1;
            int32_t type = 0;
            int32_t number = 0;
            DeviceConvertRequest request{&string, address, &available, &type, &number};
            if (DeviceConvert(cpu.Get(), &request) == 0) {
                total += static_cast<uint32_t>(address[0] | (address[1] << 8) | (address[2] << 16));
            }
        }
        best = std::min(best, (emscripten_get_now() - start) * 1e6);
        sum = static_cast<double>(total);
    }
    for (KoString string : strings) KoStringRelease(string);
    val answer = val::array();
    answer.call<void>("push", best);
    answer.call<void>("push", sum);
    return answer;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kocpu) {
    emscripten::class_<CpuCore>("CpuCore")
        .function("family", &CpuCore::FamilyGet)
        .function("source", &CpuCore::SourceGet)
        .function("settings", &CpuCore::SettingsGet)
        .function("convert", &CpuCore::Convert)
        .function("diagnose", &CpuCore::Diagnose)
        .function("convertMany", &CpuCore::ConvertMany)
        .function("where", &CpuCore::Where)
        .function("memoryMap", &CpuCore::MemoryMap)
        .function("blocks", &CpuCore::Blocks)
        .function("writeProtected", &CpuCore::WriteProtected)
        .function("deviceCode", &CpuCore::DeviceCode)
        .function("mapSvg", &CpuCore::MapSvg)
        .function("listItems", &CpuCore::ListItems);
    emscripten::function("cpuFromFamily", &CpuFromFamily, emscripten::allow_raw_pointers());
    emscripten::function("cpuFromProfile", &CpuFromProfile, emscripten::allow_raw_pointers());
    emscripten::function("lastError", &LastErrorGet);
    emscripten::function("families", &FamiliesGetVal);
    emscripten::function("convertAnswer", &ConvertAnswerGet);
    emscripten::function("nameGet", &NameGet);
    emscripten::function("typeTexts", &TypeTextsGet);
    emscripten::function("reasons", &ReasonsGet);
    emscripten::function("resultName", &ResultNameGet);
    emscripten::function("resultText", &ResultTextGet);
    emscripten::function("radix", &Radix);
    emscripten::function("tagListRead", &TagListRead);
    emscripten::function("convertLoopTime", &ConvertLoopTime);
}
