// The loop of every per-item command: items in one at a time from the tag
// list, each result out as soon as it is known, a summary at the end.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <vector>

#include "ItemPrinter.h"
#include "Session.h"
#include "TagList.h"

// The options of a tag list: designations, --file, --column, --header.
void TagListOptionsAdd(CLI::App& command, TagListOptions& options, const std::string& what);

// The summary on standard error at the end, unless --quiet.
void ItemsSummaryPrint(const Session& session, int64_t items, int64_t refused);

// Exit status 0 when every item was accepted, 1 when some item was refused.
// handle(item, fields, mark) fills the fields of one item (the command's own
// vector, reused for every item) and says whether it was accepted and which
// characters are at fault; it is a template parameter, so that a batch calls
// it directly.
template <typename Handle>
int ItemsRun(const Session& session, const TagListOptions& options, std::vector<Field>& fields,
             Handle&& handle) {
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
    ItemsSummaryPrint(session, items, refused);
    return refused == 0 ? 0 : 1;
}
