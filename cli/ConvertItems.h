// The item handler of convert: one designation of a tag list to the fields
// the tool prints for it, shared by the tool and the JavaScript package so
// that both print the same item.
#pragma once

#include <cstdint>
#include <vector>

#include "Designations.h"
#include "ItemCommand.h"
#include "RefusalFields.h"

// The fields of a conversion; with a count, the points that still fit too.
inline std::vector<Field> ConvertFieldsMake(int32_t count) {
    std::vector<Field> fields = {{"designation"}, {"result"}, {"address"}, {"type"},
                                 {"unit"},        {"form"},   {"number"}};
    if (count != -1) fields.push_back({"available"});
    return fields;
}

class ConvertItems : public DesignationItems {
    enum ConvertField : size_t {
        Designation,
        Result,
        Address,
        Type,
        Unit,
        Form,
        Number,
        Available
    };

public:
    // count: points to fit behind each designation, -1 for no count check;
    // strict: an item with a warning is refused.
    ConvertItems(KoCommunicationCPU* cpu, int32_t count, bool strict, uint8_t shown)
        : DesignationItems(ConvertFieldsMake(count), shown, strict), cpu_(cpu), count_(count) {}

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
