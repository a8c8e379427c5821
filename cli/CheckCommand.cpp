// check: a designation against a count and access mode, giving the normalised
// name, number, radix and type word (DeviceCheckConvert).
#include "Commands.h"
#include "Designations.h"
#include "ItemCommand.h"
#include "RefusalFields.h"

namespace {

// Checks each designation of a tag list and fills one row of fields for it. CheckCommandAdd binds
// the command line to one shared set of options and leaves an action in the session; when that
// action runs, CheckRun gets the CPU object and hands the list to ItemsRun with CheckItems::Handle
// as the step for an item. Handle ends in one of four ways: a record that was not read, a warning
// that refuses, an accepted designation, or a refusal with its diagnosis.
struct CheckOptions {
    TagListOptions list;
    ItemsOptions items;
    CountOption count;
    std::string accessMode = "any";
};

// word: a plain bit device must start at a multiple of 16.
int32_t AccessModeGet(const std::string& mode) { return mode == "word" ? 0 : 1; }

// The values index the fields in Handle and must follow the order of the column list in the
// CheckItems constructor. Handle also clears everything from Name to Form in one loop, so those
// six have to stay adjacent.
enum CheckField : size_t { Designation, Result, Name, Number, Radix, Type, Unit, Form };

class CheckItems : public DesignationItems {
public:
    CheckItems(KoCommunicationCPU* cpu, const CheckOptions& options, uint8_t shown)
        : DesignationItems({{"designation"},
                            {"result"},
                            {"name"},
                            {"number"},
                            {"radix"},
                            {"type"},
                            {"unit"},
                            {"form"}},
                           shown, options.items.strict),
          cpu_(cpu),
          count_(options.count.Get()),
          accessMode_(AccessModeGet(options.accessMode)) {}

    ItemVerdict Handle(const TagItem& item, std::vector<Field>& fields, FaultMark& mark) {
        if (!item.fault.empty()) {
            // The list reader could not take the record: refused unchecked.
            fields[Designation].TextSet(item.designation);
            fields[Result].ResultSet(ResultDeviceNameError);
            for (size_t i = Name; i <= Form; ++i) fields[i].Clear();
            FaultFill(item, fields, mark);
            return {false, !item.warning.empty(), UnreadCause};
        }
        KoText text(item.designation);
        check_ = DesignationCheck(cpu_, text, count_, accessMode_);
        uint32_t result = check_.result;
        fields[Designation].TextSet(item.designation);
        for (size_t i = Name; i <= Form; ++i) fields[i].Clear();
        const std::string_view warning =
            result == 0 ? WarningsMake(item, {check_.name, check_.number, check_.type})
                        : item.warning;
        // A designation the check accepted can still be refused for its warning. The result code
        // is replaced before it is written and Name to Form stay cleared, so the row reads as a
        // refusal and not as a half-filled success.
        if (result == 0 && WarningRefuses(warning)) {
            result = WarningResult;
            fields[Result].ResultSet(result);
            refusal_.Fill(fields, item, result, &diagnosis_, warning, mark);
            return {false, false, WarningCause};
        }
        fields[Result].ResultSet(result);
        if (result == 0) {
            fields[Name].TextSet(check_.name);
            fields[Number].NumberSet(check_.number);
            fields[Radix].NumberSet(check_.radix);
            fields[Type].HexSet(static_cast<uint32_t>(check_.type), 8);
            TypeWordFill(fields[Unit], fields[Form], check_.type);
            refusal_.Fill(fields, item, result, nullptr, warning, mark);
            return {true, !warning.empty(), {}};
        }
        // The diagnosis gets the same count and access mode as the check, so that it looks into
        // this very refusal.
        DesignationDiagnose(cpu_, text, item.designation, count_, accessMode_, result, diagnosis_);
        refusal_.Fill(fields, item, result, &diagnosis_, warning, mark);
        return {false, !warning.empty(), RefusalCause(result)};
    }

private:
    KoCommunicationCPU* cpu_;
    int32_t count_;
    int32_t accessMode_;
    Check check_;
};

int CheckRun(const Session& session, const CheckOptions& options) {
    // Held here because CheckItems keeps only the raw pointer; the CPU object must live until
    // ItemsRun returns.
    const auto cpu = session.CpuGet();
    CheckItems items(cpu.get(), options, FieldPlaceOf(session.FormatGet()));
    return ItemsRun(session, options.list, options.items, items.fields_,
                    [&items](const TagItem& item, std::vector<Field>& fields, FaultMark& mark) {
                        return items.Handle(item, fields, mark);
                    });
}

}  // namespace

void CheckCommandAdd(CLI::App& app, Session& session) {
    // Shared, because CLI11 writes the parsed values after this function has returned; the
    // callback and the action each keep a share.
    auto options = std::make_shared<CheckOptions>();
    auto* command = app.add_subcommand(
        "check", "Designations checked: normalised name, number, radix, type (DeviceCheckConvert)");
    TagListOptionsAdd(*command, options->list, "Designations");
    CountOptionAdd(*command, options->count, "Points to fit behind each designation");
    ItemsStrictOptionAdd(*command, options->items);
    ItemsOnlyOptionAdd(*command, options->items);
    // AccessModeGet turns everything except word into 1, so this check is what stops a misspelt
    // mode from passing as any.
    command
        ->add_option("--access-mode", options->accessMode,
                     "word: bit devices must start at a multiple of 16; any (the default)")
        ->check(CLI::IsMember({"word", "any"}));
    command->footer(
        "Examples:\n  kocpu check --access-mode word M16 K4M5\n  kocpu check --count 8 --file "
        "tags.txt --json");
    command->callback([&session, options] {
        session.action = [&session, options] { return CheckRun(session, *options); };
    });
}
