// map: every size and area address query the family provides, and with --svg
// a picture of the memory cassette.
#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "AreaQueries.h"
#include "Commands.h"
#include "MapSvg.h"

namespace {

struct MapOptions {
    std::string svgPath;
};

Cell AddressCell(const AreaAnswer& answer) {
    if (answer.result == ResultAreaNotAvailable) return TextCell("not available");
    if (answer.result != 0 || !answer.written) return NoneCell();
    return HexCell(answer.value, 6);
}

Cell PresentCell(const AreaAnswer& answer) {
    if (answer.result != 0 || !answer.hasFlag) return NoneCell();
    return NumberCell(answer.flag);
}

std::vector<Cell> AreaCells(const AreaRow& row, const AreaAnswer& address, const AreaAnswer& size) {
    const bool hasAddress = address.result != ResultNotSupported;
    const bool hasSize = size.result == 0;
    return {TextCell(std::string(row.area)),
            TextCell(std::string(hasAddress ? row.addressName : row.sizeName)),
            AddressCell(address),
            hasSize ? NumberCell(size.value) : NoneCell(),
            hasSize && !row.unit.empty() ? TextCell(std::string(row.unit)) : NoneCell(),
            PresentCell(address)};
}

Rows AreaRowsMake(KoCommunicationCPU* cpu) {
    Rows rows{{"area", "query", "address", "size", "unit", "present"}, {}};
    for (const auto& row : AreaRowsGet()) {
        const AreaAnswer address = row.address ? row.address(cpu) : AreaAnswer{};
        const AreaAnswer size = row.size ? row.size(cpu) : AreaAnswer{};
        if (address.result == ResultNotSupported && size.result == ResultNotSupported) continue;
        rows.rows.push_back(AreaCells(row, address, size));
    }
    return rows;
}

void SvgWrite(KoCommunicationCPU* cpu, const Profile& profile, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << CassetteSvgMake(cpu, fmt::format("{} ({})", profile.family->name, profile.source));
    if (!file) throw UsageError(fmt::format("--svg: cannot write '{}'", path));
}

int MapRun(const Session& session, const MapOptions& options) {
    const OutputFormat format = session.DocumentFormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    if (!options.svgPath.empty()) SvgWrite(cpu.get(), profile, options.svgPath);
    const Json head = {{"family", profile.family->name}, {"profile", profile.source}};
    DocumentPrint(std::cout, head, {{"areas", AreaRowsMake(cpu.get())}}, format);
    return 0;
}

}  // namespace

void MapCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<MapOptions>();
    auto* command = app.add_subcommand("map", "Every size and area address query of the family");
    command->add_option("--svg", options->svgPath,
                        "Also draw the memory cassette to scale into this SVG file");
    command->callback([&session, options] {
        session.action = [&session, options] { return MapRun(session, *options); };
    });
}
