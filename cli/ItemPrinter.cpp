// The streaming printers.
#include "ItemPrinter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "ByteScan.h"

namespace {

constexpr size_t WindowRows = 256;
constexpr std::string_view HexDigits = "0123456789ABCDEF";
constexpr std::string_view Green = "\x1b[32m";
constexpr std::string_view Red = "\x1b[31m";
constexpr std::string_view Marked = "\x1b[1;4;31m";  // bold, underlined, red
constexpr std::string_view Plain = "\x1b[0m";

// Pieces are written through a pointer into room made for their longest form
// beforehand, so that each is a few plain stores: a batch writes a dozen
// pieces an item. BytesPut moves a short piece with two fixed-size copies that
// overlap in the middle, which the compiler makes into a load and a store each.
[[gnu::always_inline]] inline char* BytesPut(char* p, const char* bytes, size_t size) {
    if (size >= 8 && size <= 16) {
        std::memcpy(p, bytes, 8);
        std::memcpy(p + size - 8, bytes + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(p, bytes, 4);
        std::memcpy(p + size - 4, bytes + size - 4, 4);
    } else if (size > 0 && size < 4) {
        p[0] = bytes[0];
        p[size / 2] = bytes[size / 2];
        p[size - 1] = bytes[size - 1];
    } else if (size > 16) {
        std::memcpy(p, bytes, size);
    }
    return p + size;
}

[[gnu::always_inline]] inline char* BytesPut(char* p, std::string_view piece) {
    return BytesPut(p, piece.data(), piece.size());
}

// The longest number text: a sign and 19 digits, or 0x and 16 digits.
constexpr size_t NumberRoom = 24;

// Two digits a step, from tables of the pairs.

constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

constexpr auto HexPairs = [] {
    std::array<char, 512> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[2 * i] = HexDigits[i >> 4];
        pairs[2 * i + 1] = HexDigits[i & 0xF];
    }
    return pairs;
}();

// The powers of ten, and the digit count of a magnitude from its highest bit:
// a number of bits leaves the count one of two, told apart by one compare.
constexpr auto PowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (auto& entry : powers) entry = power, power *= 10;
    return powers;
}();

constexpr auto DigitCountsByBits = [] {
    // For each bit count 1..64: the digits of 2^(bits-1), the least number
    // with that many bits.
    std::array<uint8_t, 65> counts{};
    counts[0] = 1;
    for (int bits = 1; bits <= 64; ++bits) {
        const uint64_t least = uint64_t{1} << (bits - 1);
        uint8_t count = 1;
        while (count < 20 && least >= PowersOfTen[count]) ++count;
        counts[bits] = count;
    }
    return counts;
}();

size_t DigitCount(uint64_t magnitude) {
    const int bits = 64 - __builtin_clzll(magnitude | 1);
    const size_t count = DigitCountsByBits[bits];
    return count + (count < 20 && magnitude >= PowersOfTen[count]);
}

// Writes the count digits of magnitude ending at end, two a step from the
// last one back; Unsigned is the narrowest type that holds it, since a
// 32-bit division by 100 is cheaper than a 64-bit one.
template <typename Unsigned>
[[gnu::always_inline]] inline void DigitsPut(char* end, Unsigned magnitude) {
    while (magnitude >= 100) {
        end -= 2;
        std::memcpy(end, &DigitPairs[2 * (magnitude % 100)], 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(end - 2, &DigitPairs[2 * magnitude], 2);
    } else {
        end[-1] = static_cast<char>('0' + magnitude);
    }
}

[[gnu::always_inline]] inline char* DecimalPut(char* p, int64_t value) {
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0) *p++ = '-';
    if (magnitude < 10) {
        *p++ = static_cast<char>('0' + magnitude);
        return p;
    }
    // The digits are counted first, so that they are written in place from
    // the last one back.
    const size_t count = DigitCount(magnitude);
    if (magnitude <= UINT32_MAX) {
        DigitsPut(p + count, static_cast<uint32_t>(magnitude));
    } else {
        DigitsPut(p + count, magnitude);
    }
    return p + count;
}

// The eight hex digits of value, the first in the lowest byte (as they lie
// in memory on a little-endian machine): each nibble
// is spread to a byte of its own, then made a digit in all eight bytes at
// once.
uint64_t HexDigitsOf(uint32_t value) {
    uint64_t x = value;
    x = ((x & 0xFFFF0000u) << 16) | (x & 0xFFFFu);
    x = ((x & 0x0000FF000000FF00u) << 8) | (x & 0x000000FF000000FFu);
    x = ((x & 0x00F000F000F000F0u) << 4) | (x & 0x000F000F000F000Fu);
    // Now byte k holds nibble k from the lowest; a byte above 9 gets 7 more
    // to reach 'A'.
    const uint64_t letters = ((x + 0x0606060606060606u) >> 4) & EveryByte;
    x += 0x3030303030303030u + letters * 7;
    return __builtin_bswap64(x);
}

