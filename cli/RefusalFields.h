// The fields that every designation item carries after its own: the result's
// hex and name, the diagnosis of a refusal, and where the item came from.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
    void Fill(std::vector<Field>& fields, const TagItem& item, uint32_t result,
              const Diagnosis* diagnosis, FaultMark& mark);

private:
    // The table's message: the message and the suggestion.
    void TableMessageMake(const Diagnosis& diagnosis);
    size_t first_;
    uint8_t shown_;
    bool diagnosisFilled_ = true;  // a diagnosis field may be set
    uint32_t lastResult_ = ~0u;
    char resultHex_[9];  // 0x and seven digits of lastResult_
    std::string_view resultName_;
    std::string message_;  // the table's: message and suggestion
};

// What the designation commands' item handlers share: their own fields with
// the refusal's after them, the diagnosis of a refusal, and the unit and form
// texts of a type word, built in scratch strings that outlive the line.
class DesignationItems {
public:
    DesignationItems(std::vector<Field> fields, uint8_t shown)
        : fields_(std::move(fields)), refusal_(fields_, shown) {}

    std::vector<Field> fields_;

protected:
    void TypeWordFill(Field& unit, Field& form, int32_t type) {
        unit.WordSet(UnitText(type, unitScratch_));
        form.WordSet(FormText(type, formScratch_));
    }

    RefusalFields refusal_;  // after fields_, which it extends
    Diagnosis diagnosis_;

private:
    std::string unitScratch_, formScratch_;
};
