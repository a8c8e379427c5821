// The loop of every per-item command: items in one at a time from the tag
// list, each result out as soon as it is known, a summary at the end.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

#include "ItemPrinter.h"
#include "Session.h"
#include "TagList.h"

// The options of a tag list: designations, --file, --column, --header.
void TagListOptionsAdd(CLI::App& command, TagListOptions& options, const std::string& what);

// Fills the fields of one item (the command's own vector, reused for every
// item) and says whether it was accepted and which characters are at fault.
using ItemHandle =
    std::function<bool(const TagItem& item, std::vector<Field>& fields, FaultMark& mark)>;

// Exit status 0 when every item was accepted, 1 when some item was refused.
int ItemsRun(const Session& session, const TagListOptions& options, std::vector<Field>& fields,
             const ItemHandle& handle);
