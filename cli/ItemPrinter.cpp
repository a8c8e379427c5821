// The streaming printers: one writer a form, over the line's fields, each
// writing through the line writer.
#include "ItemPrinter.h"

#include <algorithm>
#include <set>

#include "ByteScan.h"

namespace {

constexpr std::string_view Green = "\x1b[32m";
constexpr std::string_view Red = "\x1b[31m";
constexpr std::string_view Marked = "\x1b[1;4;31m";  // bold, underlined, red
constexpr std::string_view Plain = "\x1b[0m";

// The table and CSV text of a field that is not Text: the tool's own word, a
// number, or a code.
[[gnu::always_inline]] inline void FieldTextPut(LineWriter& line, const Field& field) {
    switch (field.kind) {
        case FieldKind::Absent:
            return;
        case FieldKind::Text:
        case FieldKind::Word:
            line.Put(field.text);
            return;
        case FieldKind::Number:
            line.Decimal(field.number);
            return;
        case FieldKind::Hex:
            line.Hex(static_cast<uint64_t>(field.number), field.digits);
            return;
        case FieldKind::Result:
            if (field.number == 0) {
                line.Put("ok");
            } else {
                line.Hex(static_cast<uint64_t>(field.number), 7);
            }
            return;
    }
}

// A text as a table shows it: control bytes as \xNN, the rest as it is. A
// character (a UTF-8 sequence, or a byte that is not one) is one wide, an
// escape four. At most limit wide: a longer text is cut after whole
// characters and ends in the marker. Marks, the raw bytes [markBegin,
// markEnd) at fault, are widened to whole characters and made positions in
// the cell; past the cut they reach the marker. A text with an escape in
// what is shown cannot be marked: its bytes are not the cell's.
struct TableText {
    size_t width = 0;
    bool marked = false;
    uint32_t markBegin = 0, markEnd = 0;
};

// The table cell of a field that is neither absent nor Text; its width,
// which is its size.
[[gnu::always_inline]] inline size_t FieldCellPut(LineWriter& line, const Field& field) {
    char* p = nullptr;
    char* end = nullptr;
    switch (field.kind) {
        case FieldKind::Number:
            p = line.Room(20);
            end = LineWriter::DecimalPut(p, field.number);
            break;
        case FieldKind::Hex:
            p = line.Room(LineWriter::HexRoom);
            end = LineWriter::HexPut(p, static_cast<uint64_t>(field.number), field.digits);
            break;
        case FieldKind::Result:
            if (field.number == 0) {
                line.Put("ok");
                return 2;
            }
            p = line.Room(LineWriter::HexRoom);
            end = LineWriter::HexPut(p, static_cast<uint64_t>(field.number), 7);
            break;
        default:
            line.Put(field.text);
            return field.text.size();
    }
    line.Advance(end);
    return static_cast<size_t>(end - p);
}

// The slow path: the text shown, written into cell (cleared first).
TableText TableTextMake(LineStore& cell, std::string_view text, size_t limit, size_t markBegin,
                        size_t markEnd) {
    TableText shown;
    const bool wantMark = markBegin < markEnd;
    // One character at a time: its size in the text and its width shown.
    const auto step = [&text](size_t i, size_t& width) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return width = 4, size_t{1};
        width = 1;
        if (byte < 0x80) return size_t{1};
        return std::max(Utf8SequenceLength(text, i), size_t{1});
    };
    // Does it all fit?
    size_t total = 0;
    for (size_t i = 0, width = 0; i < text.size() && total <= limit; total += width) {
        i += step(i, width);
    }
    const bool cut = total > limit;
    const size_t room = cut ? limit - 1 : limit;  // the marker is one wide
    cell.Clear();
    LineWriter line(cell);
    bool escaped = false;
    size_t i = 0;
    while (i < text.size()) {
        size_t width = 0;
        const size_t size = step(i, width);
        if (shown.width + width > room) break;
        if (markBegin >= i && markBegin < i + size) shown.markBegin = uint32_t(line.Size());
        if (width == 4) {
            const auto byte = static_cast<unsigned char>(text[i]);
            char* p = line.Room(4);
            p[0] = '\\';
            p[1] = 'x';
            p[2] = line_writer::HexDigits[byte >> 4];
            p[3] = line_writer::HexDigits[byte & 0xF];
            line.Advance(p + 4);
            escaped = true;
        } else {
            line.Put(text.substr(i, size));
        }
        i += size;
        shown.width += width;
        if (markEnd > i - size && markEnd <= i) shown.markEnd = uint32_t(line.Size());
    }
    if (cut) {
        if (markBegin >= i) shown.markBegin = uint32_t(line.Size());
        line.Put(ItemPrinter::CutMarker);
        shown.width += 1;
        if (markEnd > i) shown.markEnd = uint32_t(line.Size());
    }
    line.Done();
    shown.marked = wantMark && !escaped && shown.markBegin < shown.markEnd;
    return shown;
}

