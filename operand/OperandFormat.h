// The operand formatter: a device address record rendered as the designation
// text a person would write for it (D100, X0A0, K4M0, J2\W100, ZR100000).
// Formatting runs in two stages that meet in a small token stream; the plain
// form of a device, nearly every record a host converts, is rendered straight
// from the record with the same result. Nothing allocates: the stream and the
// text live in fixed buffers of the caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "kocpu/kocpu.h"

// The text has room for 19 characters. The buffer holds one more, for the
// sub-kind letter the device address conversion inserts, and the zero byte.
constexpr uint32_t OperandTextRoom = 19;

// A text declared without braces holds only its length until the formatter
// clears and fills it; OperandText{} is all zero.
struct OperandText {
    char characters[OperandTextRoom + 2];
    uint32_t length = 0;
    std::string_view View() const noexcept { return {characters, length}; }
};

// Tokens framed by their length at both ends, so that the stream can be
// walked either way: length, code, value (1 to 4 bytes, least significant
// first), length. A token takes 4 to 7 bytes; the longest stream a record
// encodes to is 26 bytes, and the rest of the buffer stays zero, so a zero
// length byte marks the end.
constexpr uint32_t OperandTokenStreamSize = 32;

struct OperandTokenStream {
    uint8_t bytes[OperandTokenStreamSize] = {};
    uint32_t length = 0;  // bytes of the stream in use
};

// Token codes of the modifiers and of the first extension prefix; device and
// constant codes run from 0x90 to 0xEF.
namespace OperandCode {
constexpr uint8_t DeviceFirst = 0x90;
constexpr uint8_t Index = 0xF0;
constexpr uint8_t DigitCount = 0xF1;
constexpr uint8_t BitNumber = 0xF2;
constexpr uint8_t AtMark = 0xF3;
constexpr uint8_t SecondIndex = 0xF7;
constexpr uint8_t PrefixFirst = 0xF8;
}  // namespace OperandCode

// Appends one token whose value takes width bytes (1 to 4); false if the
// buffer has no room for it, which no record's encoding reaches.
bool OperandTokenAppend(OperandTokenStream* stream, uint8_t code, uint32_t value,
                        uint32_t width) noexcept;

// Stage one: the record as a token stream, into a zero-filled stream. False
// for a record that no form describes.
bool OperandEncode(const DeviceAddressRecord& record, OperandTokenStream* stream) noexcept;

// Stage two: the stream as text, through the name table and within the room.
// False for a malformed stream, a code without a name, a real number that is
// infinite or not a number, or a text that does not fit; the text is then
// left empty.
bool OperandRender(const OperandTokenStream& stream, OperandText* text) noexcept;

// The record as text: the plain form straight from the record, every other
// form through both stages; the text is left empty on failure. The caller
// holds the converter lock around it.
bool OperandFormat(const DeviceAddressRecord& record, OperandText* text) noexcept;
