// devices: the family's devices as the object's vocabulary lists them — unit,
// radix, address of the first number, the numbers that convert and device
// code — and the name table DeviceNameGet hands to a host.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

constexpr int32_t PointLimit = 65536;  // point counts are 16-bit
constexpr size_t NameRecordsMost = 16;

// The controller's own code of a device, the device code of a device address
// record, where one renders to the device's name: the timer and counter codes
// 0xC0 to 0xC5 render as TC, TS, TN, CC, CS and CN, and no code renders to TB,
// CB or the extension memories.
struct ControllerCode {
    std::string_view name;
    uint8_t code;
};
// clang-format off
constexpr ControllerCode ControllerCodes[] = {
    {"SM", 0x91}, {"TS", 0xC1}, {"CS", 0xC4}, {"TN", 0xC2}, {"CN", 0xC5}, {"TC", 0xC0},
    {"CC", 0xC3}, {"SD", 0xA9}, {"X",  0x9C}, {"Y",  0x9D}, {"M",  0x90}, {"L",  0x92},
    {"S",  0x98}, {"B",  0xA0}, {"F",  0x93}, {"D",  0xA8}, {"W",  0xB4}, {"A",  0xAE},
    {"Z",  0xCC}, {"V",  0x94}, {"R",  0xAF},
};
// clang-format on

std::string_view NameGet(const DeviceVocabulary& device) {
    return {device.name, strnlen(device.name, sizeof device.name)};
}

Cell DeviceCodeCell(KoCommunicationCPU* cpu, const DeviceVocabulary& device) {
    const auto* found =
        std::find_if(std::begin(ControllerCodes), std::end(ControllerCodes),
                     [&](const ControllerCode& entry) { return entry.name == NameGet(device); });
    if (found == std::end(ControllerCodes)) return NoneCell();
    const DeviceAddressRecord record{found->code, 0, 0, 0, 0, 0};
    uint32_t code = 0;
    const uint32_t result = DeviceAddressConvert(cpu, &record, &code);
    if (result != 0) return {fmt::format("0x{:07X}", result), nullptr};
    return HexCell(code, 4);
}

// The first number's designation as the module reads it, and the numbers
// that convert from it on, as the object's vocabulary counts them.
std::vector<Cell> DeviceRow(KoCommunicationCPU* cpu, const DeviceVocabulary& device) {
    const std::string first = fmt::format("{}{}", NameGet(device), device.firstNumber);
    const Check check = DesignationCheck(cpu, first, -1, 1);
    const uint32_t result = check.result;
    std::vector<Cell> row{TextCell(std::string(NameGet(device))), TextCell(first)};
    if (result != 0) {
        row.insert(row.end(), {NoneCell(), NoneCell(), NoneCell(), NumberCell(0),
                               DeviceCodeCell(cpu, device), MessageCell(result)});
        return row;
    }
    row.insert(row.end(),
               {UnitCell(check.type), NumberCell(check.radix), HexCell(device.baseAddress, 6),
                NumberCell(std::min(device.numberCount, PointLimit)), DeviceCodeCell(cpu, device),
                NoneCell()});
    return row;
}

// The point count pointers need not be aligned: the records are packed.
Rows NameRowsMake(KoCommunicationCPU* cpu) {
    DeviceNameRecord records[NameRecordsMost] = {};
    DeviceNameGet(cpu, records);
    Rows rows{{"name", "unit", "points"}, {}};
    for (const auto& record : records) {
        if (record.name[0] == '\0') break;
        uint16_t points = 0;
        std::memcpy(&points, record.pointCount, sizeof points);
        const std::string name(record.name, strnlen(record.name, sizeof record.name));
        rows.rows.push_back(
            {TextCell(name), UnitCell(static_cast<int32_t>(record.unit)), NumberCell(points)});
    }
    return rows;
}

int DevicesRun(const Session& session) {
    const OutputFormat format = session.FormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    Rows devices{{"device", "first", "unit", "radix", "address", "points", "code", "message"}, {}};
    DeviceVocabulary device{};
    device.size = sizeof device;
    for (uint32_t index = 0; DeviceVocabularyGet(cpu.get(), index, &device) == 0; ++index) {
        devices.rows.push_back(DeviceRow(cpu.get(), device));
    }
    const Json head = DocumentHeadMake(profile);
    DocumentPrint(std::cout, head, {{"devices", devices}, {"names", NameRowsMake(cpu.get())}},
                  format);
    return 0;
}

}  // namespace

void DevicesCommandAdd(CLI::App& app, Session& session) {
    auto* command = app.add_subcommand(
        "devices", "The family's devices (live point counts, device codes) and its name table");
    command->footer("Examples:\n  kocpu devices\n  kocpu --family heron devices --csv");
    command->callback([&session] { session.action = [&session] { return DevicesRun(session); }; });
}
