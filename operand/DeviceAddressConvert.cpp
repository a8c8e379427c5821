// The device of the model that a device address record denotes: the record is
// rendered as designation text under the converter lock, timers and counters
// get their sub-kind letter, and the text's first two characters find the
// device in the model's tables.
#include "operand/DeviceAddressConvert.h"

#include <cstring>
#include <iterator>

#include "designation/DeviceCode.h"
#include "operand/ConverterLock.h"

namespace {

// Timers render as T and counters as C with their number; the letter after the
// first character turns the text into the sub-kind's device name (T5 becomes
// TC5). Rows run from 0xC0 in code order without gaps, so a code finds its
// row by index; every other code gets no letter.
struct SubKindLetter {
    uint8_t deviceCode;
    char letter;
};
// clang-format off
// device code  letter
constexpr SubKindLetter SubKindLetters[] = {
    {0xC0,         'C'},  // TC
    {0xC1,         'S'},  // TS
    {0xC2,         'N'},  // TN
    {0xC3,         'C'},  // CC
    {0xC4,         'S'},  // CS
    {0xC5,         'N'},  // CN
};
// clang-format on
constexpr bool SubKindLettersConsecutive() {
    for (size_t i = 0; i < std::size(SubKindLetters); ++i) {
        if (SubKindLetters[i].deviceCode != SubKindLetters[0].deviceCode + i) return false;
    }
    return true;
}
static_assert(SubKindLettersConsecutive(), "one row per code from 0xC0, no gaps");

// The letter completes the name of a plain timer or counter, whose text
// begins with its own T or C. A text that begins otherwise (an extension
// prefix such as BL1\T5, a digit count, the @ mark) names no timer or counter
// device, and a letter after its first character could turn it into another
// device's name: BL1\T5 would become BCL1\T5 and be found as B. The text has
// room for the one extra character.
void SubKindLetterInsert(uint8_t deviceCode, OperandText* text) {
    const uint32_t row = uint32_t{deviceCode} - SubKindLetters[0].deviceCode;
    if (row >= std::size(SubKindLetters) || text->length == 0) return;
    if (text->characters[0] != 'T' && text->characters[0] != 'C') return;
    // The whole room moves, not just the text, through a copy of fixed size:
    // that is a few register moves, where a move of the text's length is a
    // library call. What moves past the text is its zero byte and the zeros
    // behind it.
    char moved[OperandTextRoom];
    std::memcpy(moved, text->characters + 1, OperandTextRoom);
    std::memcpy(text->characters + 2, moved, OperandTextRoom);
    text->characters[1] = SubKindLetters[row].letter;
    text->characters[++text->length] = 0;
}
static_assert(sizeof(OperandText::characters) >= OperandTextRoom + 2,
              "a full text, its sub-kind letter and the zero byte, so the moved room fits");

}  // namespace

uint32_t DeviceAddressCodeGet(const FamilyView& family, const ConverterSettings& converter,
                              const DeviceAddressRecord& record, uint32_t* value) {
    OperandText text;
    if (ConverterRun(converter, record, &text) != ConverterAnswerDone) {
        return ResultDeviceNameError;
    }
    // The device code, not the qualifier, decides the letter.
    SubKindLetterInsert(record.deviceCode, &text);
    return DeviceCodeFind(family, text.View(), value);
}
