// protect: is a write to an address range protected (WriteProtectCheck, and
// KiteWriteProtectCheck where the family has it)?
#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

// Adds the protect subcommand, which asks whether a write to an address range is refused.
// ProtectRun parses both ends, sets up a CPU object from the session's profile, runs the checks on
// it and prints one row for each check that the family supports. The exit status carries the
// answer for scripts.
struct ProtectOptions {
    std::string first;
    std::string last;
};

Cell AnswerCell(uint32_t result) {
    if (result == 0) return TextCell("not protected");
    if (result == ResultWriteProtected) return TextCell("write protected");
    return MessageCell(result);
}

std::vector<Cell> CheckRow(const char* check, uint32_t result) {
    return {TextCell(check), ResultCell(result), AnswerCell(result)};
}

int ProtectRun(const Session& session, const ProtectOptions& options) {
    const OutputFormat format = session.FormatGet();
    // The full 32-bit range is accepted and then held as signed for the check: 0xFFFFFFFF becomes
    // -1 with the same bits.
    const auto first = static_cast<int32_t>(NumberParse(options.first, "FIRST", 0xFFFFFFFF));
    const auto last = static_cast<int32_t>(NumberParse(options.last, "LAST", 0xFFFFFFFF));
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    const uint32_t result = WriteProtectCheck(cpu.get(), first, last);
    Rows rows{{"check", "result", "answer"}, {}};
    rows.rows.push_back(CheckRow("WriteProtectCheck", result));
    const uint32_t kite = KiteWriteProtectCheck(cpu.get(), first, last);
    // A family without this check answers ResultNotSupported, and its row is left out rather than
    // shown as a failure.
    if (kite != ResultNotSupported) rows.rows.push_back(CheckRow("KiteWriteProtectCheck", kite));
    Json head = DocumentHeadMake(profile);
    // Cast back to unsigned, so that an end given as 0xFFFFFFFF is reported as 4294967295 and not
    // as -1.
    head.update(
        Json{{"first", static_cast<uint32_t>(first)}, {"last", static_cast<uint32_t>(last)}});
    DocumentPrint(std::cout, head, {{"checks", rows}}, format);
    // Status 1 stands for every non-zero result, a failed check as well as a protected range.
    return result == 0 ? 0 : 1;
}

}  // namespace

void ProtectCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<ProtectOptions>();
    auto* command = app.add_subcommand(
        "protect", "Is a write to FIRST to LAST protected? Status 1 when it is refused");
    command->add_option("first", options->first, "First address (decimal or 0x hex)")->required();
    command->add_option("last", options->last, "Last address")->required();
    command->footer(
        "Examples:\n  kocpu protect 0x8800 0x88FF\n  kocpu protect --profile plant.toml 0x0 0xFF "
        "--json");
    command->callback([&session, options] {
        session.action = [&session, options] { return ProtectRun(session, *options); };
    });
}