// 0x and at least digits hex digits, more where the value needs them.
[[gnu::always_inline]] inline char* HexPut(char* p, uint64_t value, int digits) {
    const int needed = value == 0 ? 1 : (67 - __builtin_clzll(value)) / 4;
    const int count = std::clamp(digits, needed, 16);
    *p++ = '0';
    *p++ = 'x';
    if constexpr (std::endian::native == std::endian::little) {
        if (count <= 8) {
            // The last count of the value's eight digits, moved to the front
            // and stored as one word: the room of a number holds all eight.
            const uint64_t all = HexDigitsOf(static_cast<uint32_t>(value)) >> (8 * (8 - count));
            std::memcpy(p, &all, 8);
            return p + count;
        }
    }
    // Two digits a byte, from the last one back.
    int i = count;
    for (; i >= 2; i -= 2, value >>= 8) std::memcpy(p + i - 2, &HexPairs[2 * (value & 0xFF)], 2);
    if (i == 1) p[0] = HexDigits[value & 0xF];
    return p + count;
}

// The table and CSV text of a field that is not Text; at most its text size
// and NumberRoom.
[[gnu::always_inline]] inline char* FieldTextPut(char* p, const Field& field) {
    switch (field.kind) {
        case FieldKind::Absent:
            return p;
        case FieldKind::Text:
        case FieldKind::Word:
            return BytesPut(p, field.text);
        case FieldKind::Number:
            return DecimalPut(p, field.number);
        case FieldKind::Hex:
            return HexPut(p, static_cast<uint64_t>(field.number), field.digits);
        case FieldKind::Result:
            if (field.number == 0) return BytesPut(p, "ok");
            return HexPut(p, static_cast<uint64_t>(field.number), 7);
    }
    return p;
}

// Scans for bytes that need care, eight at a time: Special(word) is nonzero
// when one of the eight bytes of word is such a byte. A text shorter than
// eight is read with overlapping loads that stay inside it, so every byte is
// looked at and none outside the text.

template <typename Special>
bool SpecialByteFind(std::string_view text, Special special) {
    const char* c = text.data();
    const size_t size = text.size();
    uint64_t word = 0;
    if (size >= 8) {
        for (const char* last = c + size - 8; c < last; c += 8) {
            std::memcpy(&word, c, 8);
            if (special(word)) return true;
        }
        std::memcpy(&word, text.data() + size - 8, 8);
        return special(word) != 0;
    }
    if (size >= 4) {
        uint32_t low = 0, high = 0;
        std::memcpy(&low, c, 4);
        std::memcpy(&high, c + size - 4, 4);
        word = low | (static_cast<uint64_t>(high) << 32);
    } else if (size > 0) {
        // The missing bytes repeat the first one.
        const auto first = static_cast<unsigned char>(c[0]);
        word = first * EveryByte;
        word = (word & ~uint64_t{0xFFFF00}) |
               static_cast<uint64_t>(static_cast<unsigned char>(c[size / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(c[size - 1])) << 16;
    } else {
        return false;
    }
    return special(word) != 0;
}

// Bytes that the table shows escaped: the control bytes.
constexpr uint64_t TableSpecial(uint64_t word) {
    return ByteBelow(word, 0x20) | ByteIn(word, 0x7F);
}
// Bytes that a CSV cell is quoted for.
constexpr uint64_t CsvSpecial(uint64_t word) {
    return ByteIn(word, ',') | ByteIn(word, '"') | ByteIn(word, '\r') | ByteIn(word, '\n');
}
// Bytes that JSON does not write as they are: all but printable ASCII
// without the quote and the backslash.
constexpr uint64_t JsonSpecial(uint64_t word) {
    return ByteBelow(word, 0x20) | (word & HighBits) | ByteIn(word, 0x7F) | ByteIn(word, '"') |
           ByteIn(word, '\\');
}

// Length of the UTF-8 sequence at text[i], 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Bytes that JSON, CSV and the table all write as they are: printable ASCII
// but the quote and the backslash.
constexpr bool PlainByte(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// The end of the run of plain bytes from c: eight bytes a step, the first
// byte that needs care found from the lowest flag of the step's word (the
// lowest flag is exact; only flags above it may be false).
const char* PlainRunEnd(const char* c, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - c >= 8; c += 8) {
            uint64_t word = 0;
            std::memcpy(&word, c, 8);
            if (const uint64_t special = JsonSpecial(word)) {
                return c + __builtin_ctzll(special) / 8;
            }
        }
    }
    while (c != end && PlainByte(static_cast<unsigned char>(*c))) ++c;
    return c;
}

// JSON string contents of text: at most 6 bytes a byte (\u00XX); valid turns
// false when bytes that are not UTF-8 were replaced by U+FFFD.
char* JsonEscapedPut(char* p, std::string_view text, bool& valid) {
    if (!SpecialByteFind(text, JsonSpecial)) return BytesPut(p, text);
    const char* const end = text.data() + text.size();
    for (const char* c = text.data(); c != end;) {
        // A run of plain bytes goes out in one move.
        const char* run = c;
        c = PlainRunEnd(c, end);
        p = BytesPut(p, run, static_cast<size_t>(c - run));
        if (c == end) break;
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 0x80) {
            const size_t length = Utf8SequenceLength(text, static_cast<size_t>(c - text.data()));
            if (length == 0) {
                p = BytesPut(p, "\xEF\xBF\xBD");  // U+FFFD for a byte that is not UTF-8
                valid = false;
                ++c;
            } else {
                p = BytesPut(p, c, length);
                c += length;
            }
        } else if (byte == '"' || byte == '\\') {
            *p++ = '\\';
            *p++ = static_cast<char>(byte);
            ++c;
        } else {
            p = BytesPut(p, "\\u00");
            *p++ = HexDigits[byte >> 4];
            *p++ = HexDigits[byte & 0xF];
            ++c;
        }
    }
    return p;
}

}  // namespace

