// radix: digit text to a number (RadixConvert).
#include <iostream>

#include "Commands.h"
#include "Designations.h"

namespace {

// Adds the radix subcommand, which converts digit text to a number through RadixConvert on a CPU
// object made from the session's profile. The text goes to the conversion as typed, and the
// outcome is printed as a single row.
struct RadixOptions {
    std::string text;
    int32_t radix = 10;
};

int RadixRun(const Session& session, const RadixOptions& options) {
    const OutputFormat format = session.FormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    // Keeps the converted text in a local, so that what Get returns can be used throughout the
    // call below.
    KoText text(options.text);
    int32_t value = 0;
    const uint32_t result = RadixConvert(cpu.get(), text.Get(), options.radix, &value);
    Rows rows{{"text", "radix", "result", "value", "message"}, {}};
    // Value and message exclude each other: a result of 0 fills the value, any other leaves it
    // empty and fills the message.
    rows.rows.push_back({TextCell(options.text), NumberCell(options.radix), ResultCell(result),
                         result == 0 ? NumberCell(value) : NoneCell(),
                         result == 0 ? NoneCell() : MessageCell(result)});
    DocumentPrint(std::cout, DocumentHeadMake(profile), {{"radix", rows}}, format);
    return result == 0 ? 0 : 1;
}

}  // namespace

void RadixCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<RadixOptions>();
    auto* command = app.add_subcommand("radix", "Digit text to a number (RadixConvert)");
    command->add_option("text", options->text, "Digits, without sign or prefix")->required();
    command->add_option("--radix", options->radix,
                        "10 reads 0-9; any other radix reads 0-9, A-F, a-f (default 10)");
    command->footer("Examples:\n  kocpu radix 1234\n  kocpu radix --radix 16 7FF --json");
    command->callback([&session, options] {
        session.action = [&session, options] { return RadixRun(session, *options); };
    });
}
