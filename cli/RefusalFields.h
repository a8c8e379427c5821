// The fields that every designation item carries after its own: the result's
// hex and name, the diagnosis of a refusal, and where the item came from.
#pragma once

#include <string>
#include <vector>

#include "Designations.h"
#include "ItemPrinter.h"
#include "TagList.h"

class RefusalFields {
public:
    // Appends the fields, the message first.
    explicit RefusalFields(std::vector<Field>& fields);
    // Fills them for one item; mark gets the span at fault of a refusal.
    void Fill(std::vector<Field>& fields, const TagItem& item, uint32_t result,
              const Diagnosis* diagnosis, FaultMark& mark);

private:
    size_t first_;
    uint32_t lastResult_ = ~0u;
    char resultHex_[9];  // 0x and seven digits of lastResult_
    std::string_view resultName_;
    std::string message_;  // the table's: message and suggestion
};
