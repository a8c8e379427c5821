// The per-item loop.
#include "ItemCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

void TagListOptionsAdd(CLI::App& command, TagListOptions& options, const std::string& what,
                       const std::string& item) {
    command.add_option(item, options.arguments,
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

void ItemsOnlyOptionAdd(CLI::App& command, ItemsOptions& options) {
    command
        .add_option_function<std::string>(
            "--only",
            [&options](const std::string& which) {
                options.shown = which == "accepted" ? ItemsShown::Accepted : ItemsShown::Refused;
            },
            "Print only the accepted or only the refused items; the summary counts all")
        ->check(CLI::IsMember({"accepted", "refused"}));
}

void ItemsStrictOptionAdd(CLI::App& command, ItemsOptions& options) {
    command.add_flag("--strict", options.strict,
                     "Refuse an item with a warning (a device name with no number, a digit "
                     "prefix that a bit suffix drops, a block written otherwise than it is "
                     "read), the warning its message");
}

void CountOptionAdd(CLI::App& command, CountOption& count, const std::string& description) {
    command.add_option("--count", count.value, description)->each([&count](const std::string&) {
        count.given = true;
    });
}

int32_t CountOption::Get() const {
    // -1 is the module's "no count": a count given must not read as none.
    if (given && value < 0) {
        throw UsageError(
            fmt::format("--count {}: a count is a number of points, 0 or more", value));
    }
    return value;
}

void ItemsTally::RefusedAdd(std::string_view cause) {
    ++refused;
    if (cause.empty()) return;
    for (auto& [known, count] : causes) {
        if (known.data() == cause.data() || known == cause) {
            ++count;
            return;
        }
    }
    causes.emplace_back(cause, 1);
}

void ItemsSummaryPrint(const Session& session, const ItemsTally& tally) {
    if (session.quiet) return;
    std::string line = fmt::format("kocpu: {} items, {} accepted, {} refused", tally.items,
                                   tally.items - tally.refused, tally.refused);
    if (!tally.causes.empty()) {
        // Most frequent first, names in order among equals.
        auto causes = tally.causes;
        std::sort(causes.begin(), causes.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        line += " (";
        for (size_t i = 0; i < causes.size(); ++i) {
            line += fmt::format("{}{} {}", i == 0 ? "" : ", ", causes[i].second, causes[i].first);
        }
        line += ')';
    }
    if (tally.warned > 0) {
        line += fmt::format(", {} {}", tally.warned, tally.warned == 1 ? "warning" : "warnings");
    }
    std::cerr << line << '\n';
}
