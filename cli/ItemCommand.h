// The loop of every per-item command: items in one at a time from the tag
// list, each result out as soon as it is known, a summary at the end.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ItemPrinter.h"
#include "Session.h"
#include "TagList.h"

// The options of a tag list: designations, --file, --column, --header.
// item names the positional arguments in the help: what one line of the list holds.
void TagListOptionsAdd(CLI::App& command, TagListOptions& options, const std::string& what,
                       const std::string& item = "designation");

// Which items are printed; the summary counts every item.
enum class ItemsShown : uint8_t { All, Accepted, Refused };

// The options of the loop itself: --only, and on the designation commands
// --strict (an item with a warning is refused).
struct ItemsOptions {
    ItemsShown shown = ItemsShown::All;
    bool strict = false;
};
void ItemsOnlyOptionAdd(CLI::App& command, ItemsOptions& options);
void ItemsStrictOptionAdd(CLI::App& command, ItemsOptions& options);

// --count: points to fit behind each designation, -1 when not given; a
// negative count given is a UsageError naming the option, when Get is
// called before the first item.
struct CountOption {
    int32_t value = -1;
    bool given = false;
    int32_t Get() const;
};
void CountOptionAdd(CLI::App& command, CountOption& count, const std::string& description);

// What a handler says of one item, for the exit status and the summary; a
// handler that says only whether the item was accepted returns a bool.
struct ItemVerdict {
    ItemVerdict(bool taken = true) : accepted(taken) {}  // not explicit: a bool converts
    ItemVerdict(bool taken, bool withWarning, std::string_view refusalCause)
        : accepted(taken), warned(withWarning), cause(refusalCause) {}

    bool accepted;
    bool warned = false;  // shown with a warning
    // A refusal's cause in the summary: the reason's name, or the result's
    // where there is no reason; empty for none. A static text.
    std::string_view cause;
};

// The counts of the summary.
struct ItemsTally {
    int64_t items = 0, refused = 0, warned = 0;
    // The causes of the refused, in the order first met: a list has a few,
    // each a static text, so a short scan finds one.
    std::vector<std::pair<std::string_view, int64_t>> causes;
    void Add(const ItemVerdict& verdict) {
        ++items;
        if (verdict.warned) ++warned;
        if (!verdict.accepted) RefusedAdd(verdict.cause);
    }
    void RefusedAdd(std::string_view cause);
};

// The summary on standard error at the end, unless --quiet: the items, the
// accepted and the refused with their causes, most frequent first, and the
// items shown with a warning.
void ItemsSummaryPrint(const Session& session, const ItemsTally& tally);

// Exit status 0 when every item was accepted, 1 when some item was refused.
// handle(item, fields, mark) fills the fields of one item (the command's own
// vector, reused for every item) and says whether it was accepted (a bool,
// or an ItemVerdict with what the summary counts) and which characters are
// at fault; it is a template parameter, so that a batch calls it directly.
template <typename Handle>
int ItemsRun(const Session& session, const TagListOptions& options, const ItemsOptions& shown,
             std::vector<Field>& fields, Handle&& handle) {
    OutputStream& out = StandardOutputGet();
    // Results already known go out before the tool waits for more input.
    ItemPrinter* printing = nullptr;
    TagReader reader(options, [&printing] {
        if (printing) printing->Flush();
    });
    ItemPrinter printer(out, session.FormatGet(), session.ColourGet(),
                        reader.PassThroughNamesGet());
    printing = &printer;
    ItemsTally tally;
    TagItem item;
    FaultMark mark;
    while (reader.Next(item)) {
        mark = FaultMark{};
        const ItemVerdict verdict = handle(item, fields, mark);
        tally.Add(verdict);
        if (shown.shown == ItemsShown::All ||
            verdict.accepted == (shown.shown == ItemsShown::Accepted)) {
            printer.Print(fields, verdict.accepted, mark, item.columns);
        }
    }
    printer.Flush();
    ItemsSummaryPrint(session, tally);
    return tally.refused == 0 ? 0 : 1;
}