char* CsvCellPut(char* p, std::string_view text) {
    if (!SpecialByteFind(text, CsvSpecial)) return BytesPut(p, text);
    *p++ = '"';
    for (char c : text) {
        if (c == '"') *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    return p;
}

namespace {

// Text for a terminal, control bytes as \xNN: at most 4 bytes a byte.
char* TableTextPut(char* p, std::string_view text) {
    if (!SpecialByteFind(text, TableSpecial)) return BytesPut(p, text);
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* c = run; c != end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            p = BytesPut(p, run, static_cast<size_t>(c - run));
            run = c + 1;
            *p++ = '\\';
            *p++ = 'x';
            *p++ = HexDigits[byte >> 4];
            *p++ = HexDigits[byte & 0xF];
        }
    }
    return BytesPut(p, run, static_cast<size_t>(end - run));
}

// The room for the texts of a CSV or JSON line written in one reservation.
constexpr size_t LineTextBudget = 4096;

// Slack after every piece, so that the end of a line always fits.
constexpr size_t LineTail = 4;
// Room behind every table cell and in every table line for one fixed-size
// move of a short cell or of its padding.
constexpr size_t CellSlack = 16;
constexpr std::string_view Spaces = "                ";
static_assert(Spaces.size() == CellSlack);

// Padding spaces at p; with CellSlack bytes of room behind every cell, a short
// run moves in one fixed-size copy.
char* PaddingPut(char* p, size_t padding) {
    if (padding <= CellSlack) {
        std::memcpy(p, Spaces.data(), CellSlack);
    } else {
        std::memset(p, ' ', padding);
    }
    return p + padding;
}
// Room behind every JSON member name, and in every line, for one fixed-size
// move of a short name.
constexpr size_t KeySlack = 32;

// JSON string contents of text; false when bytes that are not UTF-8 were
// replaced by U+FFFD.
bool JsonEscapedAppend(LineText& out, std::string_view text) {
    bool valid = true;
    char* const begin = out.Room(6 * text.size());
    out.Advance(static_cast<size_t>(JsonEscapedPut(begin, text, valid) - begin));
    return valid;
}

// The CSV cell of text, quoted where it holds a comma, quote or line break.
void CsvCellAppend(LineText& out, std::string_view text) {
    char* const begin = out.Room(2 * text.size() + 2);
    out.Advance(static_cast<size_t>(CsvCellPut(begin, text) - begin));
}

// Text with bytes that are not UTF-8 was written with U+FFFD in their place;
// the item says so after its other members and carries the bytes as hex:
// the members key_utf8 and key_hex, a comma between them. The comma behind
// the pair is the caller's, as after any member: the line's last comma is
// taken back for the brace, so it must lie in the line's own room.
constexpr size_t Utf8TrailerRoom(std::string_view key, std::string_view text) {
    return 12 * key.size() + 2 * text.size() + 34;
}
char* Utf8TrailerPut(char* p, std::string_view key, std::string_view text) {
    bool valid = true;
    *p++ = '"';
    p = JsonEscapedPut(p, key, valid);
    p = BytesPut(p, "_utf8\":false,\"");
    p = JsonEscapedPut(p, key, valid);
    p = BytesPut(p, "_hex\":\"");
    for (char c : text) {
        *p++ = HexDigits[static_cast<unsigned char>(c) >> 4];
        *p++ = HexDigits[c & 0xF];
    }
    *p++ = '"';
    return p;
}

}  // namespace

