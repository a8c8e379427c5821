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
    bool header = false;                 // --header: a numbered column's list has a header row
};

struct TagItem {
    std::string_view designation;
    int64_t line = 0;       // line of its file or of standard input; 0 from the command line
    std::string_view file;  // "" from the command line, "-" standard input, else the path
    // The other columns of a CSV list, in the order of PassThroughNamesGet.
    const std::vector<std::string>* columns = nullptr;
    // Why the list reader could not take the record (a line past the record
    // limit, a quote that never closes): the item is refused with this reason
    // and not converted. Empty for a record read whole.
    std::string_view fault;
    // What the reader noticed in a record it took (values past the list's
    // columns, say), shown with the item's result. Empty for none.
    std::string_view warning;
};

class LineReader;

class TagReader {
public:
    // beforeWait runs whenever the next read of input would have to wait.
    TagReader(const TagListOptions& options, std::function<void()> beforeWait);
    ~TagReader();
    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    // The next item; false at the end of every source. Throws UsageError for
    // a file that cannot be read or a column the header does not have.
    bool Next(TagItem& item);
    // Names of the other columns of a CSV list (its header, else column2 …);
    // known once the first item has been read.
    const std::vector<std::string>& PassThroughNamesGet() const { return passThroughNames_; }

private:
    bool SourceOpen();
    bool PlainItemRead(TagItem& item);
    bool CsvItemRead(TagItem& item);
    bool RecordRead(std::string& record);

    const TagListOptions& options_;
    std::function<void()> beforeWait_;
    size_t argumentIndex_ = 0;
    size_t fileIndex_ = 0;
    std::unique_ptr<LineReader> reader_;  // the source being read, if any
    std::string sourceName_;
    int64_t lineNumber_ = 0;
    std::string designation_;
    // CSV lists
    size_t columnIndex_ = 0;  // from 0
    bool columnKnown_ = false;
    std::string record_;  // the record being read, its room kept from item to item
    std::vector<std::string> fields_;
    std::vector<std::string> passThrough_;
    std::vector<std::string> passThroughNames_;
};

// The fields of one CSV record (RFC 4180: quoted fields may hold commas,
// doubled quotes and line breaks).
void CsvRecordSplit(std::string_view record, std::vector<std::string>& fields);
