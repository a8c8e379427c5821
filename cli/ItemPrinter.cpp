// The streaming printers.
#include "ItemPrinter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t WindowRows = 256;
constexpr std::string_view HexDigits = "0123456789ABCDEF";
constexpr std::string_view Green = "\x1b[32m";
constexpr std::string_view Red = "\x1b[31m";
constexpr std::string_view Marked = "\x1b[1;4;31m";  // bold, underlined, red
constexpr std::string_view Plain = "\x1b[0m";

// The number formatters write into a buffer on the stack and append once: a
// batch formats several numbers an item.
void DecimalAppend(LineText& out, int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    const bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    out.append(p, end);
}

void HexAppend(LineText& out, uint64_t value, int digits) {
    int count = 1;
    while (count < 16 && (value >> (4 * count)) != 0) ++count;
    count = std::clamp(digits, count, 16);
    char text[18] = {'0', 'x'};
    for (int i = 0; i < count; ++i) text[2 + i] = HexDigits[(value >> (4 * (count - 1 - i))) & 0xF];
    out.append(text, static_cast<size_t>(count) + 2);
}

// The table and CSV text of a field.
void FieldTextAppend(LineText& out, const Field& field) {
    switch (field.kind) {
        case FieldKind::Absent:
            break;
        case FieldKind::Text:
        case FieldKind::Word:
            out.append(field.text);
            break;
        case FieldKind::Number:
            DecimalAppend(out, field.number);
            break;
        case FieldKind::Hex:
            HexAppend(out, static_cast<uint64_t>(field.number), field.digits);
            break;
        case FieldKind::Result:
            if (field.number == 0) {
                out += "ok";
            } else {
                HexAppend(out, static_cast<uint64_t>(field.number), 7);
            }
            break;
    }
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

void JsonKeyAppend(LineText& out, std::string_view key, bool& first) {
    if (!first) out += ',';
    first = false;
    out += '"';
    JsonEscapedAppend(out, key);
    out += "\":";
}

// A key of the tool's own: plain ASCII, written as it is.
void JsonOwnKeyAppend(LineText& out, std::string_view key, bool& first) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out.append(key);
    out += "\":";
}

// Bytes that JSON, CSV and the table all write as they are: printable ASCII
// but the quote and the backslash.
constexpr bool PlainByte(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

}  // namespace

bool JsonEscapedAppend(LineText& out, std::string_view text) {
    bool valid = true;
    for (size_t i = 0; i < text.size(); ++i) {
        // A run of plain bytes goes out in one append.
        const size_t start = i;
        while (i < text.size() && PlainByte(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) out.append(text.data() + start, i - start);
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
                valid = false;
            } else {
                out.append(text.substr(i, length));
                i += length - 1;
            }
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += HexDigits[c >> 4];
            out += HexDigits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return valid;
}

void CsvCellAppend(LineText& out, std::string_view text) {
    bool quoting = false;
    for (char c : text) quoting = quoting || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!quoting) {
        out.append(text);
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void TableTextAppend(LineText& out, std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            out.append(text.data() + start, i - start);
            start = i + 1;
            out += "\\x";
            out += HexDigits[byte >> 4];
            out += HexDigits[byte & 0xF];
        }
    }
    out.append(text.data() + start, text.size() - start);
}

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
            TableRowAdd(fields, accepted, mark);
            break;
        case OutputFormat::Csv:
            CsvPrint(fields, passThrough);
            break;
        case OutputFormat::JsonText:
            JsonPrint(fields, passThrough);
            break;
    }
}

void ItemPrinter::HeaderPrint(const std::vector<Field>& fields) {
    if (format_ == OutputFormat::Table) {
        for (const auto& field : fields) {
            if (!(field.places & InTable)) continue;
            std::string name;
            for (char c : field.key) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            widths_.push_back(name.size());
            header_.push_back(std::move(name));
        }
    } else if (format_ == OutputFormat::Csv) {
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
    }
}

void ItemPrinter::CsvPrint(const std::vector<Field>& fields,
                           const std::vector<std::string>* passThrough) {
    scratch_.clear();
    bool first = true;
    for (const auto& field : fields) {
        if (!(field.places & InCsv)) continue;
        if (!first) scratch_ += ',';
        first = false;
        if (field.kind == FieldKind::Text) {
            CsvCellAppend(scratch_, field.text);
        } else {
            FieldTextAppend(scratch_, field);
        }
    }
    for (size_t i = 0; i < passThroughNames_.size(); ++i) {
        scratch_ += ',';
        if (passThrough && i < passThrough->size()) CsvCellAppend(scratch_, (*passThrough)[i]);
    }
    scratch_ += '\n';
    out_.Write(scratch_);
}