// A line written straight into the output buffer. Ensure makes room for the
// next piece's longest form, which must leave LineTail within a line's room
// (OutputStream::LineLimit); pieces that may be longer (texts, and names that
// come from the input) go through PiecePut or Put, which send a long one out
// on its own. After any piece LineTail bytes are free. The line is handed
// over in Done.
class LineCursor {
public:
    explicit LineCursor(OutputStream& out) : out_(out) { Open(LineTail); }
    void Ensure(size_t size) {
        if (static_cast<size_t>(end_ - p) < size + LineTail) {
            Done();
            Open(size + LineTail);
        }
    }
    // A piece of at most bound bytes made by put(char*) → end: in place when
    // it fits a line's room, else in scratch and written from there.
    template <typename Put>
    void PiecePut(size_t bound, LineText& scratch, Put put) {
        if (bound + LineTail <= OutputStream::LineLimit) {
            Ensure(bound);
            p = put(p);
            return;
        }
        scratch.clear();
        char* const begin = scratch.Room(bound);
        const char* const end = put(begin);
        Done();
        out_.Write({begin, static_cast<size_t>(end - begin)});
        Open(LineTail);
    }
    // Bytes as they are, in place when they fit a line's room.
    void Put(std::string_view bytes) {
        if (bytes.size() + LineTail <= OutputStream::LineLimit) {
            Ensure(bytes.size());
            p = BytesPut(p, bytes);
            return;
        }
        Done();
        out_.Write(bytes);
        Open(LineTail);
    }
    // Hands what was written to the stream; the cursor is not used after.
    void Done() { out_.Commit(static_cast<size_t>(p - begin_)); }

    char* p = nullptr;

private:
    void Open(size_t size) {
        begin_ = p = out_.Reserve(size);
        end_ = begin_ + out_.RoomGet();
    }
    OutputStream& out_;
    char* begin_ = nullptr;
    char* end_ = nullptr;
};

ItemPrinter::ItemPrinter(OutputStream& out, OutputFormat format, bool colour,
                         const std::vector<std::string>& passThroughNames)
    : out_(out), format_(format), colour_(colour), passThroughNames_(passThroughNames) {}

void ItemPrinter::Print(const std::vector<Field>& fields, bool accepted, const FaultMark& mark,
                        const std::vector<std::string>* passThrough) {
    if (!headerDone_) {
        HeaderPrint(fields);
        headerDone_ = true;
    }
    switch (format_) {
        case OutputFormat::Table:
            if (converted_ && converted_->ready && ConvertedRowAdd(*converted_)) break;
            TableRowAdd(fields, accepted, mark);
            break;
        case OutputFormat::Csv:
            if (converted_ && converted_->ready && passThroughNames_.empty() &&
                ConvertedCsvPut(*converted_)) {
                break;
            }
            if (!passThroughNames_.empty() || !CsvLinePut(fields)) CsvPrint(fields, passThrough);
            break;
        case OutputFormat::JsonText:
            if (converted_ && converted_->ready && passThroughNames_.empty() &&
                ConvertedJsonPut(*converted_)) {
                break;
            }
            if (!passThroughNames_.empty() || !JsonLinePut(fields)) JsonPrint(fields, passThrough);
            break;
    }
}

void ItemPrinter::HeaderPrint(const std::vector<Field>& fields) {
    if (format_ == OutputFormat::Table) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!(fields[i].places & InTable)) continue;
            std::string name = Upper(std::string(fields[i].key));
            tableColumns_.push_back(i);
            widths_.push_back(name.size());
            widthsTotal_ += name.size();
            header_.push_back(std::move(name));
        }
        cellSpans_.resize(WindowRows * tableColumns_.size());
    } else {
        // Each field's longest form but its text: the name, a number, the
        // quotes and separators, and what a text that is not UTF-8 adds
        // after the other members (the name twice, escaped).
        const uint8_t place = format_ == OutputFormat::Csv ? InCsv : InJson;
        lineFixed_ = 2 * LineTail + KeySlack;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!(fields[i].places & place)) continue;
            lineKeys_.push_back({nullptr, 0, static_cast<uint32_t>(i)});
            lineFixed_ += 14 * fields[i].key.size() + NumberRoom + 40;
        }
    }
    if (format_ == OutputFormat::Csv) {
        scratch_.clear();
        bool first = true;
        for (const auto& field : fields) {
            if (!(field.places & InCsv)) continue;
            if (!first) scratch_ += ',';
            first = false;
            CsvCellAppend(scratch_, field.key);
        }
        for (const auto& name : passThroughNames_) {
            scratch_ += ',';
            CsvCellAppend(scratch_, name);
        }
        scratch_ += '\n';
        out_.Write(scratch_);
    } else if (format_ == OutputFormat::JsonText) {
        // The member names, quoted with the colon.
        for (LineKey& key : lineKeys_) {
            scratch_.clear();
            scratch_ += '"';
            JsonEscapedAppend(scratch_, fields[key.field].key);
            scratch_ += "\":";
            key.size = static_cast<uint32_t>(scratch_.size());
            scratch_.append(KeySlack, ' ');
            jsonKeysPadded_.emplace_back(scratch_);
        }
        // Pointed to once every name is in place.
        for (size_t i = 0; i < lineKeys_.size(); ++i) {
            lineKeys_[i].padded = jsonKeysPadded_[i].data();
        }
        for (const auto& name : passThroughNames_) {
            scratch_.clear();
            scratch_ += '"';
            JsonEscapedAppend(scratch_, name);
            scratch_ += "\":";
            jsonPassThroughKeys_.emplace_back(scratch_);
        }
    }
}

