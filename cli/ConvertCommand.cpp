// convert: designation text to address, type word and number (DeviceConvert).
#include <fmt/format.h>

#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

struct ConvertOptions {
    std::vector<std::string> designations;
    int32_t count = -1;
};

std::vector<Cell> ConvertRow(KoCommunicationCPU* cpu, const std::string& designation,
                             const ConvertOptions& options, bool& refused) {
    const Conversion conversion = DesignationConvert(cpu, designation, options.count);
    const uint32_t result = conversion.result;
    refused = refused || result != 0;
    std::vector<Cell> row{TextCell(designation), ResultCell(result)};
    if (result == 0) {
        const int32_t type = conversion.type;
        row.insert(row.end(),
                   {HexCell(conversion.address, 6), HexCell(static_cast<uint32_t>(type), 8),
                    UnitCell(type), FormCell(type), NumberCell(conversion.number)});
    } else {
        row.insert(row.end(), {NoneCell(), NoneCell(), NoneCell(), NoneCell(), NoneCell()});
    }
    if (options.count != -1) {
        row.push_back(result == ResultDevicePointsError ? NumberCell(conversion.available)
                                                        : NoneCell());
    }
    row.push_back(result == 0 ? NoneCell() : MessageCell(result));
    return row;
}

int ConvertRun(const Session& session, const ConvertOptions& options) {
    const OutputFormat format = session.FormatGet();
    const auto cpu = session.CpuGet();
    Rows rows{{"designation", "result", "address", "type", "unit", "form", "number"}, {}};
    if (options.count != -1) rows.keys.push_back("available");
    rows.keys.push_back("message");
    bool refused = false;
    for (const auto& designation : DesignationsGet(options.designations, std::cin)) {
        rows.rows.push_back(ConvertRow(cpu.get(), designation, options, refused));
    }
    RowsPrint(std::cout, rows, format);
    return refused ? 1 : 0;
}

}  // namespace

void ConvertCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<ConvertOptions>();
    auto* command = app.add_subcommand(
        "convert", "Designations to address, type word and number (DeviceConvert)");
    command->add_option("designation", options->designations,
                        "Designations such as D100 K4M0 ER1\\R100; none: one per line of input");
    command->add_option("--count", options->count,
                        "Points to fit behind each designation (bit devices: words of 16)");
    command->callback([&session, options] {
        session.action = [&session, options] { return ConvertRun(session, *options); };
    });
}
