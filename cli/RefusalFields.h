// The fields that every designation item carries after its own: the result's
// hex and name, the diagnosis of a refusal, and where the item came from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DesignationWarnings.h"
#include "Designations.h"
#include "ItemPrinter.h"
#include "TagList.h"

// Where the fields of an output form are shown.
constexpr uint8_t FieldPlaceOf(OutputFormat format) {
    switch (format) {
        case OutputFormat::Table:
            return InTable;
        case OutputFormat::Csv:
            return InCsv;
        case OutputFormat::JsonText:
            return InJson;
    }
    return Everywhere;
}

class RefusalFields {
public:
    // Appends the fields, the message first; only those shown in the output
    // form (a FieldPlace, from FieldPlaceOf) are filled.
    explicit RefusalFields(std::vector<Field>& fields, uint8_t shown = Everywhere);
    // Fills them for one item; mark gets the span at fault of a refusal.
    // warning: what the item draws ("; " between several), empty for none.
    void Fill(std::vector<Field>& fields, const TagItem& item, uint32_t result,
              const Diagnosis* diagnosis, std::string_view warning, FaultMark& mark);

private:
    // The table's message of an accepted item with a warning.
    void WarningMessageSet(Field& field, std::string_view warning);
    // The table's message: the message and the suggestion.
    void TableMessageMake(const Diagnosis& diagnosis);
    size_t first_;
    uint8_t shown_;
    bool diagnosisFilled_ = true;  // a diagnosis field may be set
    uint32_t lastResult_ = ~0u;
    char resultHex_[9];  // 0x and seven digits of lastResult_
    std::string_view resultName_;
    std::string message_;  // the table's: message and suggestion
    // The file of the last item and whether its name is a Word (printable
    // ASCII without quote, comma or backslash): every item of a list carries
    // the same name, looked at once.
    std::string lastFile_;
    bool lastFileWord_ = false;
};

// What the designation commands' item handlers share: their own fields with
// the refusal's after them, the diagnosis of a refusal, the warnings of an
// accepted item, and the unit and form texts of a type word, built in scratch
// strings that outlive the line.
class DesignationItems {
public:
    DesignationItems(std::vector<Field> fields, uint8_t shown, bool strict)
        : fields_(std::move(fields)), refusal_(fields_, shown), strict_(strict) {}

    std::vector<Field> fields_;

    // The cause a refusal for a warning is counted under in the summary.
    static constexpr std::string_view WarningCause = "warning";
    // The result of an item refused for its warning (--strict): the module's
    // code for a designation it cannot take as written.
    static constexpr uint32_t WarningResult = ResultDeviceNameError;

protected:
    // The warnings of an item the module accepted, in warning_: the list
    // reader's note, then what the designation draws; empty for none. The
    // check command has the module's reading at hand; convert has it asked
    // for the few texts that may draw one.
    std::string_view WarningsMake(const TagItem& item, const DesignationReading& reading) {
        if (!DesignationWarningPossible(item.designation, reading.number, reading.type)) {
            return item.warning;
        }
        warning_.assign(item.warning);
        DesignationWarningsAppend(item.designation, reading, warning_);
        return warning_;
    }
    std::string_view WarningsMake(const TagItem& item, KoCommunicationCPU* cpu,
                                  const Conversion& conversion) {
        if (!DesignationWarningPossible(item.designation, conversion.number, conversion.type)) {
            return item.warning;
        }
        warning_.assign(item.warning);
        DesignationWarningsFind(cpu, item.designation, warning_);
        return warning_;
    }
    // Under --strict, an accepted item with a warning is refused: its
    // diagnosis is the warning, with no reason or span of the module's.
    bool WarningRefuses(std::string_view warning) {
        if (!strict_ || warning.empty()) return false;
        diagnosis_.made = false;
        diagnosis_.position = -1;
        diagnosis_.message = warning;
        diagnosis_.suggestion.clear();
        return true;
    }
    // A record the list reader could not take is refused unread: the
    // reader's reason is the message, with no reason or span of the module's.
    void FaultFill(const TagItem& item, std::vector<Field>& fields, FaultMark& mark) {
        diagnosis_ = Diagnosis{};
        diagnosis_.message = item.fault;
        refusal_.Fill(fields, item, ResultDeviceNameError, &diagnosis_, item.warning, mark);
    }
    // The cause a record the list reader refused is counted under.
    static constexpr std::string_view UnreadCause = "unread record";
    // What the summary counts of a refusal the module diagnosed.
    std::string_view RefusalCause(uint32_t result) const {
        return diagnosis_.made ? DesignationReasonNameGet(diagnosis_.reason)
                               : ResultCodeNameGet(result);
    }

    void TypeWordFill(Field& unit, Field& form, int32_t type) {
        unit.WordSet(UnitText(type, unitScratch_));
        form.WordSet(FormText(type, formScratch_));
    }

    RefusalFields refusal_;  // after fields_, which it extends
    Diagnosis diagnosis_;
    bool strict_;
    std::string warning_;

private:
    std::string unitScratch_, formScratch_;
};