bool ItemPrinter::CsvLinePut(const std::vector<Field>& fields) {
    if (lineFixed_ > OutputStream::LineLimit - LineTextBudget) return false;
    // The texts' longest forms are taken from a budget as they come, rather
    // than summed over every field first; a line whose texts overdraw it is
    // left uncommitted and written piece by piece instead.
    char* const begin = out_.Reserve(lineFixed_ + LineTextBudget);
    size_t budget = LineTextBudget;
    char* p = begin;
    // Taken once, as in JsonLinePut.
    const Field* const all = fields.data();
    // Every cell is followed by a comma; the last one becomes the line break.
    for (const LineKey& key : lineKeys_) {
        const Field& field = all[key.field];
        const size_t size = field.text.size();
        if (2 * size > budget) return false;
        budget -= 2 * size;
        if (field.kind == FieldKind::Text) {
            p = CsvCellPut(p, field.text);
        } else if (field.kind != FieldKind::Absent) {
            p = FieldTextPut(p, field);
        }
        *p++ = ',';
    }
    if (!lineKeys_.empty()) --p;
    *p++ = '\n';
    out_.Commit(static_cast<size_t>(p - begin));
    return true;
}

bool ItemPrinter::JsonLinePut(const std::vector<Field>& fields) {
    if (lineFixed_ > OutputStream::LineLimit - LineTextBudget) return false;
    // As in CsvLinePut, the texts draw on a budget as they come.
    char* const begin = out_.Reserve(lineFixed_ + LineTextBudget);
    size_t budget = LineTextBudget;
    char* p = begin;
    *p++ = '{';
    // The fields with text that was not UTF-8, to say so after the other
    // members; only the first invalidCount are set.
    const Field* invalid[4];
    size_t invalidCount = 0;
    // The fields' storage, taken once: a store through p may alias the
    // vector, which would otherwise be read again on every member.
    const Field* const all = fields.data();
    // Every member is followed by a comma; the last one becomes the brace.
    for (const LineKey& key : lineKeys_) {
        const Field& field = all[key.field];
        if (field.kind == FieldKind::Absent) continue;
        if (field.kind <= FieldKind::Word) {
            const size_t size = 8 * field.text.size();
            if (size > budget) return false;
            budget -= size;
        }
        // A name has KeySlack bytes of padding behind it and the line as
        // many, so a short one moves in one copy.
        if (key.size <= KeySlack) {
            std::memcpy(p, key.padded, KeySlack);
            p += key.size;
        } else {
            p = BytesPut(p, key.padded, key.size);
        }
        if (field.kind == FieldKind::Text) {
            *p++ = '"';
            bool valid = true;
            p = JsonEscapedPut(p, field.text, valid);
            *p++ = '"';
            if (!valid && invalidCount < 4) invalid[invalidCount++] = &field;
        } else if (field.kind == FieldKind::Word) {
            *p++ = '"';
            p = BytesPut(p, field.text);
            *p++ = '"';
        } else {
            p = DecimalPut(p, field.number);
        }
        *p++ = ',';
    }
    for (size_t i = 0; i < invalidCount; ++i) {
        p = Utf8TrailerPut(p, invalid[i]->key, invalid[i]->text);
        *p++ = ',';
    }
    if (p != begin + 1) --p;  // a member's comma
    *p++ = '}';
    *p++ = '\n';
    out_.Commit(static_cast<size_t>(p - begin));
    return true;
}

bool ItemPrinter::ConvertedJsonPut(const ConvertedLine& converted) {
    const std::string_view designation = converted.designation;
    const std::string_view file = converted.file;
    if (designation.size() > LineTextBudget || SpecialByteFind(designation, JsonSpecial) ||
        file.size() > LineTextBudget || SpecialByteFind(file, JsonSpecial)) {
        return false;
    }
    // The members of the convert command's accepted item in its order, the
    // names and the punctuation between the values as whole pieces.
    constexpr std::string_view Open = "{\"designation\":\"";
    constexpr std::string_view ToAddress = "\",\"result\":0,\"address\":";
    constexpr std::string_view ToType = ",\"type\":";
    constexpr std::string_view ToUnit = ",\"unit\":\"";
    constexpr std::string_view ToForm = "\",\"form\":\"";
    constexpr std::string_view ToNumber = "\",\"number\":";
    constexpr std::string_view ToResultHex = ",\"result_hex\":\"";
    constexpr std::string_view ToResultName = "\",\"result_name\":\"";
    constexpr std::string_view ToLine = "\",\"line\":";
    constexpr std::string_view ToFile = ",\"file\":\"";
    const size_t bound = designation.size() + file.size() + converted.unit.size() +
                         converted.form.size() + converted.resultName.size() + 4 * NumberRoom + 256;
    char* const begin = out_.Reserve(bound);
    char* p = BytesPut(begin, Open);
    p = BytesPut(p, designation);
    p = BytesPut(p, ToAddress);
    p = DecimalPut(p, converted.address);
    p = BytesPut(p, ToType);
    p = DecimalPut(p, converted.type);
    p = BytesPut(p, ToUnit);
    p = BytesPut(p, converted.unit);
    p = BytesPut(p, ToForm);
    p = BytesPut(p, converted.form);
    p = BytesPut(p, ToNumber);
    p = DecimalPut(p, converted.number);
    p = BytesPut(p, ToResultHex);
    p = HexPut(p, 0, 7);
    p = BytesPut(p, ToResultName);
    p = BytesPut(p, converted.resultName);
    p = BytesPut(p, ToLine);
    p = DecimalPut(p, converted.line);
    if (!file.empty()) {
        p = BytesPut(p, ToFile);
        p = BytesPut(p, file);
        *p++ = '"';
    }
    *p++ = '}';
    *p++ = '\n';
    out_.Commit(static_cast<size_t>(p - begin));
    return true;
}

