// The per-item loop.
#include "ItemCommand.h"

#include <fmt/format.h>

#include <iostream>

void TagListOptionsAdd(CLI::App& command, TagListOptions& options, const std::string& what) {
    command.add_option("designation", options.arguments,
                       what + "; - reads standard input there; none and no --file: standard input");
    command
        .add_option("--file", options.files,
                    "Read a tag list from FILE (repeatable; - is standard input): one "
                    "designation a line, # comments and blank lines skipped")
        ->allow_extra_args(false);
    command.add_option("--column", options.column,
                       "The list is CSV and the designation is this column: a header name, or a "
                       "number from 1");
    command.add_flag("--header", options.header,
                     "With a numbered --column: the first row is a header (names the other "
                     "columns)");
}

int ItemsRun(const Session& session, const TagListOptions& options, std::vector<Field>& fields,
             const ItemHandle& handle) {
    OutputStream& out = StandardOutputGet();
    // Results already known go out before the tool waits for more input.
    ItemPrinter* printing = nullptr;
    TagReader reader(options, [&printing] {
        if (printing) printing->Flush();
    });
    ItemPrinter printer(out, session.FormatGet(), session.ColourGet(),
                        reader.PassThroughNamesGet());
    printing = &printer;
    int64_t items = 0, refused = 0;
    TagItem item;
    FaultMark mark;
    while (reader.Next(item)) {
        mark = FaultMark{};
        const bool accepted = handle(item, fields, mark);
        ++items;
        if (!accepted) ++refused;
        printer.Print(fields, accepted, mark, item.columns);
    }
    printer.Flush();
    if (!session.quiet) {
        std::cerr << fmt::format("kocpu: {} items, {} accepted, {} refused\n", items,
                                 items - refused, refused);
    }
    return refused == 0 ? 0 : 1;
}
