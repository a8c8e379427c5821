// The two stages of the operand formatter: a device address record encoded as
// a token stream, and the stream rendered through the name table.
#include "operand/OperandFormat.h"

#include <array>
#include <bit>
#include <cstring>

#include "operand/RealText.h"
#include "tables/OperandNameTable.h"

namespace {

// The last device or constant code; the modifiers and prefixes follow it.
constexpr uint8_t DeviceCodeLast = 0xEF;

// The modifiers word of a record.
// bits 0-7 value, 8-10 digit count - 1, 11 @ mark, 12 bit number present,
// 13 digit count present, 14-15 index kind.
constexpr uint32_t ModifierValue(uint16_t modifiers) { return modifiers & 0xFFu; }
constexpr uint32_t ModifierDigitCount(uint16_t modifiers) { return ((modifiers >> 8) & 7u) + 1; }
constexpr bool ModifierAtMark(uint16_t modifiers) { return (modifiers & 0x0800u) != 0; }
constexpr bool ModifierBitNumber(uint16_t modifiers) { return (modifiers & 0x1000u) != 0; }
constexpr bool ModifierDigitCountSet(uint16_t modifiers) { return (modifiers & 0x2000u) != 0; }
constexpr uint32_t ModifierIndexKind(uint16_t modifiers) { return modifiers >> 14; }
// The extension modifiers carry an index when either of their top bits is set.
constexpr bool ExtensionIndexed(uint16_t extensionModifiers) {
    return (extensionModifiers >> 14) != 0;
}

enum IndexKind : uint32_t { IndexNone = 0, IndexFirst = 1, IndexSecond = 2, IndexInvalid = 3 };

// A 16-bit value takes one byte below 256; a 32-bit number as few bytes as it needs.
constexpr uint32_t Width16(uint32_t value) { return value < 0x100 ? 1 : 2; }
constexpr uint32_t Width32(uint32_t value) {
    return value < 0x100 ? 1 : value < 0x10000 ? 2 : value < 0x1000000 ? 3 : 4;
}

bool Append16(OperandTokenStream* stream, uint8_t code, uint32_t value) {
    return OperandTokenAppend(stream, code, value, Width16(value));
}

// The form a qualifier code selects, tried in this order: the reserved codes,
// the real numbers, the long hexadecimal number without modifiers, the long
// numbers with modifiers, the plain device, the extension prefixes.
enum class OperandForm { Rejected, Real, LongBare, Long, Plain, Extension };

OperandForm OperandFormGet(uint8_t qualifier, uint8_t device) {
    switch (qualifier) {
        case 0xE3:
        case 0xE4:
            return OperandForm::Rejected;
        case 0xEC:
        case 0xED:
            return OperandForm::Real;
        case 0xBF:
            return OperandForm::LongBare;
        case 0xB0:
        case 0xE9:
        case 0xEB:
            return OperandForm::Long;
        default:
            break;
    }
    if (qualifier == 0 || qualifier == device) return OperandForm::Plain;
    if (qualifier >= OperandCode::PrefixFirst) return OperandForm::Extension;
    return OperandForm::Rejected;
}

// What the modifiers put in front of a plain device: the digit count wins
// over the bit number, and with a digit count an invalid index kind is
// dropped silently; without one it refuses the record.
struct PlainModifiers {
    bool accepted;
    bool digitCount;
    uint32_t indexKind;  // IndexNone, IndexFirst or IndexSecond
    bool bitNumber;
};

constexpr PlainModifiers PlainModifiersGet(uint16_t modifiers) {
    const bool digitCount = ModifierDigitCountSet(modifiers);
    uint32_t kind = ModifierIndexKind(modifiers);
    if (kind == IndexInvalid) {
        if (!digitCount) return {false, false, IndexNone, false};
        kind = IndexNone;
    }
    return {true, digitCount, kind,
            !digitCount && kind == IndexNone && ModifierBitNumber(modifiers)};
}

bool PlainModifiersAppend(OperandTokenStream* stream, uint16_t modifiers) {
    const PlainModifiers plain = PlainModifiersGet(modifiers);
    const uint32_t value = ModifierValue(modifiers);
    if (!plain.accepted) return false;
    if (plain.digitCount &&
        !Append16(stream, OperandCode::DigitCount, ModifierDigitCount(modifiers))) {
        return false;
    }
    if (plain.indexKind == IndexFirst) return Append16(stream, OperandCode::Index, value);
    if (plain.indexKind == IndexSecond) return Append16(stream, OperandCode::SecondIndex, value);
    return !plain.bitNumber || Append16(stream, OperandCode::BitNumber, value);
}

// A long number takes an index or a bit number but never a digit count.
bool LongModifiersAppend(OperandTokenStream* stream, uint16_t modifiers) {
    const uint32_t value = ModifierValue(modifiers);
    switch (ModifierIndexKind(modifiers)) {
        case IndexNone:
            return !ModifierBitNumber(modifiers) || Append16(stream, OperandCode::BitNumber, value);
        case IndexFirst:
            return Append16(stream, OperandCode::Index, value);
        default:
            return false;
    }
}

struct OperandToken {
    uint8_t code = 0;
    uint32_t value = 0;
    uint32_t width = 0;
};

// Reads the token at position within the stream's counted length and moves
// past it; false where the stream ends or a token is malformed.
inline bool OperandTokenRead(const OperandTokenStream& stream, uint32_t length, uint32_t* position,
                             OperandToken* token) {
    if (*position >= length) return false;
    const uint32_t size = stream.bytes[*position];
    // 3 framing bytes and a value of at most 4 bytes; a zero size is the end.
    if (size <= 2 || size > 7 || *position + size > length) return false;
    const uint8_t* bytes = stream.bytes + *position;
    token->code = bytes[1];
    token->width = size - 3;
    token->value = 0;
    for (uint32_t i = 0; i < token->width; ++i) token->value |= uint32_t{bytes[2 + i]} << (8 * i);
    *position += size;
    return true;
}

// Opens a piece of the text: the name, then numberSize characters of number
// behind it, with the extra room the piece asks for (one more for a name
// written without a number). Answers where the number goes, or nullptr, with
// nothing written, when the piece does not fit.
inline char* PieceOpen(OperandText* text, const OperandName& entry, uint32_t numberSize,
                       uint32_t extra) {
    const uint32_t size = entry.nameLength + numberSize;
    if (size + extra > OperandTextRoom - text->length) return nullptr;
    char* piece = text->characters + text->length;
    // Both name bytes go in: every piece takes two characters at least, so
    // the zero padding of a short name lands on the number or the zero byte.
    piece[0] = entry.name[0];
    piece[1] = entry.name[1];
    text->length += size;
    text->characters[text->length] = 0;
    return piece + entry.nameLength;
}

// The backslash after an extension prefix needs room for two characters.
bool BackslashAppend(OperandText* text) {
    if (OperandTextRoom - text->length < 2) return false;
    text->characters[text->length++] = '\\';
    text->characters[text->length] = 0;
    return true;
}

// The pairs 00 to 99, so that decimal numbers are written two digits a step.
constexpr std::array<char, 200> DecimalPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();
constexpr char HexadecimalDigits[] = "0123456789ABCDEF";

// Device numbers are short, so the test runs up from one digit: two
// instructions a digit, with no product to form.
inline uint32_t DecimalCount(uint32_t value) {
    if (value < 10) return 1;
    if (value < 100) return 2;
    if (value < 1000) return 3;
    if (value < 10000) return 4;
    if (value < 100000) return 5;
    uint32_t count = 6;
    for (uint64_t bound = 1000000; value >= bound; bound *= 10) ++count;
    return count;
}

// The digits of value, written backwards so that the last one is in front of end.
inline void DecimalWrite(char* end, uint32_t value) {
    while (value >= 100) {
        const uint32_t pair = 2 * (value % 100);
        value /= 100;
        end -= 2;
        end[0] = DecimalPairs[pair];
        end[1] = DecimalPairs[pair + 1];
    }
    if (value >= 10) {
        end[-2] = DecimalPairs[2 * value];
        end[-1] = DecimalPairs[2 * value + 1];
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

inline bool DecimalPut(OperandText* text, const OperandName& entry, uint32_t magnitude,
                       bool negative) {
    const uint32_t count = DecimalCount(magnitude);
    char* number = PieceOpen(text, entry, count + negative, 0);
    if (number == nullptr) return false;
    if (negative) *number++ = '-';
    DecimalWrite(number + count, magnitude);
    return true;
}

bool SignedPut(OperandText* text, const OperandName& entry, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    return value < 0 ? DecimalPut(text, entry, 0u - bits, true)
                     : DecimalPut(text, entry, bits, false);
}

inline bool HexadecimalPut(OperandText* text, const OperandName& entry, uint32_t value,
                           bool leadingZero) {
    const uint32_t count = value < 0x10 ? 1 : (std::bit_width(value) + 3) / 4;
    // A leading letter digit gets a 0 in front, so the number after a name
    // always starts with a decimal digit.
    const bool zero = leadingZero && (value >> (4 * (count - 1))) >= 10;
    char* number = PieceOpen(text, entry, count + zero, 0);
    if (number == nullptr) return false;
    if (zero) *number++ = '0';
    for (char* digit = number + count; digit != number; value >>= 4) {
        *--digit = HexadecimalDigits[value & 0xFu];
    }
    return true;
}

// Characters made in a buffer of their own (reals, string constants), put
// behind the name when they fit.
bool CharactersPut(OperandText* text, const OperandName& entry, const char* characters,
                   size_t count) {
    char* number = PieceOpen(text, entry, static_cast<uint32_t>(count), 0);
    if (number == nullptr) return false;
    std::memcpy(number, characters, count);
    return true;
}

// False for infinity and not-a-number, which have no text.
bool RealPut(OperandText* text, const OperandName& entry, uint32_t bits, RealNotation notation) {
    char buffer[RealTextRoom];
    const uint32_t count = RealTextWrite(bits, notation, buffer);
    return count != 0 && CharactersPut(text, entry, buffer, count);
}

// A character-string constant: its bytes in stream order up to the first zero
// byte, which ends a string, between the quote marks.
bool TextPut(OperandText* text, const OperandName& entry, const OperandToken& token, char quote) {
    char buffer[6];
    size_t count = 0;
    buffer[count++] = quote;
    for (uint32_t i = 0; i < token.width; ++i) {
        const char byte = static_cast<char>((token.value >> (8 * i)) & 0xFFu);
        if (byte == 0) break;
        buffer[count++] = byte;
    }
    buffer[count++] = quote;
    return CharactersPut(text, entry, buffer, count);
}

// Rendering one token is the inner step of every rendering: inlined where the
// stream walk calls it, it costs a third fewer instructions than as a call.
[[gnu::always_inline]] inline bool OperandTokenRender(const OperandToken& token,
                                                      OperandText* text) {
    const OperandName& entry = OperandNameTable[token.code];
    switch (entry.form) {
        case OperandNumberForm::NoName:
            return false;
        case OperandNumberForm::NameOnly:
            return PieceOpen(text, entry, 0, 1) != nullptr;
        case OperandNumberForm::Unsigned:
            return DecimalPut(text, entry, token.value, false);
        case OperandNumberForm::Signed16:
            return SignedPut(text, entry, static_cast<int16_t>(token.value & 0xFFFFu));
        case OperandNumberForm::Signed32:
            return SignedPut(text, entry, static_cast<int32_t>(token.value));
        case OperandNumberForm::Hexadecimal:
            return HexadecimalPut(text, entry, token.value, true);
        case OperandNumberForm::HexadecimalBare:
            return HexadecimalPut(text, entry, token.value, false);
        case OperandNumberForm::RealFixed:
            return RealPut(text, entry, token.value, RealNotation::Fixed);
        case OperandNumberForm::RealExponent:
            return RealPut(text, entry, token.value, RealNotation::Scientific);
        case OperandNumberForm::TextApostrophe:
            return TextPut(text, entry, token, '\'');
        case OperandNumberForm::TextQuotation:
            return TextPut(text, entry, token, '"');
    }
    return false;
}

// Index and bit-number tokens wait in their slots until the device or prefix
// they modify has been written, and then follow it, the index first.
bool OperandStreamRender(const OperandTokenStream& stream, OperandText* text) {
    const uint32_t length =
        stream.length < OperandTokenStreamSize ? stream.length : OperandTokenStreamSize;
    OperandToken indexSlot, bitSlot;
    bool indexWaiting = false, bitWaiting = false;
    uint32_t position = 0;
    for (;;) {
        OperandToken token;
        if (!OperandTokenRead(stream, length, &position, &token)) return false;
        if (token.code == OperandCode::Index) {
            indexSlot = token, indexWaiting = true;
            continue;
        }
        if (token.code == OperandCode::BitNumber) {
            bitSlot = token, bitWaiting = true;
            continue;
        }
        if (token.code == OperandCode::DigitCount || token.code == OperandCode::AtMark) {
            if (!OperandTokenRender(token, text)) return false;
            continue;
        }
        // The second index kind (0xF7) and its neighbours 0xF4 to 0xF6 have
        // no rendering, and codes below 0x90 are none of the operand's.
        const bool prefix = token.code >= OperandCode::PrefixFirst;
        if (token.code < OperandCode::DeviceFirst || (token.code > DeviceCodeLast && !prefix))
            return false;
        if (!OperandTokenRender(token, text)) return false;
        if (indexWaiting && !OperandTokenRender(indexSlot, text)) return false;
        if (bitWaiting && !OperandTokenRender(bitSlot, text)) return false;
        indexWaiting = bitWaiting = false;
        if (!prefix) return true;
        if (!BackslashAppend(text)) return false;
    }
}

// The plain form of a device, rendered straight from the record in the order
// the token stream would give: the @ mark, the digit count, the device and its
// number, then the index or the bit number. It is the form of nearly every
// record a host converts, and skipping the stream saves its encoding and its
// walk; every other form, and a plain record of a constant or a code without a
// device name, goes through the stream. The plain form never runs short of
// room (at most @, K8, a name with a five-character number and Z255: 14
// characters), so no piece here can fail for room.
enum class PlainAnswer { Rendered, Failed, NotPlain };

PlainAnswer PlainRender(const DeviceAddressRecord& record, OperandText* text) {
    const OperandName& device = OperandNameTable[record.deviceCode];
    const bool deviceForm =
        device.form == OperandNumberForm::Unsigned || device.form == OperandNumberForm::Hexadecimal;
    if (record.deviceCode < OperandCode::DeviceFirst || record.deviceCode > DeviceCodeLast ||
        !deviceForm ||
        OperandFormGet(record.qualifierCode, record.deviceCode) != OperandForm::Plain) {
        return PlainAnswer::NotPlain;
    }
    const uint16_t modifiers = record.modifiers;
    const uint32_t value = ModifierValue(modifiers);
    // The second index kind renders nowhere.
    const PlainModifiers plain = PlainModifiersGet(modifiers);
    if (!plain.accepted || plain.indexKind == IndexSecond) return PlainAnswer::Failed;
    if (ModifierAtMark(modifiers)) PieceOpen(text, OperandNameTable[OperandCode::AtMark], 0, 1);
    if (plain.digitCount) {
        DecimalPut(text, OperandNameTable[OperandCode::DigitCount], ModifierDigitCount(modifiers),
                   false);
    }
    if (device.form == OperandNumberForm::Unsigned) {
        DecimalPut(text, device, record.numberLow, false);
    } else {
        HexadecimalPut(text, device, record.numberLow, true);
    }
    if (plain.indexKind == IndexFirst) {
        DecimalPut(text, OperandNameTable[OperandCode::Index], value, false);
    }
    if (plain.bitNumber)
        HexadecimalPut(text, OperandNameTable[OperandCode::BitNumber], value, false);
    return PlainAnswer::Rendered;
}
static_assert(1 + 2 + 7 + 4 <= OperandTextRoom, "the longest plain text fits the room");

}  // namespace

bool OperandTokenAppend(OperandTokenStream* stream, uint8_t code, uint32_t value,
                        uint32_t width) noexcept {
    const uint32_t size = 3 + width;
    if (width < 1 || width > 4 || stream->length > OperandTokenStreamSize - size) return false;
    uint8_t* bytes = stream->bytes + stream->length;
    bytes[0] = static_cast<uint8_t>(size);
    bytes[1] = code;
    for (uint32_t i = 0; i < width; ++i) bytes[2 + i] = static_cast<uint8_t>(value >> (8 * i));
    bytes[size - 1] = static_cast<uint8_t>(size);
    stream->length += size;
    return true;
}

bool OperandEncode(const DeviceAddressRecord& record, OperandTokenStream* stream) noexcept {
    const uint8_t device = record.deviceCode;
    const uint8_t qualifier = record.qualifierCode;
    const uint16_t modifiers = record.modifiers;
    const uint32_t number = record.numberLow + (uint32_t{record.numberHigh} << 16);
    if (device < OperandCode::DeviceFirst) return false;
    // The @ mark comes first in every form.
    if (ModifierAtMark(modifiers) && !OperandTokenAppend(stream, OperandCode::AtMark, 0, 1)) {
        return false;
    }
    switch (OperandFormGet(qualifier, device)) {
        case OperandForm::Rejected:
            return false;
        case OperandForm::Real:
            // The bit pattern of a real number always takes four bytes.
            return OperandTokenAppend(stream, qualifier, number, 4);
        case OperandForm::LongBare:
            return OperandTokenAppend(stream, qualifier, number, Width32(number));
        case OperandForm::Long:
            return LongModifiersAppend(stream, modifiers) &&
                   OperandTokenAppend(stream, qualifier, number, Width32(number));
        case OperandForm::Extension:
            if (ExtensionIndexed(record.extensionModifiers) &&
                !Append16(stream, OperandCode::Index, ModifierValue(record.extensionModifiers))) {
                return false;
            }
            if (!Append16(stream, qualifier, record.numberHigh)) return false;
            break;
        case OperandForm::Plain:
            break;
    }
    // The plain device, alone or behind its extension prefix: only the low
    // half of the number counts.
    return PlainModifiersAppend(stream, modifiers) && Append16(stream, device, record.numberLow);
}

bool OperandRender(const OperandTokenStream& stream, OperandText* text) noexcept {
    *text = OperandText{};
    if (OperandStreamRender(stream, text)) return true;
    *text = OperandText{};
    return false;
}

bool OperandFormat(const DeviceAddressRecord& record, OperandText* text) noexcept {
    *text = OperandText{};
    switch (PlainRender(record, text)) {
        case PlainAnswer::Rendered:
            return true;
        case PlainAnswer::Failed:
            return false;
        case PlainAnswer::NotPlain:
            break;
    }
    // A record that is not plain left the text untouched, so a failed
    // encoding leaves it empty.
    OperandTokenStream stream;
    return OperandEncode(record, &stream) && OperandRender(stream, text);
}
