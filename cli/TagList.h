// Where the designations of a per-item command come from: the command line,
// standard input and files, read one line at a time so that memory stays flat
// whatever the size of the list. A tag list may carry # comments and blank
// lines, or be a CSV export whose designation is one of its columns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TagListOptions {
    std::vector<std::string> arguments;  // designations; "-" reads standard input there
    std::vector<std::string> files;      // --file, read after the arguments
    std::string column;                  // --column: a header name or a number from 1; empty: plain
    bool columnGiven = false;            // --column was given, so that an empty one is refused
    bool header = false;                 // --header: a numbered column's list has a header row
    // --delimiter: comma, semicolon or tab (or the character itself); empty:
    // each list's own, found from its first record.
    std::string delimiter;
};

struct TagItem {
    std::string_view designation;
    int64_t line = 0;       // line of its file or of standard input; 0 from the command line
    std::string_view file;  // "" from the command line, "-" standard input, else the path
    // The other columns of a CSV list, in the order of PassThroughNamesGet.
    const std::vector<std::string>* columns = nullptr;
    // Why the list reader could not take the record (a line past the record
    // limit, a quote that never closes): the item is refused with this reason
    // and not converted, and its designation is the record's beginning. Empty
    // for a record read whole.
    std::string_view fault;
    // What the reader noticed in a record it took (values past the list's
    // columns, say), shown with the item's result. Empty for none.
    std::string_view warning;
};

// A line, or a CSV record over several lines, holds at most this many bytes;
// a longer one is refused, and never more than this is held of it.
constexpr size_t TagRecordLimit = 64 * 1024;

class LineReader;

class TagReader {
public:
    // beforeWait runs whenever the next read of input would have to wait.
    TagReader(const TagListOptions& options, std::function<void()> beforeWait);
    ~TagReader();
    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    // The next item; false at the end of every source. Throws UsageError for
    // a file that cannot be read or a column a list does not have; the items
    // already read are pushed out first (beforeWait).
    bool Next(TagItem& item);
    // Names of the other columns of a CSV list (the first list's header, else
    // column2 … from its first record); fixed when the first item is read and
    // never changed after.
    const std::vector<std::string>& PassThroughNamesGet() const { return passThroughNames_; }

private:
    enum class RecordFault : uint8_t { None, LineLong, QuoteAtEnd, QuoteAtLimit };

    void SourceBegin(const std::string& name);
    void FirstListRead();
    bool PlainItemRead(TagItem& item);
    bool LongLineItemMake(TagItem& item, std::string_view line, size_t length);
    bool CsvItemRead(TagItem& item);
    bool CsvLineGet(std::string_view& line, size_t& length);
    bool RecordRead();
    void CsvSourceBegin();
    void ColumnFind();
    void ColumnsMatch();
    void CsvFaultItemMake(TagItem& item);
    [[noreturn]] void Fail(const std::string& message);

    const TagListOptions& options_;
    std::function<void()> beforeWait_;
    bool csv_ = false;
    bool started_ = false;
    size_t argumentIndex_ = 0;
    size_t fileIndex_ = 0;
    size_t sourcesBegun_ = 0;
    bool standardInputRead_ = false;      // the default source, with no arguments or files
    std::unique_ptr<LineReader> reader_;  // the source being read, if any
    std::unique_ptr<LineReader> ahead_;   // the first list, its head read before its turn
    std::string sourceName_;
    int64_t lineNumber_ = 0;
    std::string designation_;
    std::string fault_;
    std::string warning_;
    // CSV lists
    char delimiterGiven_ = 0;  // 0: each list's own
    char delimiter_ = ',';     // of the list being read
    bool columnNumbered_ = false;
    size_t columnNumber_ = 0;  // --column N, from 0
    std::string columnName_;   // --column NAME, trimmed
    bool headed_ = false;      // each list starts with a header row
    size_t columnIndex_ = 0;   // the designation's field in the list being read
    std::string record_;       // the record being read, its room kept from item to item
    int64_t recordLine_ = 0;   // its first line
    RecordFault recordFault_ = RecordFault::None;
    size_t recordLength_ = 0;  // the whole length of a line past the limit
    bool recordHeld_ = false;  // record_ and fields_ hold a record not yet given out
    // Lines read ahead while a quote was open and given back when it did not
    // close: read again, in order, before the source's next line. The last
    // one's whole length, when it was past the limit, is replayCut_.
    std::string replay_;
    size_t replayAt_ = 0;
    size_t replayCut_ = 0;
    std::string held_;
    std::vector<std::string> fields_;
    std::vector<std::string> passThrough_;
    std::vector<std::string> passThroughNames_;
    bool namesFixed_ = false;
    // For each pass-through name, its field in the list being read (npos for
    // none), and the fields that list has: values past them are not passed
    // through, which the item's warning says.
    std::vector<size_t> passThroughFields_;
    size_t listFields_ = 0;
    std::string listWarning_;  // the list's columns against the first list's
};

// The fields of one CSV record (RFC 4180: quoted fields may hold the
// delimiter, doubled quotes and line breaks).
void CsvRecordSplit(std::string_view record, std::vector<std::string>& fields,
                    char delimiter = ',');
