// The shared tail of a designation item.
#include "RefusalFields.h"

#include <fmt/format.h>

namespace {

enum RefusalField : size_t {
    TableMessage,
    Message,
    ResultHex,
    ResultName,
    Reason,
    ReasonName,
    Position,
    Length,
    Suggestion,
    Line,
    File,
    FieldCount
};

// clang-format off
constexpr struct {
    std::string_view key;
    uint8_t places;
} RefusalFieldKeys[FieldCount] = {
    // key            places
    {"message",       InTable},    // with the suggestion
    {"message",       InCsvJson},
    {"result_hex",    InJson},
    {"result_name",   InJson},
    {"reason",        InJson},
    {"reason_name",   InCsvJson},
    {"position",      InCsvJson},
    {"length",        InCsvJson},
    {"suggestion",    InCsvJson},
    {"line",          InCsvJson},
    {"file",          InJson},
};
// clang-format on

}  // namespace

RefusalFields::RefusalFields(std::vector<Field>& fields) : first_(fields.size()) {
    for (const auto& key : RefusalFieldKeys) fields.push_back(Field{key.key, key.places});
}

void RefusalFields::Fill(std::vector<Field>& fields, const TagItem& item, uint32_t result,
                         const Diagnosis* diagnosis, FaultMark& mark) {
    Field* field = &fields[first_];
    for (size_t i = 0; i < FieldCount; ++i) field[i].Clear();
    resultHex_ = fmt::format("0x{:07X}", result);
    field[ResultHex].TextSet(resultHex_);
    field[ResultName].TextSet(ResultCodeNameGet(result));
    if (item.line > 0) field[Line].NumberSet(item.line);
    if (!item.file.empty() && item.file != "-") field[File].TextSet(item.file);
    if (diagnosis == nullptr) return;
    // The table shows the message with the suggestion; CSV and JSON have
    // each in its own field.
    message_ = diagnosis->message;
    if (!diagnosis->suggestion.empty()) {
        message_ += fmt::format(" (did you mean {}?)", diagnosis->suggestion);
    }
    field[TableMessage].TextSet(message_);
    field[Message].TextSet(diagnosis->message);
    if (diagnosis->made) {
        field[Reason].NumberSet(diagnosis->reason);
        field[ReasonName].TextSet(DesignationReasonNameGet(diagnosis->reason));
        if (diagnosis->position >= 0) {
            field[Position].NumberSet(diagnosis->position);
            field[Length].NumberSet(diagnosis->length);
            mark = FaultMark{diagnosis->position, diagnosis->length};
        }
        if (!diagnosis->suggestion.empty()) field[Suggestion].TextSet(diagnosis->suggestion);
    }
}