// Writes the text as the table shows it.
[[gnu::always_inline]] inline TableText TableTextPut(LineWriter& line, LineStore& scratch,
                                                     std::string_view text, size_t limit,
                                                     size_t markBegin, size_t markEnd) {
    // The common case: printable ASCII that fits.
    if (text.size() <= limit && !BytesFind(text, TableWideSpecial)) {
        line.Put(text);
        return {text.size(), markBegin < markEnd, uint32_t(markBegin), uint32_t(markEnd)};
    }
    const TableText shown = TableTextMake(scratch, text, limit, markBegin, markEnd);
    line.Put(scratch.View());
    return shown;
}

// The members that say a text was not UTF-8 and carry its bytes.
[[gnu::always_inline]] inline void InvalidPut(LineWriter& line, std::string_view key,
                                              std::string_view text, bool comma) {
    if (comma) line.Put(',');
    line.Put('"');
    line.JsonString(key);
    line.Put("_utf8\":false,\"");
    line.JsonString(key);
    line.Put("_hex\":\"");
    line.HexBytes(text);
    line.Put('"');
}

// A CSV cell of a field, with the comma before it but for the first. Each
// is written in one room with its comma.
template <bool Comma>
[[gnu::always_inline]] inline void CsvFieldPut(LineWriter& line, const Field& field) {
    constexpr size_t Gap = Comma ? 1 : 0;
    const auto comma = [](char* p) {
        if constexpr (Comma) *p++ = ',';
        return p;
    };
    switch (field.kind) {
        case FieldKind::Text:
            if (BytesFind(field.text, CsvSpecial)) {
                if constexpr (Comma) line.Put(',');
                line.CsvCell(field.text);
                return;
            }
            [[fallthrough]];
        case FieldKind::Word:
            if constexpr (Comma) {
                line.PutAfter(',', field.text);
            } else {
                line.Put(field.text);
            }
            return;
        case FieldKind::Absent:
            if constexpr (Comma) line.Put(',');
            return;
        case FieldKind::Number:
            line.Advance(LineWriter::DecimalPut(comma(line.Room(Gap + 20)), field.number));
            return;
        case FieldKind::Hex:
            line.Advance(LineWriter::HexPut(comma(line.Room(Gap + LineWriter::HexRoom)),
                                            static_cast<uint64_t>(field.number), field.digits));
            return;
        case FieldKind::Result:
            if constexpr (Comma) line.Put(',');
            FieldTextPut(line, field);
            return;
    }
}

// A JSON member: its name as written (with the colon), then its value.
[[gnu::always_inline]] inline void MemberPut(LineWriter& line, std::string_view key,
                                             const Field& field,
                                             std::vector<ItemPrinter::Invalid>& invalid) {
    const FieldKind kind = field.kind;
    if (kind == FieldKind::Word) {
        line.PutQuoted(key, field.text);
    } else if (kind == FieldKind::Text) {
        if (!BytesFind(field.text, JsonSpecial)) {
            line.PutQuoted(key, field.text);
            return;
        }
        line.Put(key);
        line.Put('"');
        if (!line.JsonString(field.text)) invalid.push_back({field.key, field.text});
        line.Put('"');
    } else {
        line.PutDecimal(key, field.number);
    }
}

}  // namespace

ItemPrinter::ItemPrinter(OutputStream& out, OutputFormat format, bool colour,
                         const std::vector<std::string>& passThroughNames)
    : out_(out), format_(format), colour_(colour), offeredNames_(passThroughNames), stream_(out) {}

