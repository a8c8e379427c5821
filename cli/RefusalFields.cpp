// The shared tail of a designation item.
#include "RefusalFields.h"

#include <algorithm>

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
    Warning,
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
    {"warning",       InCsvJson},  // the table has it in an accepted item's message
    {"line",          InCsvJson},
    {"file",          InJson},
};
// clang-format on

}  // namespace

RefusalFields::RefusalFields(std::vector<Field>& fields, uint8_t shown)
    : first_(fields.size()), shown_(shown) {
    for (const auto& key : RefusalFieldKeys) fields.push_back(Field{key.key, key.places});
}

void RefusalFields::Fill(std::vector<Field>& fields, const TagItem& item, uint32_t result,
                         const Diagnosis* diagnosis, std::string_view warning, FaultMark& mark) {
    Field* field = &fields[first_];
    // The table shows the message alone: the other fields are never filled
    // there and stay absent. An accepted item's message is its warning.
    if (shown_ == InTable) {
        field[TableMessage].Clear();
        if (diagnosis == nullptr) {
            if (!warning.empty()) WarningMessageSet(field[TableMessage], warning);
            return;
        }
        TableMessageMake(*diagnosis);
        field[TableMessage].TextSet(message_);
        if (diagnosis->made && diagnosis->position >= 0) {
            mark = FaultMark{diagnosis->position, diagnosis->length};
        }
        return;
    }
    // The diagnosis fields are absent after an accepted item already; most
    // items of a list are accepted, so they are cleared only after a refusal.
    if (diagnosisFilled_) {
        for (size_t i = 0; i < FieldCount; ++i) field[i].Clear();
        diagnosisFilled_ = false;
    }
    field[Line].Clear();
    field[File].Clear();
    field[Warning].Clear();
    if (!warning.empty()) field[Warning].TextSet(warning);
    // The result in seven hex digits, written here rather than formatted, and
    // its name: every item of a batch carries them, so they are made again
    // only when the result changes.
    if (result != lastResult_) {
        constexpr std::string_view HexDigits = "0123456789ABCDEF";
        resultHex_[0] = '0';
        resultHex_[1] = 'x';
        for (int i = 0; i < 7; ++i) resultHex_[2 + i] = HexDigits[(result >> (4 * (6 - i))) & 0xF];
        resultName_ = ResultCodeNameGet(result);
        lastResult_ = result;
    }
    field[ResultHex].WordSet({resultHex_, 9});
    field[ResultName].WordSet(resultName_);
    if (item.line > 0) field[Line].NumberSet(item.line);
    if (!item.file.empty() && item.file != "-") {
        if (item.file != lastFile_) {
            lastFile_ = item.file;
            lastFileWord_ = std::all_of(item.file.begin(), item.file.end(), [](char c) {
                return c >= 0x20 && c < 0x7F && c != '"' && c != ',' && c != '\\';
            });
        }
        if (lastFileWord_) {
            field[File].WordSet(item.file);
        } else {
            field[File].TextSet(item.file);
        }
    }
    if (diagnosis == nullptr) {
        if ((shown_ & InTable) && !warning.empty()) {
            WarningMessageSet(field[TableMessage], warning);
        }
        return;
    }
    diagnosisFilled_ = true;
    // The table shows the message with the suggestion; CSV and JSON have
    // each in its own field.
    if (shown_ & InTable) {
        TableMessageMake(*diagnosis);
        field[TableMessage].TextSet(message_);
    }
    field[Message].TextSet(diagnosis->message);
    if (diagnosis->made) {
        field[Reason].NumberSet(diagnosis->reason);
        field[ReasonName].WordSet(DesignationReasonNameGet(diagnosis->reason));
        if (diagnosis->position >= 0) {
            field[Position].NumberSet(diagnosis->position);
            field[Length].NumberSet(diagnosis->length);
            mark = FaultMark{diagnosis->position, diagnosis->length};
        }
        if (!diagnosis->suggestion.empty()) field[Suggestion].TextSet(diagnosis->suggestion);
    }
}

void RefusalFields::WarningMessageSet(Field& field, std::string_view warning) {
    message_ = "warning: ";
    message_ += warning;
    field.TextSet(message_);
}

void RefusalFields::TableMessageMake(const Diagnosis& diagnosis) {
    message_ = diagnosis.message;
    if (!diagnosis.suggestion.empty()) {
        message_ += " (did you mean ";
        message_ += diagnosis.suggestion;
        message_ += "?)";
    }
}
