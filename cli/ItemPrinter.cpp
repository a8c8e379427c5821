// The streaming printers.
#include "ItemPrinter.h"

#include <algorithm>

namespace {

constexpr size_t WindowRows = 256;
constexpr std::string_view HexDigits = "0123456789ABCDEF";
constexpr std::string_view Green = "\x1b[32m";
constexpr std::string_view Red = "\x1b[31m";
constexpr std::string_view Marked = "\x1b[1;4;31m";  // bold, underlined, red
constexpr std::string_view Plain = "\x1b[0m";

void DecimalAppend(std::string& out, int64_t value) {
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

void HexAppend(std::string& out, uint64_t value, int digits) {
    char text[20];
    int count = 0;
    do {
        text[count++] = HexDigits[value & 0xF];
        value >>= 4;
    } while ((value != 0 || count < digits) && count < 16);
    out += "0x";
    while (count > 0) out += text[--count];
}

// The table and CSV text of a field.
void FieldTextAppend(std::string& out, const Field& field) {
    switch (field.kind) {
        case FieldKind::Absent:
            break;
        case FieldKind::Text:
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

void JsonKeyAppend(std::string& out, std::string_view key, bool& first) {
    if (!first) out += ',';
    first = false;
    out += '"';
    JsonEscapedAppend(out, key);
    out += "\":";
}

}  // namespace

bool JsonEscapedAppend(std::string& out, std::string_view text) {
    bool valid = true;
    for (size_t i = 0; i < text.size(); ++i) {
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

void CsvCellAppend(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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

void TableTextAppend(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += HexDigits[byte >> 4];
            out += HexDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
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
    std::string cell;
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
    // Text that was not UTF-8: the key, to say so after the other members.
    std::string_view invalid[4];
    size_t invalidCount = 0;
    const auto textAppend = [&](std::string_view key, std::string_view text) {
        JsonKeyAppend(scratch_, key, first);
        scratch_ += '"';
        if (!JsonEscapedAppend(scratch_, text) && invalidCount < 4) {
            invalid[invalidCount++] = key;
            (void)text;
        }
        scratch_ += '"';
    };
    std::string_view invalidText[4];
    for (const auto& field : fields) {
        if (!(field.places & InJson) || field.kind == FieldKind::Absent) continue;
        if (field.kind == FieldKind::Text) {
            const size_t before = invalidCount;
            textAppend(field.key, field.text);
            if (invalidCount > before) invalidText[before] = field.text;
            continue;
        }
        JsonKeyAppend(scratch_, field.key, first);
        DecimalAppend(scratch_, field.number);
    }
    for (size_t i = 0; i < passThroughNames_.size(); ++i) {
        const std::string_view value =
            passThrough && i < passThrough->size() ? std::string_view((*passThrough)[i]) : "";
        const size_t before = invalidCount;
        textAppend(passThroughNames_[i], value);
        if (invalidCount > before) invalidText[before] = value;
    }
    // Text with bytes that are not UTF-8 was written with U+FFFD in their
    // place; the item says so and carries the bytes as hex.
    for (size_t i = 0; i < invalidCount; ++i) {
        std::string key(invalid[i]);
        JsonKeyAppend(scratch_, key + "_utf8", first);
        scratch_ += "false";
        JsonKeyAppend(scratch_, key + "_hex", first);
        scratch_ += '"';
        for (char c : invalidText[i]) {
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
    if (windowUsed_ == window_.size()) window_.emplace_back();
    TableRow& row = window_[windowUsed_++];
    row.accepted = accepted;
    row.mark = mark;
    size_t column = 0;
    for (const auto& field : fields) {
        if (!(field.places & InTable)) continue;
        if (row.cells.size() <= column) row.cells.emplace_back();
        std::string& cell = row.cells[column];
        cell.clear();
        if (field.kind == FieldKind::Absent) {
            cell = "-";
        } else if (field.kind == FieldKind::Text) {
            TableTextAppend(cell, field.text);
            // The mark's span counts bytes of the raw text; with control bytes
            // escaped it would point elsewhere, so such a cell is not marked.
            if (column == 0 && cell.size() != field.text.size()) row.mark = FaultMark{};
        } else {
            FieldTextAppend(cell, field);
        }
        widths_[column] = std::max(widths_[column], cell.size());
        ++column;
    }
    if (windowUsed_ == WindowRows) WindowPrint();
}

void ItemPrinter::WindowPrint() {
    std::string& line = scratch_;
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
    for (size_t r = 0; r < windowUsed_; ++r) {
        const TableRow& row = window_[r];
        line.clear();
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const std::string& cell = row.cells[i];
            if (i > 0) line += "  ";
            // The designation with its faulty characters marked, the result
            // green or red.
            if (colour_ && i == 0 && row.mark.position >= 0 &&
                static_cast<size_t>(row.mark.position) < cell.size()) {
                const auto start = static_cast<size_t>(row.mark.position);
                const size_t length = std::min(cell.size() - start,
                                               static_cast<size_t>(std::max(row.mark.length, 1)));
                line.append(cell, 0, start);
                line += Marked;
                line.append(cell, start, length);
                line += Plain;
                line.append(cell, start + length);
            } else if (colour_ && i == 1) {
                line += row.accepted ? Green : Red;
                line += cell;
                line += Plain;
            } else {
                line += cell;
            }
            if (i + 1 < row.cells.size()) line.append(widths_[i] - cell.size(), ' ');
        }
        line += '\n';
        out_.Write(line);
    }
    windowUsed_ = 0;
}

void ItemPrinter::Flush() {
    if (format_ == OutputFormat::Table && (windowUsed_ > 0 || !header_.empty())) WindowPrint();
    out_.Flush();
}