void ItemPrinter::Print(const std::vector<Field>& fields, bool accepted, const FaultMark& mark,
                        const std::vector<std::string>* passThrough) {
    if (!started_) [[unlikely]] {
        Start(fields);
        started_ = true;
    }
    switch (format_) {
        case OutputFormat::Table:
            TablePrint(fields, accepted, mark);
            break;
        case OutputFormat::Csv:
            CsvPrint(fields, passThrough);
            break;
        case OutputFormat::JsonText:
            JsonPrint(fields, passThrough);
            break;
    }
}

void ItemPrinter::Start(const std::vector<Field>& fields) {
    names_ = offeredNames_;
    const uint8_t place = format_ == OutputFormat::Table ? InTable
                          : format_ == OutputFormat::Csv ? InCsv
                                                         : InJson;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!(fields[i].places & place)) continue;
        shown_.push_back(static_cast<uint32_t>(i));
        plan_.push_back({nullptr, 0, static_cast<uint32_t>(i * sizeof(Field))});
    }
    if (format_ == OutputFormat::Table) {
        for (const uint32_t index : shown_) {
            header_.push_back(Upper(std::string(fields[index].key)));
            widths_.push_back(header_.back().size());
        }
        rowSpans_.resize(shown_.size());
    } else if (format_ == OutputFormat::Csv) {
        // The header line: the fields' names, then the columns'.
        LineWriter line(stream_);
        bool first = true;
        for (const uint32_t index : shown_) {
            if (!first) line.Put(',');
            first = false;
            line.CsvCell(fields[index].key);
        }
        for (const auto& name : names_) {
            if (!first) line.Put(',');
            first = false;
            line.CsvCell(name);
        }
        line.Put('\n');
        line.Done();
    } else {
        // The member names as written: a comma, the name quoted, the colon.
        const auto keyMake = [](std::string_view name) {
            LineStore key;
            {
                LineWriter line(key);
                line.Put(",\"");
                line.JsonString(name);
                line.Put("\":");
                line.Done();
            }
            return std::string(key.View());
        };
        for (const uint32_t index : shown_) keys_.push_back(keyMake(fields[index].key));
        // A list's names may repeat, or one may be another's _utf8 or _hex
        // member: each name takes its own and those two, and a name already
        // taken gets the first free _2, _3, … so that no key of the columns'
        // member stands twice.
        std::set<std::string> taken;
        for (const auto& name : names_) {
            std::string unique = name;
            const auto free = [&taken](const std::string& candidate) {
                return taken.count(candidate) == 0 && taken.count(candidate + "_utf8") == 0 &&
                       taken.count(candidate + "_hex") == 0;
            };
            for (int n = 2; !free(unique); ++n) unique = name + "_" + std::to_string(n);
            for (const char* end : {"", "_utf8", "_hex"}) taken.insert(unique + end);
            columnKeys_.push_back(keyMake(unique));
            columnNames_.push_back(std::move(unique));
        }
        for (size_t k = 0; k < shown_.size(); ++k) {
            plan_[k].key = keys_[k].data();
            plan_[k].keySize = static_cast<uint32_t>(keys_[k].size());
        }
    }
}

void ItemPrinter::CsvPrint(const std::vector<Field>& fields,
                           const std::vector<std::string>* passThrough) {
    LineWriter line(stream_);
    // The plan's storage taken once, as in JsonPrint.
    const char* const all = reinterpret_cast<const char*>(fields.data());
    const Member* member = plan_.data();
    const Member* const end = member + plan_.size();
    if (member != end) {
        CsvFieldPut<false>(line, *reinterpret_cast<const Field*>(all + member->offset));
        ++member;
    }
    for (; member != end; ++member) {
        CsvFieldPut<true>(line, *reinterpret_cast<const Field*>(all + member->offset));
    }
    bool first = plan_.empty();
    // Exactly one cell for every column named at the start; an item with
    // fewer values (one from the command line has none) has empty cells.
    const size_t values = passThrough ? std::min(passThrough->size(), names_.size()) : 0;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (!first) line.Put(',');
        first = false;
        if (i < values) line.CsvCell((*passThrough)[i]);
    }
    line.Put('\n');
    line.Done();
}

