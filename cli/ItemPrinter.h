// Per-item output written as each item is known: an aligned table (aligned
// within a bounded window of rows), CSV (RFC 4180), or JSON Lines. Any bytes
// in the items give valid output: JSON replaces bytes that are not UTF-8 and
// says so in the item, CSV quotes, the table shows control bytes escaped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Output.h"
#include "OutputStream.h"

// The CSV cell of text, quoted where it holds a comma, quote or line break,
// written at p: at most twice its size and two quotes. Returns the end.
char* CsvCellPut(char* p, std::string_view text);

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

// The text of lines being built. It appends as std::string does, but inline
// and with the room grown only when a piece does not fit: the printers append
// a dozen small pieces an item.
class LineText {
public:
    void clear() { used_ = 0; }
    size_t size() const { return used_; }
    const char* data() const { return storage_.data(); }
    operator std::string_view() const { return {storage_.data(), used_}; }
    // Room for size more bytes written in place, then Advance by the count.
    char* Room(size_t size) {
        if (storage_.size() - used_ < size) Grow(size);
        return storage_.data() + used_;
    }
    void Advance(size_t size) { used_ += size; }
    LineText& operator+=(char c) {
        *Room(1) = c;
        ++used_;
        return *this;
    }
    LineText& operator+=(std::string_view piece) {
        append(piece.data(), piece.size());
        return *this;
    }
    void append(const char* bytes, size_t size) {
        std::memcpy(Room(size), bytes, size);
        used_ += size;
    }
    void append(size_t count, char c) {
        std::memset(Room(count), c, count);
        used_ += count;
    }

private:
    void Grow(size_t size) { storage_.resize(std::max(2 * storage_.size(), used_ + size) + 256); }
    std::string storage_;
    size_t used_ = 0;
};

// An accepted conversion of a line of a plain list, the commonest line of a
// batch: its JSON or CSV line or table row is written in one fixed layout
// rather than field by field. The command sets ready for the item at hand
// when its fields have exactly this shape.
struct ConvertedLine {
    bool ready = false;
    bool availableColumn = false;  // --count: CSV and the table have an empty cell for it
    std::string_view designation;
    uint32_t address = 0;
    uint32_t type = 0;
    std::string_view unit;
    std::string_view form;
    int64_t number = 0;
    std::string_view resultName;  // of result 0
    int64_t line = 0;
    std::string_view file;  // the list's file name, JSON only; empty for standard input
};

class ItemPrinter {
public:
    // passThroughNames: the other columns of a CSV list, appended to CSV and
    // JSON output; read when the first item is printed.
    ItemPrinter(OutputStream& out, OutputFormat format, bool colour,
                const std::vector<std::string>& passThroughNames);

    void Print(const std::vector<Field>& fields, bool accepted, const FaultMark& mark,
               const std::vector<std::string>* passThrough);
    // The fixed layout of an accepted conversion, used when it is ready;
    // null for none.
    void ConvertedSet(const ConvertedLine* converted) { converted_ = converted; }
    // Writes out the rows of the table window and the buffer; called before
    // the tool waits for input and at the end.
    void Flush();

private:
    void HeaderPrint(const std::vector<Field>& fields);
    void CsvPrint(const std::vector<Field>& fields, const std::vector<std::string>* passThrough);
    void JsonPrint(const std::vector<Field>& fields, const std::vector<std::string>* passThrough);
    // A line of the fields alone, written in place in one reservation of its
    // longest form; false when that would not fit a line's room.
    bool CsvLinePut(const std::vector<Field>& fields);
    bool JsonLinePut(const std::vector<Field>& fields);
    // The JSON line of converted_; false when its designation needs escaping
    // or is too long for a line's room.
    bool ConvertedJsonPut(const ConvertedLine& converted);
    // The same for CSV; false when its designation needs quoting.
    bool ConvertedCsvPut(const ConvertedLine& converted);
    // The same for a table row; false when its designation has control bytes.
    bool ConvertedRowAdd(const ConvertedLine& converted);
    void TableRowAdd(const std::vector<Field>& fields, bool accepted, const FaultMark& mark);
    void WindowPrint();

    OutputStream& out_;
    OutputFormat format_;
    bool colour_;
    const std::vector<std::string>& passThroughNames_;
    bool headerDone_ = false;
    const ConvertedLine* converted_ = nullptr;
    LineText scratch_;
    // The table window: the rows not yet printed, each laid out as a line at
    // the widths known when it came, one after the other in one text, with
    // where each cell lies in it. Widths only grow, so later windows stay
    // aligned with earlier ones; a row laid out before the last growth (a
    // prefix of the window, mostly the first window only) is laid out again
    // from its cells, and the rest goes out as it is, in one write.
    struct TableRow {
        bool accepted = true;
        FaultMark mark;
    };
    struct CellSpan {
        uint32_t start;  // in windowText_
        uint32_t size;
    };
    struct TableRowCursor;
    std::vector<std::string> header_;
    // The fields shown in a CSV or JSON line, in order; in JSON with their
    // member names, quoted with the colon and followed by spaces.
    struct LineKey {
        const char* padded;  // in jsonKeysPadded_; null in CSV
        uint32_t size;       // of the name without the spaces
        uint32_t field;
    };
    std::vector<LineKey> lineKeys_;
    std::vector<std::string> jsonKeysPadded_;       // lineKeys_'s, in its order
    std::vector<std::string> jsonPassThroughKeys_;  // quoted, with the colon
    std::vector<size_t> tableColumns_;              // the fields shown in the table
    size_t lineFixed_ = 0;                          // the longest line without the fields' texts
    std::vector<TableRow> window_;
    LineText windowText_;
    std::vector<CellSpan> cellSpans_;  // columns a row, WindowRows rows
    std::vector<size_t> widths_;
    size_t widthsTotal_ = 0;
    // The rows of the window laid out before the widths last grew: the
    // window's first staleRows_ rows.
    size_t staleRows_ = 0;
};
