// protect: is a write to an address range protected? The range is cut at the
// windows within which the module's checks compare (WriteProtectCheck, and
// KiteWriteProtectCheck where the family has it), each part is asked of the
// checks that compare it, and a part no check compares is shown as not
// checked rather than as free.
#include <fmt/format.h>

#include <iostream>

#include "Commands.h"
#include "Designations.h"
#include "ProtectCheck.h"

namespace {

// Adds the protect subcommand, which asks whether a write to an address range is refused.
// ProtectRun parses both ends, sets up a CPU object from the session's profile, runs the checks on
// it and prints one row for each check that the family supports. The exit status carries the
// answer for scripts.
struct ProtectOptions {
    std::string first;
    std::string last;
};

constexpr int AddressDigits = 6;

std::string_view AnswerText(uint32_t result) {
    if (result == 0) return ProtectVerdictText(ProtectVerdict::Free);
    if (result == ResultWriteProtected) return ProtectVerdictText(ProtectVerdict::Protected);
    return ProtectVerdictText(ProtectVerdict::Unchecked);
}

// One row for each check that compares the part; a part none compares has
// one row of its own.
void PartRowsAdd(Rows& rows, const ProtectPart& part) {
    const Cell first = HexCell(part.first, AddressDigits), last = HexCell(part.last, AddressDigits);
    if (part.answerCount == 0) {
        rows.rows.push_back({first, last, NoneCell(), NoneCell(),
                             TextCell(std::string(ProtectVerdictText(ProtectVerdict::Unchecked))),
                             TextCell(std::string(ProtectUncheckedText(part)))});
        return;
    }
    for (uint32_t i = 0; i < part.answerCount; ++i) {
        const ProtectAnswer& answer = part.answers[i];
        const bool judged = answer.result == 0 || answer.result == ResultWriteProtected;
        rows.rows.push_back({first, last, TextCell(std::string(answer.check)),
                             ResultCell(answer.result),
                             TextCell(std::string(AnswerText(answer.result))),
                             judged ? NoneCell() : MessageCell(answer.result)});
    }
}

std::string PartsText(const std::vector<ProtectPart>& parts, ProtectVerdict verdict) {
    std::string text;
    for (const auto& part : parts) {
        if (part.verdict != verdict) continue;
        if (!text.empty()) text += ", ";
        text += fmt::format("0x{:06X}-0x{:06X}", part.first, part.last);
    }
    return text;
}

int ProtectRun(const Session& session, const ProtectOptions& options) {
    const OutputFormat format = session.FormatGet();
    const uint32_t first = NumberParse(options.first, "FIRST", 0xFFFFFFFF);
    const uint32_t last = NumberParse(options.last, "LAST", 0xFFFFFFFF);
    if (first > last) {
        throw UsageError(
            fmt::format("FIRST 0x{:X} lies above LAST 0x{:X}: a range is given from its first "
                        "address to its last",
                        first, last));
    }
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    const std::vector<ProtectPart> parts = ProtectPartsCheck(cpu.get(), first, last);
    const ProtectVerdict verdict = ProtectVerdictGet(parts);
    Rows rows{{"first", "last", "check", "result", "answer", "message"}, {}};
    for (const auto& part : parts) PartRowsAdd(rows, part);
    Json head = DocumentHeadMake(profile);
    head.update(Json{
        {"first", first}, {"last", last}, {"answer", std::string(ProtectVerdictText(verdict))}});
    DocumentPrint(std::cout, head, {{"checks", rows}}, format);
    // The range's answer in a line, as the per-item commands end with their
    // summary, naming the parts that could not be checked.
    if (!session.quiet) {
        std::cout.flush();
        std::string summary =
            fmt::format("kocpu: 0x{:06X}-0x{:06X}: {}", first, last, ProtectVerdictText(verdict));
        const std::string unchecked = PartsText(parts, ProtectVerdict::Unchecked);
        if (!unchecked.empty()) summary += "; not checked: " + unchecked;
        std::cerr << summary << '\n';
    }
    // A part that could not be checked does not clear the range: 0 only when
    // every part was checked and none is protected.
    return verdict == ProtectVerdict::Free ? 0 : 1;
}

}  // namespace

void ProtectCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<ProtectOptions>();
    auto* command = app.add_subcommand(
        "protect",
        "Is a write to FIRST to LAST protected? Each part of the range is asked of the checks "
        "that compare it; status 1 when a part is protected or could not be checked");
    command->add_option("first", options->first, "First address (decimal or 0x hex)")->required();
    command->add_option("last", options->last, "Last address, not below FIRST")->required();
    command->footer(
        "Examples:\n  kocpu protect 0x29000 0x29FFF\n  kocpu protect 0 0xFFFFFF\n  kocpu protect "
        "--profile plant.toml 0x0 0xFF --json");
    command->callback([&session, options] {
        session.action = [&session, options] { return ProtectRun(session, *options); };
    });
}
