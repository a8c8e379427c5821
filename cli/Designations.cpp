// Designation conversion through the exported interface, and type word decoding.
#include "Designations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace {

// The text of a string the module made, into the caller's text (keeping its
// room), and the string released.
void StringTake(KoString& string, std::string& text) {
    // The copy has to be made before the release, which ends the life of the module's text.
    text.assign(KoStringTextGet(string));
    KoStringRelease(string);
    string = nullptr;
}

}  // namespace

// The module reads the text by its length: a NUL is a byte of it.
KoText::KoText(std::string_view text)
    : string_(KoStringBytesCreate(text.data(), static_cast<uint32_t>(text.size()))) {}

// Converts a string that already exists. The count goes in through available, the same variable
// the module answers in, so it holds the caller's count until the call changes it.
Conversion DesignationConvert(KoCommunicationCPU* cpu, KoText& text, int32_t count) {
    uint8_t address[3] = {};
    Conversion conversion{0, 0, 0, 0, count};
    DeviceConvertRequest request{&text.Get(), address, &conversion.available, &conversion.type,
                                 &conversion.number};
    conversion.result = DeviceConvert(cpu, &request);
    // The address arrives as three bytes, lowest first: 0x34, 0x12, 0x00 give 0x001234.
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
    // The name is copied into the Check here, so the module's string can be released right after.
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
    // The result starts with all bits set, so an answer the module leaves untouched does not pass
    // for agreement with an ordinary result code.
    DeviceDesignationDiagnosis answer{~0u, 0, -1, 0, nullptr, nullptr};
    const uint32_t diagnosed = DeviceDesignationDiagnose(cpu, &record, &answer);
    // Both strings are taken before the answer is judged, so their handles are released even when
    // it is then rejected.
    StringTake(answer.message, diagnosis.message);
    StringTake(answer.suggestion, diagnosis.suggestion);
    // The answer counts only if the call and the record both repeat the conversion's result and
    // there is a message to show.
    if (diagnosed == result && answer.result == result && !diagnosis.message.empty()) {
        diagnosis.made = true;
        diagnosis.reason = answer.reason;
        const auto size = static_cast<int32_t>(designation.size());
        // A position equal to the size is allowed and points just behind the last character, with
        // length 0.
        if (answer.position >= 0 && answer.position <= size) {
            diagnosis.position = answer.position;
            // Keeps the span inside the designation: with size 4, position 3 and length 5, the
            // length becomes 1.
            diagnosis.length = std::clamp(answer.length, 0, size - answer.position);
        }
    } else {
        // The message may hold a rejected text by now, so it is replaced and the suggestion
        // dropped.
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
    // Lends UnitText a buffer; the result is copied into a string of its own while that buffer
    // still exists.
    std::string scratch;
    return TextCell(std::string(UnitText(type, scratch)));
}

Cell ResultCell(uint32_t result) {
    if (result == 0) return {"ok", 0};
    // Padded to at least seven hex digits, so 0x1234 shows as 0x0001234, with the plain number
    // kept beside the text.
    return {fmt::format("0x{:07X}", result), result};
}

Cell MessageCell(uint32_t result) { return TextCell(ResultCodeTextGet(result)); }