void ItemPrinter::JsonPrint(const std::vector<Field>& fields,
                            const std::vector<std::string>* passThrough) {
    scratch_.clear();
    scratch_ += '{';
    bool first = true;
    // Text that was not UTF-8: its key and bytes, to say so after the other
    // members.
    struct Invalid {
        std::string_view key;
        std::string_view text;
    };
    Invalid invalid[4];
    size_t invalidCount = 0;
    const auto textAppend = [&](std::string_view key, std::string_view text, bool ownKey) {
        if (ownKey) {
            JsonOwnKeyAppend(scratch_, key, first);
        } else {
            JsonKeyAppend(scratch_, key, first);
        }
        scratch_ += '"';
        if (!JsonEscapedAppend(scratch_, text) && invalidCount < 4) {
            invalid[invalidCount++] = Invalid{key, text};
        }
        scratch_ += '"';
    };
    if (jsonKeys_.empty()) {
        for (const auto& field : fields) jsonKeys_.push_back('"' + std::string(field.key) + "\":");
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (!(field.places & InJson) || field.kind == FieldKind::Absent) continue;
        if (field.kind == FieldKind::Text) {
            textAppend(field.key, field.text, true);
            continue;
        }
        if (!first) scratch_ += ',';
        first = false;
        scratch_ += jsonKeys_[i];
        if (field.kind == FieldKind::Word) {
            scratch_ += '"';
            scratch_ += field.text;
            scratch_ += '"';
        } else {
            DecimalAppend(scratch_, field.number);
        }
    }
    for (size_t i = 0; i < passThroughNames_.size(); ++i) {
        const std::string_view value =
            passThrough && i < passThrough->size() ? std::string_view((*passThrough)[i]) : "";
        textAppend(passThroughNames_[i], value, false);
    }
    // Text with bytes that are not UTF-8 was written with U+FFFD in their
    // place; the item says so and carries the bytes as hex.
    for (size_t i = 0; i < invalidCount; ++i) {
        std::string key(invalid[i].key);
        JsonKeyAppend(scratch_, key + "_utf8", first);
        scratch_ += "false";
        JsonKeyAppend(scratch_, key + "_hex", first);
        scratch_ += '"';
        for (char c : invalid[i].text) {
            scratch_ += HexDigits[static_cast<unsigned char>(c) >> 4];
            scratch_ += HexDigits[c & 0xF];
        }
        scratch_ += '"';
    }
    scratch_ += "}\n";
    out_.Write(scratch_);
}

void ItemPrinter::TableRowAdd(const std::vector<Field>& fields, bool accepted,
                              const FaultMark& mark) {
    TableRow row{accepted, mark, cellEnds_.size()};
    size_t column = 0;
    for (const auto& field : fields) {
        if (!(field.places & InTable)) continue;
        const size_t start = windowText_.size();
        if (field.kind == FieldKind::Absent) {
            windowText_ += '-';
        } else if (field.kind == FieldKind::Text) {
            TableTextAppend(windowText_, field.text);
            // The mark's span counts bytes of the raw text; with control bytes
            // escaped it would point elsewhere, so such a cell is not marked.
            if (column == 0 && windowText_.size() - start != field.text.size()) row.mark = {};
        } else {
            FieldTextAppend(windowText_, field);
        }
        cellEnds_.push_back(windowText_.size());
        widths_[column] = std::max(widths_[column], windowText_.size() - start);
        ++column;
    }
    window_.push_back(row);
    if (window_.size() == WindowRows) WindowPrint();
}

void ItemPrinter::WindowPrint() {
    LineText& line = scratch_;
    if (!header_.empty()) {
        line.clear();
        for (size_t i = 0; i < header_.size(); ++i) {
            if (i > 0) line += "  ";
            line += header_[i];
            if (i + 1 < header_.size()) line.append(widths_[i] - header_[i].size(), ' ');
        }
        line += '\n';
        out_.Write(line);
        header_.clear();
    }
    const size_t columns = widths_.size();
    // The longest line of this window: every cell at its width, the column
    // gaps, the colour codes and the line break.
    size_t lineLimit = 1 + 2 * (Marked.size() + Plain.size()) + Green.size();
    for (size_t width : widths_) lineLimit += width + 2;
    const bool direct = lineLimit <= OutputStream::LineLimit;
    const char* text = windowText_.data();
    for (size_t r = 0; r < window_.size(); ++r) {
        const TableRow& row = window_[r];
        line.clear();
        char* const begin = direct ? out_.Reserve(lineLimit) : line.Room(lineLimit);
        char* p = begin;
        const auto put = [&p](std::string_view piece) {
            std::memcpy(p, piece.data(), piece.size());
            p += piece.size();
        };
        size_t cellStart = row.firstCell == 0 ? 0 : cellEnds_[row.firstCell - 1];
        for (size_t i = 0; i < columns; ++i) {
            const size_t cellEnd = cellEnds_[row.firstCell + i];
            const std::string_view cell(text + cellStart, cellEnd - cellStart);
            cellStart = cellEnd;
            if (i > 0) put("  ");
            // The designation with its faulty characters marked, the result
            // green or red.
            if (colour_ && i == 0 && row.mark.position >= 0 &&
                static_cast<size_t>(row.mark.position) < cell.size()) {
                const auto start = static_cast<size_t>(row.mark.position);
                const size_t length = std::min(cell.size() - start,
                                               static_cast<size_t>(std::max(row.mark.length, 1)));
                put(cell.substr(0, start));
                put(Marked);
                put(cell.substr(start, length));
                put(Plain);
                put(cell.substr(start + length));
            } else if (colour_ && i == 1) {
                put(row.accepted ? Green : Red);
                put(cell);
                put(Plain);
            } else {
                put(cell);
            }
            if (i + 1 < columns) {
                std::memset(p, ' ', widths_[i] - cell.size());
                p += widths_[i] - cell.size();
            }
        }
        *p++ = '\n';
        if (direct) {
            out_.Commit(static_cast<size_t>(p - begin));
        } else {
            out_.Write({begin, static_cast<size_t>(p - begin)});
        }
    }
    window_.clear();
    cellEnds_.clear();
    windowText_.clear();
}

void ItemPrinter::Flush() {
    if (format_ == OutputFormat::Table && (!window_.empty() || !header_.empty())) WindowPrint();
    out_.Flush();
}
