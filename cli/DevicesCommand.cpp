// devices: the family's devices as its designations reach them — unit, radix,
// address of the first number, live point count and device code — and the
// name table DeviceNameGet hands to a host.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

constexpr int32_t PointLimit = 65536;  // point counts are 16-bit
constexpr size_t NameRecordsMost = 16;

std::string DesignationText(const DeviceEntry& device, int32_t offset, int32_t radix) {
    const int32_t number = device.firstNumber + offset;
    return radix == 16 ? fmt::format("{}{:X}", device.name, number)
                       : fmt::format("{}{}", device.name, number);
}

// Numbers first … first + n − 1 convert exactly when n is at most the point
// count, so the count is found by bisection over the designations themselves,
// up to the number where the designations name another device.
int32_t PointsFind(KoCommunicationCPU* cpu, const DeviceEntry& device, int32_t radix) {
    int32_t valid = 0;
    int32_t invalid = static_cast<int32_t>(std::min<int64_t>(
                          PointLimit, int64_t{device.numberEnd} - device.firstNumber)) +
                      1;
    while (invalid - valid > 1) {
        const int32_t middle = valid + (invalid - valid) / 2;
        const bool converts =
            DesignationCheck(cpu, DesignationText(device, middle - 1, radix), -1, 1).result == 0;
        (converts ? valid : invalid) = middle;
    }
    return valid;
}

Cell DeviceCodeCell(KoCommunicationCPU* cpu, const DeviceEntry& device) {
    if (device.controllerCode == 0) return NoneCell();
    const DeviceAddressRecord record{device.controllerCode, 0, 0, 0, 0, 0};
    uint32_t code = 0;
    const uint32_t result = DeviceAddressConvert(cpu, &record, &code);
    if (result != 0) return {fmt::format("0x{:07X}", result), nullptr};
    return HexCell(code, 4);
}

std::vector<Cell> DeviceRow(KoCommunicationCPU* cpu, const DeviceEntry& device) {
    const std::string first = DesignationText(device, 0, 10);
    const Check check = DesignationCheck(cpu, first, -1, 1);
    const uint32_t result = check.result;
    std::vector<Cell> row{TextCell(std::string(device.name)), TextCell(first)};
    if (result != 0) {
        row.insert(row.end(), {NoneCell(), NoneCell(), NoneCell(), NumberCell(0),
                               DeviceCodeCell(cpu, device), MessageCell(result)});
        return row;
    }
    row.insert(row.end(), {UnitCell(check.type), NumberCell(check.radix),
                           HexCell(DesignationConvert(cpu, first, -1).address, 6),
                           NumberCell(PointsFind(cpu, device, check.radix)),
                           DeviceCodeCell(cpu, device), NoneCell()});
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
    for (const auto& device : profile.family->devices) {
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
