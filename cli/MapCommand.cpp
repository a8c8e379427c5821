// map: every size and area address query the family provides, and with --svg
// a picture of the memory cassette. With --svg - standard output carries the
// picture alone: the table is not printed, so the output is a valid SVG file.
#include <fmt/format.h>

#include <algorithm>
#include <iostream>

#include "AreaQueries.h"
#include "Commands.h"
#include "Designations.h"
#include "MapSvg.h"
#include "OutputStream.h"
#include "Platform.h"

namespace {

// Parsing only leaves a closure in session.action, which Run in Main.cpp calls once the command
// line is accepted. MapRun then creates one CPU from the profile, draws the picture from it if a
// path was given, and turns the same CPU's area answers into table rows. A failed picture write
// throws UsageError, so the table is not printed after it.
struct MapOptions {
    std::string svgPath;
};

// The not-available result is tested first because the next test would blank it like any other
// nonzero result. A result of 0 with nothing written is also blank, so an unset value is not shown
// as an address.
Cell AddressCell(const AreaAnswer& answer) {
    if (answer.result == ResultAreaNotAvailable) return TextCell("not available");
    if (answer.result != 0 || !answer.written) return NoneCell();
    return HexCell(answer.value, 6);
}

Cell PresentCell(const AreaAnswer& answer) {
    if (answer.result != 0 || !answer.hasFlag) return NoneCell();
    return NumberCell(answer.flag);
}

// An area whose address the map works out from a designation (its query
// shown in parentheses, as "(R0)") is reachable only if that designation
// converts on this CPU: where the object refuses it, the row says so.
std::string NoteGet(KoCommunicationCPU* cpu, const AreaMapRow& row) {
    const std::string_view query = row.query;
    if (query.size() < 3 || query.front() != '(' || query.back() != ')') return {};
    const std::string_view designation = query.substr(1, query.size() - 2);
    const Conversion conversion = DesignationConvert(cpu, designation, -1);
    if (conversion.result == 0) return {};
    return fmt::format("{} does not convert on this CPU ({}): no designation reaches this area",
                       designation, ResultCodeTextGet(conversion.result));
}

// The cells must keep the order of the column names in AreaRowsMake.
std::vector<Cell> AreaCells(const AreaMapRow& row) {
    return {TextCell(std::string(row.row->area)),
            TextCell(std::string(row.query)),
            AddressCell(row.address),
            row.hasSize ? NumberCell(row.size.value) : NoneCell(),
            row.unit.empty() ? NoneCell() : TextCell(std::string(row.unit)),
            PresentCell(row.address)};
}

// The note column is there only when a row has a note.
Rows AreaRowsMake(KoCommunicationCPU* cpu) {
    Rows rows{{"area", "query", "address", "size", "unit", "present"}, {}};
    std::vector<std::string> notes;
    for (const auto& row : AreaMapRowsGet(cpu)) {
        rows.rows.push_back(AreaCells(row));
        notes.push_back(NoteGet(cpu, row));
    }
    if (std::all_of(notes.begin(), notes.end(), [](const auto& note) { return note.empty(); })) {
        return rows;
    }
    rows.keys.push_back("note");
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        rows.rows[i].push_back(notes[i].empty() ? NoneCell() : TextCell(notes[i]));
    }
    return rows;
}

constexpr std::string_view StandardOutputPath = "-";

void SvgWrite(KoCommunicationCPU* cpu, const Profile& profile, const std::string& path) {
    const std::string svg =
        CassetteSvgMake(cpu, fmt::format("{} ({})", profile.family->name, profile.source));
    if (path == StandardOutputPath) {
        StandardOutputGet().LineEndsKeep();
        std::cout << svg << std::flush;
        if (!std::cout) throw UsageError("--svg: cannot write the picture to standard output");
        return;
    }
    if (!FileWrite(path, svg)) throw UsageError(fmt::format("--svg: cannot write '{}'", path));
}

int MapRun(const Session& session, const MapOptions& options) {
    const OutputFormat format = session.FormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    if (!options.svgPath.empty()) SvgWrite(cpu.get(), profile, options.svgPath);
    // An empty path or a file name goes on to the table.
    if (options.svgPath == StandardOutputPath) return 0;
    DocumentPrint(std::cout, DocumentHeadMake(profile), {{"areas", AreaRowsMake(cpu.get())}},
                  format);
    return 0;
}

}  // namespace

void MapCommandAdd(CLI::App& app, Session& session) {
    // Shared ownership keeps the options alive after this function returns, since both lambdas run
    // later.
    auto options = std::make_shared<MapOptions>();
    auto* command = app.add_subcommand("map", "Every size and area address query of the family");
    command->footer(
        "Examples:\n  kocpu map --family finch\n  kocpu map --svg map.svg\n  kocpu map --svg - > "
        "map.svg");
    command->add_option("--svg", options->svgPath,
                        "Also draw the memory cassette to scale into this SVG file; with - the "
                        "picture goes to standard output instead of the table, which is then "
                        "not printed");
    command->callback([&session, options] {
        session.action = [&session, options] { return MapRun(session, *options); };
    });
}
