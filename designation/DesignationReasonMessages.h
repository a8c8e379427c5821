// The macro name and the sentence of every diagnosis reason, with the places
// where the live facts of one designation go.
#pragma once

#include <cstdint>
#include <string_view>

// A reason's sentence. Words in braces name a fact that the diagnosis fills
// in: {text} the designation, {at} the characters at fault, {device} the device
// name, {range} the device's valid numbers, {radix} decimal or hexadecimal,
// {span} its first and last designation, {count}, {available}, {block},
// {blocks} the blocks present or allowed, {blockdevice} the device a block
// prefix takes, {digits}, {bits}, {number}, {what} what an accepted one is,
// {upper} the characters at fault in capitals, {outside} where a number lies
// that the points do not hold (past the last point of D), and {ranges} how it
// lies outside a device's ranges (in neither range).
struct DesignationReasonMessage {
    uint32_t reason;
    const char* name;           // the reason's macro name in the public header
    std::string_view sentence;  // empty for a reason no diagnosis words
};

// What a family without designations answers every designation with.
inline constexpr char NoDesignationsSentence[] = "This CPU model converts no designations.";

// The sentence of a reason; an unknown reason, or one no diagnosis words,
// gets the sentence of ReasonTextInvalid.
std::string_view DesignationReasonSentenceGet(uint32_t reason);

// The macro name of a reason ("ReasonLowerCase"); "" for an unknown one.
const char* DesignationReasonMacroNameGet(uint32_t reason);
