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
    command
        .add_option("--column", options.column,
                    "The list is CSV and the designation is this column: a header name (case "
                    "and blanks around it do not count), or a number from 1")
        ->each([&options](const std::string&) { options.columnGiven = true; });
    command.add_flag("--header", options.header,
                     "With a numbered --column: the first row of each list is a header (names "
                     "the other columns)");
    command.add_option("--delimiter", options.delimiter,
                       "With --column: comma, semicolon or tab; by default each list's own, the "
                       "one its first row holds most often outside quotes");
}

void ItemsSummaryPrint(const Session& session, int64_t items, int64_t refused) {
    if (!session.quiet) {
        std::cerr << fmt::format("kocpu: {} items, {} accepted, {} refused\n", items,
                                 items - refused, refused);
    }
}