void ItemPrinter::JsonPrint(const std::vector<Field>& fields,
                            const std::vector<std::string>* passThrough) {
    LineWriter line(stream_);
    line.Put('{');
    // Each member's name comes with a comma before it, left off the first.
    // The plan's storage is taken once: a byte written might otherwise be the
    // vector's own, to be read again for every member.
    const char* const all = reinterpret_cast<const char*>(fields.data());
    const Member* member = plan_.data();
    const Member* const end = member + plan_.size();
    bool any = false;
    for (; member != end; ++member) {
        const Field& field = *reinterpret_cast<const Field*>(all + member->offset);
        if (field.kind == FieldKind::Absent) continue;
        MemberPut(line, {member->key + 1, member->keySize - 1u}, field, invalid_);
        any = true;
        ++member;
        break;
    }
    for (; member != end; ++member) {
        const Field& field = *reinterpret_cast<const Field*>(all + member->offset);
        if (field.kind == FieldKind::Absent) continue;
        MemberPut(line, {member->key, member->keySize}, field, invalid_);
    }
    size_t skip = any ? 0 : 1;
    // Text that was not UTF-8 was written with U+FFFD in its place: the item
    // says so after its other members and carries the bytes as hex.
    // They are cleared once written (a failed write, thrown on the way,
    // ends the printing).
    if (!invalid_.empty()) [[unlikely]] {
        for (const Invalid& text : invalid_) {
            InvalidPut(line, text.key, text.text, skip == 0);
            skip = 0;
        }
        invalid_.clear();
    }
    // The columns of the list in a member of their own, last, so that no name
    // of theirs can stand for one of the tool's.
    if (!names_.empty()) {
        if (skip == 0) line.Put(',');
        line.Put("\"columns\":{");
        invalidColumns_.clear();
        const size_t values = passThrough ? std::min(passThrough->size(), names_.size()) : 0;
        for (size_t i = 0; i < names_.size(); ++i) {
            line.Put(std::string_view(columnKeys_[i]).substr(i == 0));
            line.Put('"');
            if (i < values) {
                const std::string_view value = (*passThrough)[i];
                if (!line.JsonString(value)) invalidColumns_.push_back({columnNames_[i], value});
            }
            line.Put('"');
        }
        for (const Invalid& text : invalidColumns_) InvalidPut(line, text.key, text.text, true);
        line.Put('}');
    }
    line.Put("}\n");
    line.Done();
}

[[gnu::always_inline]] inline ItemPrinter::TableRow ItemPrinter::RowCellsMake(
    const std::vector<Field>& fields, bool accepted, const FaultMark& mark, LineWriter& text,
    CellSpan* spans) {
    TableRow row{accepted, 0, 0};
    const size_t columns = shown_.size();
    const size_t rowStart = text.Size();
    const Field* const all = fields.data();
    for (size_t i = 0; i < columns; ++i) {
        const Field& field = all[shown_[i]];
        const size_t start = text.Size();
        size_t width = 0;
        if (field.kind == FieldKind::Absent) {
            text.Put('-');
            width = 1;
        } else if (field.kind == FieldKind::Text) {
            // The designation's characters at fault are marked on a terminal:
            // at least one byte from the position.
            size_t markBegin = 0, markEnd = 0;
            if (i == 0 && colour_ && mark.position >= 0 &&
                static_cast<size_t>(mark.position) < field.text.size()) {
                markBegin = static_cast<size_t>(mark.position);
                markEnd = std::min(field.text.size(),
                                   markBegin + static_cast<size_t>(std::max(mark.length, 1)));
            }
            const size_t limit = i + 1 < columns ? CellLimit : SIZE_MAX;
            const TableText shown =
                TableTextPut(text, cellScratch_, field.text, limit, markBegin, markEnd);
            width = shown.width;
            if (shown.marked) row.markBegin = shown.markBegin, row.markEnd = shown.markEnd;
        } else {
            FieldTextPut(text, field);
            width = text.Size() - start;
        }
        spans[i] = {static_cast<uint32_t>(start - rowStart),
                    static_cast<uint32_t>(text.Size() - start), static_cast<uint32_t>(width)};
    }
    return row;
}

