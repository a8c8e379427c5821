// Designation conversion through the exported interface, and type word decoding.
#include "Designations.h"

#include <fmt/format.h>

namespace {

// unit  text
struct UnitName {
    int32_t unit;
    const char* text;
};
constexpr UnitName UnitNames[] = {
    {1, "bit"}, {2, "word"}, {5, "bit"},  // X of the Wren family
};

KoString ModuleStringCreate(std::string_view text) {
    static thread_local std::string terminated;
    terminated.assign(text);
    for (char& c : terminated) {
        if (c == '\0') c = '\x7F';
    }
    return KoStringCreate(terminated.c_str());
}

std::string StringTake(KoString& string) {
    std::string text = KoStringTextGet(string);
    KoStringRelease(string);
    string = nullptr;
    return text;
}

}  // namespace

KoText::KoText(std::string_view text) : string_(ModuleStringCreate(text)) {}

Conversion DesignationConvert(KoCommunicationCPU* cpu, std::string_view designation,
                              int32_t count) {
    KoText text(designation);
    uint8_t address[3] = {};
    Conversion conversion{0, 0, 0, 0, count};
    DeviceConvertRequest request{&text.Get(), address, &conversion.available, &conversion.type,
                                 &conversion.number};
    conversion.result = DeviceConvert(cpu, &request);
    conversion.address = address[0] | (address[1] << 8) | (address[2] << 16);
    return conversion;
}

Check DesignationCheck(KoCommunicationCPU* cpu, std::string_view designation, int32_t count,
                       int32_t accessMode) {
    KoText text(designation);
    DeviceDesignationRecord record{text.Get(), count, accessMode, nullptr, 0, 0, 0};
    const uint32_t result = DeviceCheckConvert(cpu, &record);
    Check check{result, KoStringTextGet(record.deviceName), record.deviceNumber, record.deviceType,
                record.radix};
    KoStringRelease(record.deviceName);
    return check;
}

void DesignationDiagnose(KoCommunicationCPU* cpu, std::string_view designation, int32_t count,
                         int32_t accessMode, uint32_t result, Diagnosis& diagnosis) {
    diagnosis = Diagnosis{};
    KoText text(designation);
    const DeviceDesignationRecord record{text.Get(), count, accessMode, nullptr, 0, 0, 0};
    DeviceDesignationDiagnosis answer{~0u, 0, -1, 0, nullptr, nullptr};
    const uint32_t diagnosed = DeviceDesignationDiagnose(cpu, &record, &answer);
    std::string message = StringTake(answer.message);
    std::string suggestion = StringTake(answer.suggestion);
    if (diagnosed == result && answer.result == result && !message.empty()) {
        diagnosis.made = true;
        diagnosis.reason = answer.reason;
        const auto size = static_cast<int32_t>(designation.size());
        if (answer.position >= 0 && answer.position <= size) {
            diagnosis.position = answer.position;
            diagnosis.length = std::clamp(answer.length, 0, size - answer.position);
        }
        diagnosis.message = std::move(message);
        diagnosis.suggestion = std::move(suggestion);
    } else {
        diagnosis.message = ResultCodeTextGet(result);
    }
}

std::string_view UnitText(int32_t type, std::string& scratch) {
    for (const auto& name : UnitNames) {
        if (name.unit == (type & 0xFF)) return name.text;
    }
    scratch = fmt::format("unit {}", type & 0xFF);
    return scratch;
}

std::string_view FormText(int32_t type, std::string& scratch) {
    const int32_t value = (type >> 8) & 0xFF;
    const int32_t form = (type >> 16) & 0xF;
    if (form == 0) return "plain";
    // Built in the caller's scratch, so that a batch formats every item
    // without an allocation of its own.
    constexpr std::string_view HexDigits = "0123456789ABCDEF";
    scratch.clear();
    if (form == 1) {
        scratch += 'K';
        if (value >= 100) scratch += static_cast<char>('0' + value / 100);
        if (value >= 10) scratch += static_cast<char>('0' + value / 10 % 10);
        scratch += static_cast<char>('0' + value % 10);
    } else if (form == 2) {
        scratch += '.';
        if (value >= 16) scratch += HexDigits[value >> 4];
        scratch += HexDigits[value & 0xF];
    } else {
        scratch += "form ";
        if (form >= 10) scratch += '1';
        scratch += static_cast<char>('0' + form % 10);
    }
    return scratch;
}

Cell UnitCell(int32_t type) {
    std::string scratch;
    return TextCell(std::string(UnitText(type, scratch)));
}

Cell FormCell(int32_t type) {
    std::string scratch;
    return TextCell(std::string(FormText(type, scratch)));
}

Cell ResultCell(uint32_t result) {
    if (result == 0) return {"ok", 0};
    return {fmt::format("0x{:07X}", result), result};
}

Cell MessageCell(uint32_t result) { return TextCell(ResultCodeTextGet(result)); }