bool ItemPrinter::ConvertedCsvPut(const ConvertedLine& converted) {
    const std::string_view designation = converted.designation;
    if (designation.size() > LineTextBudget || SpecialByteFind(designation, CsvSpecial)) {
        return false;
    }
    // The cells of the convert command's accepted item in its order: the
    // result is "ok", and the refusal's cells before the line are empty.
    constexpr std::string_view ToAddress = ",ok,";
    constexpr std::string_view RefusalCells = ",,,,,,,";  // through the warning
    const size_t bound =
        designation.size() + converted.unit.size() + converted.form.size() + 4 * NumberRoom + 64;
    char* const begin = out_.Reserve(bound);
    char* p = BytesPut(begin, designation);
    p = BytesPut(p, ToAddress);
    p = HexPut(p, converted.address, 6);
    *p++ = ',';
    p = HexPut(p, converted.type, 8);
    *p++ = ',';
    p = BytesPut(p, converted.unit);
    *p++ = ',';
    p = BytesPut(p, converted.form);
    *p++ = ',';
    p = DecimalPut(p, converted.number);
    if (converted.availableColumn) *p++ = ',';
    p = BytesPut(p, RefusalCells);
    p = DecimalPut(p, converted.line);
    *p++ = '\n';
    out_.Commit(static_cast<size_t>(p - begin));
    return true;
}

void ItemPrinter::CsvPrint(const std::vector<Field>& fields,
                           const std::vector<std::string>* passThrough) {
    LineCursor line(out_);
    // Every cell is followed by a comma; the last one becomes the line break.
    bool any = false;
    for (const auto& field : fields) {
        if (!(field.places & InCsv)) continue;
        any = true;
        if (field.kind == FieldKind::Text) {
            line.PiecePut(2 * field.text.size() + 3, scratch_,
                          [&field](char* p) { return CsvCellPut(p, field.text); });
        } else {
            line.Ensure(field.text.size() + NumberRoom);
            line.p = FieldTextPut(line.p, field);
        }
        *line.p++ = ',';
    }
    for (size_t i = 0; i < passThroughNames_.size(); ++i) {
        any = true;
        if (passThrough && i < passThrough->size()) {
            const std::string_view value = (*passThrough)[i];
            line.PiecePut(2 * value.size() + 3, scratch_,
                          [value](char* p) { return CsvCellPut(p, value); });
        }
        *line.p++ = ',';
    }
    if (any) --line.p;
    *line.p++ = '\n';
    line.Done();
}

void ItemPrinter::JsonPrint(const std::vector<Field>& fields,
                            const std::vector<std::string>* passThrough) {
    LineCursor line(out_);
    *line.p++ = '{';
    // Text that was not UTF-8: its key and bytes, to say so after the other
    // members.
    struct Invalid {
        std::string_view key;
        std::string_view text;
    };
    Invalid invalid[4];
    size_t invalidCount = 0;
    // Every member is followed by a comma; the last one becomes the brace.
    bool any = false;
    // A text member: its name, then the text escaped in quotes, with room
    // for the comma; the text is noted when it was not UTF-8.
    const auto textPut = [&](std::string_view key, std::string_view rawKey, std::string_view text) {
        line.Put(key);  // a column's name may be as long as a record
        *line.p++ = '"';
        bool valid = true;
        line.PiecePut(6 * text.size() + 2, scratch_,
                      [&](char* p) { return JsonEscapedPut(p, text, valid); });
        *line.p++ = '"';
        if (!valid && invalidCount < 4) invalid[invalidCount++] = Invalid{rawKey, text};
    };
    for (const LineKey& lineKey : lineKeys_) {
        const Field& field = fields[lineKey.field];
        if (field.kind == FieldKind::Absent) continue;
        const std::string_view key(lineKey.padded, lineKey.size);
        if (field.kind == FieldKind::Text) {
            textPut(key, field.key, field.text);
        } else if (field.kind == FieldKind::Word) {
            line.Ensure(key.size() + field.text.size() + 3);
            line.p = BytesPut(line.p, key);
            *line.p++ = '"';
            line.p = BytesPut(line.p, field.text);
            *line.p++ = '"';
        } else {
            line.Ensure(key.size() + NumberRoom + 1);
            line.p = BytesPut(line.p, key);
            line.p = DecimalPut(line.p, field.number);
        }
        *line.p++ = ',';
        any = true;
    }
    for (size_t i = 0; i < passThroughNames_.size(); ++i) {
        const std::string_view value =
            passThrough && i < passThrough->size() ? std::string_view((*passThrough)[i]) : "";
        textPut(jsonPassThroughKeys_[i], passThroughNames_[i], value);
        *line.p++ = ',';
        any = true;
    }
    for (size_t i = 0; i < invalidCount; ++i) {
        const Invalid& item = invalid[i];
        line.PiecePut(Utf8TrailerRoom(item.key, item.text), scratch_,
                      [&item](char* p) { return Utf8TrailerPut(p, item.key, item.text); });
        *line.p++ = ',';
    }
    if (any) --line.p;
    *line.p++ = '}';
    *line.p++ = '\n';
    line.Done();
}

