// Per-item output written as each item is known: an aligned table (its
// widths settled by the first window of rows), CSV (RFC 4180), or JSON Lines.
// Any bytes in the items give valid output: JSON replaces bytes that are not
// UTF-8 and says so in the item, CSV quotes, the table shows control bytes
// escaped. A list's other columns follow the tool's own in CSV and sit in one
// member, "columns", last in a JSON item, so that no name of theirs can stand
// for one of the tool's. The table's size follows its input: its cells but
// the last are cut to a width, its rows never padded to a later one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LineWriter.h"
#include "Output.h"
#include "OutputStream.h"

enum class FieldKind : uint8_t {
    Absent,  // no value: "-" in the table, an empty CSV cell, left out of JSON
    Text,
    Word,  // the tool's or the module's own word: printable ASCII, no quote,
           // comma or backslash, so it is written as it is everywhere
    Number,
    Hex,     // 0x… of digits digits in the table and CSV, a number in JSON
    Result,  // "ok" or the code 0x… in the table and CSV, a number in JSON
};

// Where a field is shown.
enum FieldPlace : uint8_t {
    InTable = 1,
    InCsv = 2,
    InJson = 4,
    InCsvJson = InCsv | InJson,
    Everywhere = InTable | InCsv | InJson,
};

struct Field {
    Field(std::string_view name, uint8_t where = Everywhere) : key(name), places(where) {}

    std::string_view key;
    uint8_t places = Everywhere;
    FieldKind kind = FieldKind::Absent;
    std::string_view text;
    int64_t number = 0;
    int digits = 0;

    void TextSet(std::string_view value) { kind = FieldKind::Text, text = value; }
    void WordSet(std::string_view value) { kind = FieldKind::Word, text = value; }
    void NumberSet(int64_t value) { kind = FieldKind::Number, number = value; }
    void HexSet(uint32_t value, int width) {
        kind = FieldKind::Hex, number = value, digits = width;
    }
    void ResultSet(uint32_t value) { kind = FieldKind::Result, number = value; }
    void Clear() { kind = FieldKind::Absent; }
};

// The characters at fault in the table's designation cell, marked on a
// terminal.
struct FaultMark {
    int32_t position = -1;
    int32_t length = 0;
};

class ItemPrinter {
public:
    // passThroughNames: the other columns of a CSV list, appended to CSV and
    // JSON output. They are taken as they stand when the first item is
    // printed, and every line then has exactly that many: a missing value is
    // empty, values past them are not written.
    ItemPrinter(OutputStream& out, OutputFormat format, bool colour,
                const std::vector<std::string>& passThroughNames);

    void Print(const std::vector<Field>& fields, bool accepted, const FaultMark& mark,
               const std::vector<std::string>* passThrough);
    // Writes out the rows of the table window and the buffer; called before
    // the tool waits for input and at the end.
    void Flush();

    // The widest a table cell but the last is shown, in characters: a longer
    // text is cut at a character and ends in the marker. The last column (the
    // message) is not padded, so it is shown whole.
    static constexpr size_t CellLimit = 40;
    static constexpr std::string_view CutMarker = "\xE2\x80\xA6";  // …
    // The table's column widths are settled by its header and the rows of
    // the first window (or those before the first wait for input), then
    // kept: a later, wider cell pushes the rest of its own row only.
    static constexpr size_t WindowRows = 256;

    // JSON: a text of the line that was not UTF-8, said so after the other
    // members.
    struct Invalid {
        std::string_view key;
        std::string_view text;
    };

private:
    void Start(const std::vector<Field>& fields);
    void CsvPrint(const std::vector<Field>& fields, const std::vector<std::string>* passThrough);
    void JsonPrint(const std::vector<Field>& fields, const std::vector<std::string>* passThrough);
    void TablePrint(const std::vector<Field>& fields, bool accepted, const FaultMark& mark);
    // The widths from the header and the window, then the header and the
    // window's rows.
    void WidthsSettle();

    // A table row's cells as shown, one after another in a text.
    struct CellSpan {
        uint32_t start;  // in the row's text
        uint32_t size;
        uint32_t width;  // in characters
    };
    struct TableRow {
        bool accepted = true;
        // The designation's marked bytes in its cell, whole characters; none
        // when begin == end.
        uint32_t markBegin = 0, markEnd = 0;
    };
    // Lays out the cells of a row in text, their spans in spans.
    TableRow RowCellsMake(const std::vector<Field>& fields, bool accepted, const FaultMark& mark,
                          LineWriter& text, CellSpan* spans);
    // A row once the widths are settled, without colour: straight out.
    void RowPut(const std::vector<Field>& fields);
    void RowWrite(LineWriter& line, const char* text, const CellSpan* spans,
                  const TableRow& row) const;

    OutputStream& out_;
    OutputFormat format_;
    bool colour_;
    const std::vector<std::string>& offeredNames_;
    LineStore stream_;  // the lines go straight into out_'s buffer
    bool started_ = false;
    std::vector<std::string> names_;  // the pass-through columns, fixed at the first item
    std::vector<uint32_t> shown_;     // the fields shown in this form, in order
    // JSON: the member name of every shown field, quoted, with the colon and
    // a comma before it; the names of the columns the same way.
    std::vector<std::string> keys_;
    std::vector<std::string> columnKeys_;
    std::vector<std::string> columnNames_;  // the columns' names in JSON, each once
    // JSON: each shown field's name (in keys_) and its index, side by side.
    struct Member {
        const char* key;
        uint32_t keySize;
        uint32_t offset;  // of the field in the vector's storage, in bytes
    };
    std::vector<Member> plan_;
    std::vector<Invalid> invalid_, invalidColumns_;
    // The table.
    std::vector<std::string> header_;
    std::vector<size_t> widths_;
    bool settled_ = false;
    LineStore rowText_;      // the cells of the row at hand
    LineStore cellScratch_;  // a cell that is cut or escaped
    std::vector<CellSpan> rowSpans_;
    // The first window, until the widths settle.
    std::vector<TableRow> window_;
    LineStore windowText_;
    std::vector<CellSpan> windowSpans_;   // columns a row, from the row's first byte
    std::vector<uint32_t> windowStarts_;  // of each row in windowText_
};
