// convert: designation text to address, type word and number (DeviceConvert).
#include "Commands.h"
#include "Designations.h"
#include "ItemCommand.h"
#include "RefusalFields.h"

namespace {

struct ConvertOptions {
    TagListOptions list;
    ItemsOptions items;
    CountOption count;
};

enum ConvertField : size_t { Designation, Result, Address, Type, Unit, Form, Number, Available };

// The fields of a conversion; with a count, the points that still fit too.
std::vector<Field> ConvertFieldsMake(int32_t count) {
    std::vector<Field> fields = {{"designation"}, {"result"}, {"address"}, {"type"},
                                 {"unit"},        {"form"},   {"number"}};
    if (count != -1) fields.push_back({"available"});
    return fields;
}

class ConvertItems : public DesignationItems {
public:
    ConvertItems(KoCommunicationCPU* cpu, const ConvertOptions& options, uint8_t shown)
        : DesignationItems(ConvertFieldsMake(options.count.Get()), shown, options.items.strict),
          cpu_(cpu),
          count_(options.count.Get()) {}

    ItemVerdict Handle(const TagItem& item, std::vector<Field>& fields, FaultMark& mark) {
        if (!item.fault.empty()) {
            // The list reader could not take the record: refused unconverted.
            fields[Designation].TextSet(item.designation);
            fields[Result].ResultSet(ResultDeviceNameError);
            for (size_t i = Address; i <= Number; ++i) fields[i].Clear();
            if (count_ != -1) fields[Available].Clear();
            FaultFill(item, fields, mark);
            return {false, !item.warning.empty(), UnreadCause};
        }
        KoText text(item.designation);
        const Conversion conversion = DesignationConvert(cpu_, text, count_);
        uint32_t result = conversion.result;
        fields[Designation].TextSet(item.designation);
        if (count_ != -1) fields[Available].Clear();
        const std::string_view warning =
            result == 0 ? WarningsMake(item, cpu_, conversion) : item.warning;
        if (result == 0 && WarningRefuses(warning)) {
            result = WarningResult;
            fields[Result].ResultSet(result);
            for (size_t i = Address; i <= Number; ++i) fields[i].Clear();
            refusal_.Fill(fields, item, result, &diagnosis_, warning, mark);
            return {false, false, WarningCause};
        }
        fields[Result].ResultSet(result);
        if (result == 0) {
            fields[Address].HexSet(conversion.address, 6);
            fields[Type].HexSet(static_cast<uint32_t>(conversion.type), 8);
            TypeWordFill(fields[Unit], fields[Form], conversion.type);
            fields[Number].NumberSet(conversion.number);
            refusal_.Fill(fields, item, result, nullptr, warning, mark);
            return {true, !warning.empty(), {}};
        }
        for (size_t i = Address; i <= Number; ++i) fields[i].Clear();
        if (count_ != -1 && result == ResultDevicePointsError) {
            fields[Available].NumberSet(conversion.available);
        }
        // DeviceConvert reads the designation with no word alignment rule.
        DesignationDiagnose(cpu_, text, item.designation, count_, 1, result, diagnosis_);
        refusal_.Fill(fields, item, result, &diagnosis_, warning, mark);
        return {false, !warning.empty(), RefusalCause(result)};
    }

private:
    KoCommunicationCPU* cpu_;
    int32_t count_;
};

int ConvertRun(const Session& session, const ConvertOptions& options) {
    const auto cpu = session.CpuGet();
    ConvertItems items(cpu.get(), options, FieldPlaceOf(session.FormatGet()));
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