// A table row being written into the window's text. Each cell ends the same
// way: its span noted, its column's width grown to it, then its padding and
// the gap but after the last column.
struct ItemPrinter::TableRowCursor {
    char* const begin;       // the row's first byte
    const size_t lineStart;  // its offset in the window's text
    CellSpan* span;          // the next cell's span
    size_t* const widths;
    const size_t columns;
    ItemPrinter& printer;  // the widths' total and the stale rows
    size_t column = 0;

    char* CellEnd(char* cell, char* p) {
        const auto size = static_cast<size_t>(p - cell);
        *span++ = {static_cast<uint32_t>(lineStart + static_cast<size_t>(cell - begin)),
                   static_cast<uint32_t>(size)};
        if (size > widths[column]) {
            printer.widthsTotal_ += size - widths[column];
            widths[column] = size;
            // The rows before this one were laid out at narrower widths.
            printer.staleRows_ = printer.window_.size();
        }
        if (column + 1 < columns) p = PaddingPut(p, widths[column] - size + 2);
        ++column;
        return p;
    }
};

void ItemPrinter::TableRowAdd(const std::vector<Field>& fields, bool accepted,
                              const FaultMark& mark) {
    const size_t columns = tableColumns_.size();
    TableRow row{accepted, mark};
    // The row is laid out at the widths so far: every cell at most its
    // longest form, then its padding and the gap, with the slack of one
    // fixed-size move of the padding and CellSlack bytes behind the line, so
    // that a row laid out again may move a short cell with one fixed-size
    // copy.
    size_t bound = widthsTotal_ + 1 + 2 * CellSlack;
    for (const size_t index : tableColumns_) {
        bound += 4 * fields[index].text.size() + NumberRoom + 2;
    }
    char* const begin = windowText_.Room(bound);
    char* p = begin;
    TableRowCursor cursor{
        begin, windowText_.size(), &cellSpans_[window_.size() * columns], widths_.data(), columns,
        *this};
    // The vectors' storage, taken once, as in JsonLinePut.
    const Field* const all = fields.data();
    const size_t* const shown = tableColumns_.data();
    for (size_t i = 0; i < columns; ++i) {
        const Field& field = all[shown[i]];
        char* const cell = p;
        if (field.kind == FieldKind::Absent) {
            *p++ = '-';
        } else if (field.kind == FieldKind::Text) {
            // Plain text, the common case, is moved here; the rest escaped.
            p = SpecialByteFind(field.text, TableSpecial) ? TableTextPut(p, field.text)
                                                          : BytesPut(p, field.text);
            // The mark's span counts bytes of the raw text; with control bytes
            // escaped it would point elsewhere, so such a cell is not marked.
            if (i == 0 && static_cast<size_t>(p - cell) != field.text.size()) row.mark = {};
        } else {
            p = FieldTextPut(p, field);
        }
        p = cursor.CellEnd(cell, p);
    }
    *p++ = '\n';
    windowText_.Advance(static_cast<size_t>(p - begin));
    window_.push_back(row);
    if (window_.size() == WindowRows) WindowPrint();
}

