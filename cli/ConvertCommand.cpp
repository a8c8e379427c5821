// convert: designation text to address, type word and number (DeviceConvert).
#include "Commands.h"
#include "ConvertItems.h"

namespace {

struct ConvertOptions {
    TagListOptions list;
    ItemsOptions items;
    CountOption count;
};

int ConvertRun(const Session& session, const ConvertOptions& options) {
    const auto cpu = session.CpuGet();
    ConvertItems items(cpu.get(), options.count.Get(), options.items.strict,
                       FieldPlaceOf(session.FormatGet()));
    return ItemsRun(session, options.list, options.items, items.fields_,
                    [&items](const TagItem& item, std::vector<Field>& fields, FaultMark& mark) {
                        return items.Handle(item, fields, mark);
                    });
}

}  // namespace

void ConvertCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<ConvertOptions>();
    auto* command = app.add_subcommand(
        "convert", "Designations to address, type word and number (DeviceConvert)");
    TagListOptionsAdd(*command, options->list, "Designations such as D100 K4M0 ER1\\R100");
    CountOptionAdd(*command, options->count,
                   "Points to fit behind each designation (bit devices: words of 16)");
    ItemsStrictOptionAdd(*command, options->items);
    ItemsOnlyOptionAdd(*command, options->items);
    command->footer(
        "Examples:\n  kocpu convert D100 K4M0 'ER1\\R100'\n  kocpu convert --file tags.txt "
        "--json\n  kocpu convert --file export.csv --column device --csv");
    command->callback([&session, options] {
        session.action = [&session, options] { return ConvertRun(session, *options); };
    });
}
