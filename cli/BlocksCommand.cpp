// blocks: the extended file register blocks 1 … 256 — start address, the
// answer to a designation in the block, and the block map's entry.
#include <algorithm>
#include <iostream>

#include "Commands.h"
#include "Designations.h"
#include "ExtendedBlocks.h"

namespace {

// Prints one row for each block from 1 to LastBlock. BlocksRun creates a CPU object from the
// session's profile, reads the block map once, and then converts one designation per block. That
// single conversion feeds the address, result and message cells, so they agree within a row.
constexpr uint32_t LastBlock = 256;

// The conversion's result and address are handed on to BlockStartAddressGet; when that yields no
// address the cell stays empty.
Cell AddressCell(KoCommunicationCPU* cpu, uint32_t block, const Conversion& designation) {
    const auto address = BlockStartAddressGet(cpu, block, designation.result, designation.address);
    return address ? HexCell(*address, 6) : NoneCell();
}

Cell MapCell(const BlockMap& map, uint32_t block) {
    const BlockMapEntry entry = BlockMapEntryGet(map, block);
    if (entry == BlockMapEntry::NoMap) return NoneCell();
    return TextCell(std::string(BlockMapEntryText(entry)));
}

// A block the object lays out (it gives an address or the block map marks
// it) while refusing the block's designation by its name, not its number:
// this CPU has the memory but no designation that reaches it.
bool UnreachedIs(const Cell& address, BlockMapEntry entry, const Conversion& designation) {
    const bool shown = !address.value.is_null() || entry == BlockMapEntry::Present;
    return shown && designation.result == ResultDeviceNameError;
}

int BlocksRun(const Session& session) {
    const OutputFormat format = session.FormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    const BlockMap map = BlockMapRead(cpu.get());
    Rows rows{{"block", "address", "designation", "result", "map", "message"}, {}};
    std::vector<bool> unreached;
    for (uint32_t block = 1; block <= LastBlock; ++block) {
        const Conversion designation =
            DesignationConvert(cpu.get(), BlockDesignationText(block), -1);
        Cell address = AddressCell(cpu.get(), block, designation);
        unreached.push_back(UnreachedIs(address, BlockMapEntryGet(map, block), designation));
        rows.rows.push_back(
            {NumberCell(block), std::move(address), TextCell(BlockDesignationText(block)),
             ResultCell(designation.result), MapCell(map, block),
             designation.result == 0 ? NoneCell() : MessageCell(designation.result)});
    }
    // The note column is there only when a block has a note.
    if (std::find(unreached.begin(), unreached.end(), true) != unreached.end()) {
        rows.keys.push_back("note");
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            rows.rows[i].push_back(
                unreached[i] ? TextCell("laid out, but no designation of this CPU reaches it")
                             : NoneCell());
        }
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