bool ItemPrinter::ConvertedRowAdd(const ConvertedLine& converted) {
    const std::string_view designation = converted.designation;
    // The convert command's columns: designation, result, address, type,
    // unit, form, number, the count that fits with --count, and the message.
    const size_t columns = tableColumns_.size();
    if (columns != (converted.availableColumn ? 9u : 8u) || designation.size() > LineTextBudget ||
        SpecialByteFind(designation, TableSpecial)) {
        return false;
    }
    const TableRow row{true, FaultMark{}};
    // Room as in TableRowAdd: every cell, its padding and the slack.
    const size_t bound = widthsTotal_ + 1 + 2 * CellSlack + designation.size() +
                         converted.unit.size() + converted.form.size() + columns * (NumberRoom + 2);
    char* const begin = windowText_.Room(bound);
    char* p = begin;
    TableRowCursor cursor{
        begin, windowText_.size(), &cellSpans_[window_.size() * columns], widths_.data(), columns,
        *this};
    const auto cellEnd = [&](char* cell) { p = cursor.CellEnd(cell, p); };
    char* cell = p;
    p = BytesPut(p, designation);
    cellEnd(cell);
    cell = p;
    *p++ = 'o';
    *p++ = 'k';
    cellEnd(cell);
    cell = p;
    p = HexPut(p, converted.address, 6);
    cellEnd(cell);
    cell = p;
    p = HexPut(p, converted.type, 8);
    cellEnd(cell);
    cell = p;
    p = BytesPut(p, converted.unit);
    cellEnd(cell);
    cell = p;
    p = BytesPut(p, converted.form);
    cellEnd(cell);
    cell = p;
    p = DecimalPut(p, converted.number);
    cellEnd(cell);
    if (converted.availableColumn) {
        cell = p;
        *p++ = '-';
        cellEnd(cell);
    }
    cell = p;
    *p++ = '-';  // no message
    cellEnd(cell);
    *p++ = '\n';
    windowText_.Advance(static_cast<size_t>(p - begin));
    window_.push_back(row);
    if (window_.size() == WindowRows) WindowPrint();
    return true;
}

void ItemPrinter::WindowPrint() {
    LineText& line = scratch_;
    if (!header_.empty()) {
        line.clear();
        line += TableLineMake(header_, widths_);
        line += '\n';
        out_.Write(line);
        header_.clear();
    }
    const size_t columns = widths_.size();
    // Without colour, the rows laid out at the final widths are the lines
    // already; the rows before them, and every row in colour, are laid out
    // again from their cells.
    const size_t laidOut = colour_ ? window_.size() : staleRows_;
    // The longest line of this window: every cell at its width, the column
    // gaps, the colour codes and the line break, and the slack of the
    // fixed-size moves.
    size_t lineLimit = 1 + 2 * (Marked.size() + Plain.size()) + Green.size() + CellSlack;
    for (size_t width : widths_) lineLimit += width + 2;
    const bool direct = lineLimit <= OutputStream::LineLimit;
    const char* text = windowText_.data();
    for (size_t r = 0; r < laidOut; ++r) {
        const TableRow& row = window_[r];
        line.clear();
        char* const begin = direct ? out_.Reserve(lineLimit) : line.Room(lineLimit);
        char* p = begin;
        // A cell has CellSlack bytes of the window's text behind it and the
        // line has as many of room, so a short one moves in one copy.
        const auto put = [&p](std::string_view piece) {
            if (piece.size() <= CellSlack) {
                std::memcpy(p, piece.data(), CellSlack);
            } else {
                std::memcpy(p, piece.data(), piece.size());
            }
            p += piece.size();
        };
        const CellSpan* span = &cellSpans_[r * columns];
        for (size_t i = 0; i < columns; ++i) {
            const std::string_view cell(text + span[i].start, span[i].size);
            if (i > 0) {
                p[0] = ' ';
                p[1] = ' ';
                p += 2;
            }
            // The designation with its faulty characters marked, the result
            // green or red.
            if (colour_ && i == 0 && row.mark.position >= 0 &&
                static_cast<size_t>(row.mark.position) < cell.size()) {
                const auto start = static_cast<size_t>(row.mark.position);
                const size_t length = std::min(cell.size() - start,
                                               static_cast<size_t>(std::max(row.mark.length, 1)));
                p = BytesPut(p, cell.substr(0, start));
                p = BytesPut(p, Marked);
                p = BytesPut(p, cell.substr(start, length));
                p = BytesPut(p, Plain);
                p = BytesPut(p, cell.substr(start + length));
            } else if (colour_ && i == 1) {
                p = BytesPut(p, row.accepted ? Green : Red);
                put(cell);
                p = BytesPut(p, Plain);
            } else {
                put(cell);
            }
            if (i + 1 < columns) {
                p = PaddingPut(p, widths_[i] - cell.size());
            }
        }
        *p++ = '\n';
        if (direct) {
            out_.Commit(static_cast<size_t>(p - begin));
        } else {
            out_.Write({begin, static_cast<size_t>(p - begin)});
        }
    }
    if (laidOut < window_.size()) {
        // A row's line starts where its first cell does.
        const size_t start = cellSpans_[laidOut * columns].start;
        out_.Write({text + start, windowText_.size() - start});
    }
    window_.clear();
    windowText_.clear();
    staleRows_ = 0;
}

void ItemPrinter::Flush() {
    if (format_ == OutputFormat::Table && (!window_.empty() || !header_.empty())) WindowPrint();
    out_.Flush();
}
