// Designation input and type word decoding.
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

std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> DesignationsGet(const std::vector<std::string>& arguments,
                                         std::istream& input) {
    if (!arguments.empty()) return arguments;
    std::vector<std::string> designations;
    for (std::string line; std::getline(input, line);) {
        std::string designation = Trimmed(line);
        if (!designation.empty()) designations.push_back(std::move(designation));
    }
    return designations;
}

Conversion DesignationConvert(KoCommunicationCPU* cpu, const std::string& designation,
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

Check DesignationCheck(KoCommunicationCPU* cpu, const std::string& designation, int32_t count,
                       int32_t accessMode) {
    KoText text(designation);
    DeviceDesignationRecord record{text.Get(), count, accessMode, nullptr, 0, 0, 0};
    const uint32_t result = DeviceCheckConvert(cpu, &record);
    Check check{result, KoStringTextGet(record.deviceName), record.deviceNumber, record.deviceType,
                record.radix};
    KoStringRelease(record.deviceName);
    return check;
}

Cell UnitCell(int32_t type) {
    for (const auto& name : UnitNames) {
        if (name.unit == (type & 0xFF)) return TextCell(name.text);
    }
    return TextCell(fmt::format("unit {}", type & 0xFF));
}

Cell FormCell(int32_t type) {
    const int32_t value = (type >> 8) & 0xFF;
    switch ((type >> 16) & 0xF) {
        case 0:
            return TextCell("plain");
        case 1:
            return TextCell(fmt::format("K{}", value));
        case 2:
            return TextCell(fmt::format(".{:X}", value));
        default:
            return TextCell(fmt::format("form {}", (type >> 16) & 0xF));
    }
}

Cell ResultCell(uint32_t result) {
    if (result == 0) return {"ok", 0};
    return {fmt::format("0x{:07X}", result), result};
}

Cell MessageCell(uint32_t result) { return TextCell(ResultCodeTextGet(result)); }
