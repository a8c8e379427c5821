// blocks: the extended file register blocks 1 … 256 — start address, the
// answer to a designation in the block, and the block map's entry.
#include <fmt/format.h>

#include <array>
#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

constexpr int32_t LastBlock = 256;

std::string BlockDesignationText(int32_t block) { return fmt::format("ER{}\\R0", block); }

// The designation ERk\R0 runs the model's block number check and presence
// check and, when both pass, yields the block's start address; the block
// address export gives it on the families that have one.
Cell AddressCell(KoCommunicationCPU* cpu, int32_t block, const Conversion& designation) {
    uint32_t address = 0;
    if (ExtendFileRBlockNumberAddressGet(cpu, block, &address) == 0) return HexCell(address, 6);
    if (designation.result == 0) return HexCell(designation.address, 6);
    return NoneCell();
}

// Presence bit k mod 8 of byte 8·(k div 32) + (k mod 32) div 8; the exclusion
// bit four bytes further.
Cell MapCell(const std::array<uint8_t, 72>& map, bool hasMap, int32_t block) {
    if (!hasMap) return NoneCell();
    const auto byte = static_cast<size_t>(8 * (block / 32) + (block % 32) / 8);
    const uint8_t bit = static_cast<uint8_t>(1u << (block % 8));
    if ((map[byte + 4] & bit) != 0) return TextCell("excluded");
    return TextCell((map[byte] & bit) != 0 ? "present" : "absent");
}

int BlocksRun(const Session& session) {
    const OutputFormat format = session.DocumentFormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    std::array<uint8_t, 72> map{};
    const bool hasMap = ExtendFileRGet(cpu.get(), map.data()) == 0;
    Rows rows{{"block", "address", "designation", "result", "map", "message"}, {}};
    for (int32_t block = 1; block <= LastBlock; ++block) {
        const Conversion designation =
            DesignationConvert(cpu.get(), BlockDesignationText(block), -1);
        rows.rows.push_back(
            {NumberCell(block), AddressCell(cpu.get(), block, designation),
             TextCell(BlockDesignationText(block)), ResultCell(designation.result),
             MapCell(map, hasMap, block),
             designation.result == 0 ? NoneCell() : MessageCell(designation.result)});
    }
    DocumentPrint(std::cout, DocumentHeadMake(profile), {{"blocks", rows}}, format);
    return 0;
}

}  // namespace

void BlocksCommandAdd(CLI::App& app, Session& session) {
    auto* command = app.add_subcommand(
        "blocks", "Extended file register blocks 1-256: start address, designation check, map");
    command->footer("Examples:\n  kocpu blocks\n  kocpu blocks --profile plant.toml --json");
    command->callback([&session] { session.action = [&session] { return BlocksRun(session); }; });
}
