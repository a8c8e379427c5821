// The diagnosis reasons, one row per reason in number order with its macro
// name and its sentence, so that a reason, its name and its wording never
// drift apart.
#include "designation/DesignationReasonMessages.h"

#include <iterator>

#include "kocpu/kocpu.h"

namespace {

// clang-format off
// reason                    name                      sentence
constexpr DesignationReasonMessage DesignationReasonMessages[] = {
    {ReasonAccepted,         "ReasonAccepted",         "{text}: {what}"},
    {ReasonEmpty,            "ReasonEmpty",            "The designation is empty: it needs a device name and a number."},
    {ReasonLowerCase,        "ReasonLowerCase",        "Designations are written in capitals: {at} should be {upper}."},
    {ReasonDeviceUnknown,    "ReasonDeviceUnknown",    "{at} names no device of this CPU model."},
    {ReasonNumberMissing,    "ReasonNumberMissing",    "{device} needs a number behind its name: {range}."},
    {ReasonDigitRadix,       "ReasonDigitRadix",       "{at} is not a digit here: {device} numbers are {radix}: {span}."},
    {ReasonNumberRange,      "ReasonNumberRange",      "{at} lies {outside}: {range}."},
    {ReasonDigitCount,       "ReasonDigitCount",       "{at} is no digit count: digit counts are K1 to K8."},
    {ReasonDigitDevice,      "ReasonDigitDevice",      "A digit count takes a bit device, and {device} is a word device."},
    {ReasonDigitSpan,        "ReasonDigitSpan",        "{digits} digits from {device}{number} take {bits} bits and run past the last point: {range}."},
    {ReasonBitNumber,        "ReasonBitNumber",        "{at} is no bit number: bit numbers are .0 to .F."},
    {ReasonBitDevice,        "ReasonBitDevice",        "A bit number takes a word device, and {device} is a bit device."},
    {ReasonFormCount,        "ReasonFormCount",        "A digit count or a bit number designates one item and takes no count of points."},
    {ReasonWordAccess,       "ReasonWordAccess",       "Word access needs a number that is a multiple of 16, and {device}{number} is not."},
    {ReasonCountAvailable,   "ReasonCountAvailable",   "The count {count} runs past the last point of {device}: {available} fit from {text}."},
    {ReasonBlockForm,        "ReasonBlockForm",        "{at} is no block prefix: a block is written as its device letters, its number and a backslash."},
    {ReasonBlockNotAllowed,  "ReasonBlockNotAllowed",  "Block {block} is not allowed on this CPU: {blocks}."},
    {ReasonBlockNotPresent,  "ReasonBlockNotPresent",  "Block {block} is not present in this memory: {blocks}."},
    {ReasonBlockDevice,      "ReasonBlockDevice",      "{at} is not the device of the block prefix: {blockdevice}."},
    {ReasonRangeAbsent,      "ReasonRangeAbsent",      "{at} lies {ranges} of {device}: {range}."},
    {ReasonNotSupported,     "ReasonNotSupported",     NoDesignationsSentence},
    {ReasonTextInvalid,      "ReasonTextInvalid",      "{at} is a character that no designation holds."},
    {ReasonNoMemory,         "ReasonNoMemory",         {}},  // never worded: no diagnosis could be made
};
// clang-format on

static_assert(
    [] {
        for (size_t i = 0; i < std::size(DesignationReasonMessages); ++i) {
            if (DesignationReasonMessages[i].reason != i) return false;
        }
        return true;
    }(),
    "row r is the sentence of reason r");
static_assert(std::size(DesignationReasonMessages) == ReasonNoMemory + 1, "a row for every reason");

}  // namespace

std::string_view DesignationReasonSentenceGet(uint32_t reason) {
    return reason < std::size(DesignationReasonMessages) &&
                   !DesignationReasonMessages[reason].sentence.empty()
               ? DesignationReasonMessages[reason].sentence
               : DesignationReasonMessages[ReasonTextInvalid].sentence;
}

const char* DesignationReasonMacroNameGet(uint32_t reason) {
    return reason < std::size(DesignationReasonMessages) ? DesignationReasonMessages[reason].name
                                                         : "";
}