[[gnu::always_inline]] inline void ItemPrinter::RowWrite(LineWriter& line, const char* text,
                                                         const CellSpan* spans,
                                                         const TableRow& row) const {
    const size_t columns = shown_.size();
    for (size_t i = 0; i < columns; ++i) {
        const std::string_view cell(text + spans[i].start, spans[i].size);
        if (i > 0) line.Put("  ");
        // The designation with its faulty characters marked, the result green
        // or red.
        if (colour_ && i == 0 && row.markBegin < row.markEnd) {
            line.Put(cell.substr(0, row.markBegin));
            line.Put(Marked);
            line.Put(cell.substr(row.markBegin, row.markEnd - row.markBegin));
            line.Put(Plain);
            line.Put(cell.substr(row.markEnd));
        } else if (colour_ && i == 1) {
            line.Put(row.accepted ? Green : Red);
            line.Put(cell);
            line.Put(Plain);
        } else {
            line.Put(cell);
        }
        if (i + 1 < columns && widths_[i] > spans[i].width)
            line.Spaces(widths_[i] - spans[i].width);
    }
    line.Put('\n');
}

void ItemPrinter::TablePrint(const std::vector<Field>& fields, bool accepted,
                             const FaultMark& mark) {
    const size_t columns = shown_.size();
    if (settled_ && !colour_) {
        RowPut(fields);
        return;
    }
    if (settled_) {
        rowText_.Clear();
        TableRow row;
        {
            LineWriter cells(rowText_);
            row = RowCellsMake(fields, accepted, mark, cells, rowSpans_.data());
            cells.Done();
        }
        LineWriter line(stream_);
        RowWrite(line, rowText_.View().data(), rowSpans_.data(), row);
        line.Done();
        return;
    }
    windowStarts_.push_back(static_cast<uint32_t>(windowText_.View().size()));
    windowSpans_.resize(windowSpans_.size() + columns);
    {
        LineWriter cells(windowText_);
        window_.push_back(RowCellsMake(fields, accepted, mark, cells,
                                       windowSpans_.data() + windowSpans_.size() - columns));
        cells.Done();
    }
    if (window_.size() == WindowRows) WidthsSettle();
}

void ItemPrinter::RowPut(const std::vector<Field>& fields) {
    LineWriter line(stream_);
    // The vectors' storage taken once, as in JsonPrint.
    const Field* const all = fields.data();
    const uint32_t* const shown = shown_.data();
    const size_t* const widths = widths_.data();
    const size_t columns = shown_.size();
    for (size_t i = 0; i < columns; ++i) {
        const Field& field = all[shown[i]];
        size_t width = 1;
        if (field.kind == FieldKind::Absent) {
            line.Put('-');
        } else if (field.kind == FieldKind::Text) {
            const size_t limit = i + 1 < columns ? CellLimit : SIZE_MAX;
            width = TableTextPut(line, cellScratch_, field.text, limit, 0, 0).width;
        } else {
            width = FieldCellPut(line, field);
        }
        // The padding and the gap to the next column.
        if (i + 1 < columns) line.Spaces((widths[i] > width ? widths[i] - width : 0) + 2);
    }
    line.Put('\n');
    line.Done();
}

void ItemPrinter::WidthsSettle() {
    const size_t columns = shown_.size();
    for (size_t r = 0; r < window_.size(); ++r) {
        for (size_t i = 0; i < columns; ++i) {
            widths_[i] = std::max<size_t>(widths_[i], windowSpans_[r * columns + i].width);
        }
    }
    settled_ = true;
    LineWriter line(stream_);
    line.Put(TableLineMake(header_, widths_));
    line.Put('\n');
    const char* const text = windowText_.View().data();
    for (size_t r = 0; r < window_.size(); ++r) {
        RowWrite(line, text + windowStarts_[r], windowSpans_.data() + r * columns, window_[r]);
    }
    line.Done();
    // The window is not needed again.
    window_ = {};
    windowSpans_ = {};
    windowStarts_ = {};
    windowText_.Clear();
}

void ItemPrinter::Flush() {
    if (format_ == OutputFormat::Table && started_ && !settled_) WidthsSettle();
    out_.Flush();
}
