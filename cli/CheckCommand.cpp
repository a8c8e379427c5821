// check: a designation against a count and access mode, giving the normalised
// name, number, radix and type word (DeviceCheckConvert).
#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

struct CheckOptions {
    std::vector<std::string> designations;
    int32_t count = -1;
    std::string accessMode = "any";
};

// word: a plain bit device must start at a multiple of 16.
int32_t AccessModeGet(const std::string& mode) { return mode == "word" ? 0 : 1; }

std::vector<Cell> CheckRow(KoCommunicationCPU* cpu, const std::string& designation,
                           const CheckOptions& options, bool& refused) {
    const Check check =
        DesignationCheck(cpu, designation, options.count, AccessModeGet(options.accessMode));
    refused = refused || check.result != 0;
    std::vector<Cell> row{TextCell(designation), ResultCell(check.result)};
    if (check.result == 0) {
        row.insert(row.end(),
                   {TextCell(check.name), NumberCell(check.number), NumberCell(check.radix),
                    HexCell(static_cast<uint32_t>(check.type), 8), UnitCell(check.type),
                    FormCell(check.type), NoneCell()});
    } else {
        row.insert(row.end(), {NoneCell(), NoneCell(), NoneCell(), NoneCell(), NoneCell(),
                               NoneCell(), MessageCell(check.result)});
    }
    return row;
}

int CheckRun(const Session& session, const CheckOptions& options) {
    const OutputFormat format = session.FormatGet();
    const auto cpu = session.CpuGet();
    Rows rows{
        {"designation", "result", "name", "number", "radix", "type", "unit", "form", "message"},
        {}};
    bool refused = false;
    for (const auto& designation : DesignationsGet(options.designations, std::cin)) {
        rows.rows.push_back(CheckRow(cpu.get(), designation, options, refused));
    }
    RowsPrint(std::cout, rows, format);
    return refused ? 1 : 0;
}

}  // namespace

void CheckCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<CheckOptions>();
    auto* command = app.add_subcommand(
        "check", "Designations checked: normalised name, number, radix, type (DeviceCheckConvert)");
    command->add_option("designation", options->designations,
                        "Designations; none: one per line of input");
    command->add_option("--count", options->count, "Points to fit behind each designation");
    command
        ->add_option("--access-mode", options->accessMode,
                     "word: bit devices must start at a multiple of 16; any (the default)")
        ->check(CLI::IsMember({"word", "any"}));
    command->callback([&session, options] {
        session.action = [&session, options] { return CheckRun(session, *options); };
    });
}
