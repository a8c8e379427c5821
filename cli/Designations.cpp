// Designation conversion through the exported interface, and type word decoding.
#include "Designations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace {

// NUL bytes of text made DEL in place; a designation is a few bytes, looked
// at one by one rather than through a call.
void NulReplace(char* text, size_t size) {
    if (size < 16) {
        for (size_t i = 0; i < size; ++i) {
            if (text[i] == '\0') text[i] = '\x7F';
        }
        return;
    }
    for (char* end = text + size;
         (text = static_cast<char*>(std::memchr(text, '\0', static_cast<size_t>(end - text))));) {
        *text = '\x7F';
    }
}

KoString ModuleStringCreate(std::string_view text) {
    // A designation is short: its terminated copy is made on the stack.
    char small[64];
    if (text.size() < sizeof small) {
        std::memcpy(small, text.data(), text.size());
        NulReplace(small, text.size());
        small[text.size()] = '\0';
        return KoStringCreate(small);
    }
    std::string terminated(text);
    NulReplace(terminated.data(), terminated.size());
    return KoStringCreate(terminated.c_str());
}

// The text of a string the module made, into the caller's text (keeping its
// room), and the string released.
void StringTake(KoString& string, std::string& text) {
    text.assign(KoStringTextGet(string));
    KoStringRelease(string);
    string = nullptr;
}

// The module read each NUL of the designation as DEL and quotes it as \x7F:
// those quotes are put back to \x00. The message quotes the bytes at fault
// (the whole designation when none are), once, in order, so its k-th \x7F is
// the k-th DEL, NUL or typed "\x7F" of the quoted bytes.
void NulQuotesRestore(std::string& message, std::string_view designation, int32_t position,
                      int32_t length) {
    std::string_view quoted = designation;
    if (position >= 0 && length > 0 &&
        static_cast<size_t>(position) + static_cast<size_t>(length) <= designation.size()) {
        quoted = designation.substr(static_cast<size_t>(position), static_cast<size_t>(length));
    }
    constexpr std::string_view Del = "\\x7F";
    size_t from = 0;
    for (size_t i = 0; i < quoted.size(); ++i) {
        const bool nul = quoted[i] == '\0';
        const bool typed = quoted.substr(i, Del.size()) == Del;
        if (!nul && !typed && quoted[i] != '\x7F') continue;
        const size_t at = message.find(Del, from);
        if (at == std::string::npos) return;
        if (nul) message.replace(at + 2, 2, "00");
        from = at + Del.size();
        if (typed) i += Del.size() - 1;
    }
}

}  // namespace

KoText::KoText(std::string_view text) : string_(ModuleStringCreate(text)) {}

Conversion DesignationConvert(KoCommunicationCPU* cpu, KoText& text, int32_t count) {
    uint8_t address[3] = {};
    Conversion conversion{0, 0, 0, 0, count};
    DeviceConvertRequest request{&text.Get(), address, &conversion.available, &conversion.type,
                                 &conversion.number};
    conversion.result = DeviceConvert(cpu, &request);
    conversion.address = address[0] | (address[1] << 8) | (address[2] << 16);
    return conversion;
}

Conversion DesignationConvert(KoCommunicationCPU* cpu, std::string_view designation,
                              int32_t count) {
    KoText text(designation);
    return DesignationConvert(cpu, text, count);
}

Check DesignationCheck(KoCommunicationCPU* cpu, std::string_view designation, int32_t count,
                       int32_t accessMode) {
    KoText text(designation);
    return DesignationCheck(cpu, text, count, accessMode);
}

Check DesignationCheck(KoCommunicationCPU* cpu, KoText& text, int32_t count, int32_t accessMode) {
    DeviceDesignationRecord record{text.Get(), count, accessMode, nullptr, 0, 0, 0};
    const uint32_t result = DeviceCheckConvert(cpu, &record);
    Check check{result, KoStringTextGet(record.deviceName), record.deviceNumber, record.deviceType,
                record.radix};
    KoStringRelease(record.deviceName);
    return check;
}

void DesignationDiagnose(KoCommunicationCPU* cpu, KoText& text, std::string_view designation,
                         int32_t count, int32_t accessMode, uint32_t result, Diagnosis& diagnosis) {
    // The fields are reset one by one, so that the texts keep their room
    // from item to item.
    diagnosis.made = false;
    diagnosis.reason = 0;
    diagnosis.position = -1;
    diagnosis.length = 0;
    const DeviceDesignationRecord record{text.Get(), count, accessMode, nullptr, 0, 0, 0};
    DeviceDesignationDiagnosis answer{~0u, 0, -1, 0, nullptr, nullptr};
    const uint32_t diagnosed = DeviceDesignationDiagnose(cpu, &record, &answer);
    StringTake(answer.message, diagnosis.message);
    StringTake(answer.suggestion, diagnosis.suggestion);
    if (diagnosed == result && answer.result == result && !diagnosis.message.empty()) {
        diagnosis.made = true;
        diagnosis.reason = answer.reason;
        const auto size = static_cast<int32_t>(designation.size());
        if (answer.position >= 0 && answer.position <= size) {
            diagnosis.position = answer.position;
            diagnosis.length = std::clamp(answer.length, 0, size - answer.position);
        }
        if (!designation.empty() &&
            std::memchr(designation.data(), '\0', designation.size()) != nullptr) {
            NulQuotesRestore(diagnosis.message, designation, answer.position, answer.length);
        }
    } else {
        diagnosis.message = ResultCodeTextGet(result);
        diagnosis.suggestion.clear();
    }
}

void DesignationDiagnose(KoCommunicationCPU* cpu, std::string_view designation, int32_t count,
                         int32_t accessMode, uint32_t result, Diagnosis& diagnosis) {
    KoText text(designation);
    DesignationDiagnose(cpu, text, designation, count, accessMode, result, diagnosis);
}

Cell UnitCell(int32_t type) {
    std::string scratch;
    return TextCell(std::string(UnitText(type, scratch)));
}

Cell ResultCell(uint32_t result) {
    if (result == 0) return {"ok", 0};
    return {fmt::format("0x{:07X}", result), result};
}

Cell MessageCell(uint32_t result) { return TextCell(ResultCodeTextGet(result)); }
