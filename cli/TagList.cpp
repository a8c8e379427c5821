// Tag list reading: lines from descriptors with a buffer of our own, so that
// the tool knows when a read would wait and can push its output out first.
#include "TagList.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "ByteScan.h"
#include "Conventions.h"
#include "Platform.h"
#include "ProfileLoad.h"
#include "Session.h"

namespace {

// The first byte c in [begin, end), or null. A tag-list line is a few bytes,
// so the bytes are looked at eight a step in place rather than through a
// call: a word's lowest flagged byte is the first c in it (only flags above
// the lowest may be false).
const char* ByteFind(const char* begin, const char* end, char c) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - begin >= 8; begin += 8) {
            uint64_t word = 0;
            std::memcpy(&word, begin, 8);
            if (const uint64_t found = ByteIn(word, static_cast<unsigned char>(c))) {
                return begin + __builtin_ctzll(found) / 8;
            }
        }
    }
    for (; begin != end; ++begin) {
        if (*begin == c) return begin;
    }
    return nullptr;
}

// The first byte c or d in [begin, end), or null: the two looked for in one
// pass. The lowest flag of either test is exact, so the lowest of the two
// together is too.
const char* ByteFindEither(const char* begin, const char* end, char c, char d) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - begin >= 8; begin += 8) {
            uint64_t word = 0;
            std::memcpy(&word, begin, 8);
            if (const uint64_t found = ByteIn(word, static_cast<unsigned char>(c)) |
                                       ByteIn(word, static_cast<unsigned char>(d))) {
                return begin + __builtin_ctzll(found) / 8;
            }
        }
    }
    for (; begin != end; ++begin) {
        if (*begin == c || *begin == d) return begin;
    }
    return nullptr;
}

// A text of a list (a name, a path) as a message shows it: control bytes
// escaped as the table shows them, and a long one shortened, so that a message
// can neither drive the terminal nor run to a record's length.
std::string MessageText(std::string_view text) {
    constexpr size_t Shown = 60;
    std::string shown = ControlBytesEscaped(text.substr(0, Shown));
    if (text.size() > Shown) shown += "...";
    return shown;
}

// Where a read failure is reported: the file's path, or standard input.
std::string SourceText(const std::string& name) {
    return name == "-" ? std::string("standard input") : "'" + MessageText(name) + "'";
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// One source read line by line. A line longer than the record limit is given
// cut there, with its whole length (the rest is skipped), so that one endless
// line cannot take all memory and is still seen for what it is. A UTF-8
// byte-order mark at the start of the source is dropped.
class LineReader {
public:
    LineReader(int descriptor, bool owned, const std::string& name,
               std::function<void()>& beforeWait)
        : descriptor_(descriptor), owned_(owned), name_(name), beforeWait_(beforeWait) {}
    ~LineReader() {
        if (owned_) DescriptorClose(descriptor_);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, without its line break: in place in the buffer when the
    // buffer holds all of it, else gathered in a text of its own. Valid until
    // the next call. length is the line's whole length: more than line's size
    // only for a line past the limit (a line the buffer holds is shorter than
    // the limit).
    bool LineGet(std::string_view& line, size_t& length) {
        const char* comment = nullptr;
        return LineGet(line, length, comment);
    }
    // The same, with the line's first '#' found in the same pass when the
    // line lies in the buffer (null for none); a line gathered past the
    // buffer is looked at by the caller.
    bool LineGet(std::string_view& line, size_t& length, const char*& comment) {
        if (begin_ == end_ && !Fill()) return false;
        const char* start = buffer_ + begin_;
        const char* const bufferEnd = buffer_ + end_;
        const char* newline = ByteFindEither(start, bufferEnd, '\n', '#');
        comment = nullptr;
        if (newline && *newline == '#') {
            comment = newline;
            newline = ByteFind(newline, bufferEnd, '\n');
        }
        if (newline) {
            line = {start, static_cast<size_t>(newline - start)};
            length = line.size();
            begin_ += line.size() + 1;
            return true;
        }
        comment = nullptr;
        spill_.assign(start, end_ - begin_);
        length = spill_.size();
        begin_ = end_;
        while (Fill()) {
            start = buffer_ + begin_;
            newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
            const size_t take = newline ? static_cast<size_t>(newline - start) : end_ - begin_;
            if (spill_.size() < TagRecordLimit) {
                spill_.append(start, std::min(take, TagRecordLimit - spill_.size()));
            }
            length += take;
            begin_ += take;
            if (newline) {
                ++begin_;
                break;
            }
        }
        line = spill_;
        return true;
    }

    // Where a line gathered past the buffer lies.
    const char* SpillGet() const { return spill_.data(); }

private:
    static constexpr size_t Capacity = 64 * 1024;
    static_assert(Capacity <= TagRecordLimit, "a line within the buffer is within the limit");

    // Reads until there is something to give or the source ends.
    bool Fill() {
        while (!ended_) {
            if (beforeWait_ && InputWaits(descriptor_)) beforeWait_();
            begin_ = end_ = 0;
            for (;;) {
                const long long got = DescriptorRead(descriptor_, buffer_ + end_, Capacity - end_);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    const std::string reason = std::strerror(errno);
                    if (beforeWait_) beforeWait_();
                    throw UsageError((name_ == "-" ? "" : "--file: ") +
                                     std::string("cannot read ") + SourceText(name_) + ": " +
                                     reason);
                }
                end_ += static_cast<size_t>(got);
                ended_ = got == 0;
                // A mark that comes in pieces (a slow pipe) is waited for whole.
                if (started_ || ended_ || end_ >= ByteOrderMark.size() ||
                    !ByteOrderMark.starts_with(std::string_view(buffer_, end_))) {
                    break;
                }
            }
            if (!started_) {
                started_ = true;
                if (std::string_view(buffer_, end_).starts_with(ByteOrderMark)) {
                    begin_ = ByteOrderMark.size();
                }
            }
            if (begin_ != end_) return true;
        }
        return false;
    }

    int descriptor_;
    bool owned_;
    std::string name_;
    std::function<void()>& beforeWait_;
    bool started_ = false;
    bool ended_ = false;
    std::string spill_;  // a line that goes on past the buffer
    size_t begin_ = 0;
    size_t end_ = 0;
    char buffer_[Capacity];
};

namespace {

// Every blank lies at or below the space: one compare passes any other byte.
constexpr bool BlankIs(char c) {
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\r');
}

[[gnu::always_inline]] inline std::string_view Trimmed(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && BlankIs(text[first])) ++first;
    while (last > first && BlankIs(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool QuoteOpen(std::string_view record) {
    bool open = false;
    for (char c : record) {
        if (c == '"') open = !open;
    }
    return open;
}

// A row of nothing but delimiters and blanks, as a spreadsheet writes an
// empty row; delimiters: those it may hold.
bool BlankRowIs(std::string_view record, std::string_view delimiters) {
    for (char c : record) {
        if (!BlankIs(c) && delimiters.find(c) == delimiters.npos) return false;
    }
    return true;
}

// A comment row: # first, as in a plain list.
bool CommentRowIs(std::string_view record) {
    const std::string_view text = Trimmed(record);
    return !text.empty() && text.front() == '#';
}

// Header names are matched as people read them: blanks around them and the
// case of ASCII letters do not count.
std::string NameKey(std::string_view name) {
    std::string key(Trimmed(name));
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

bool ColumnNumberRead(const std::string& text, size_t& index) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    index = std::stoul(text);
    if (index == 0) throw UsageError("--column: columns are numbered from 1");
    --index;
    return true;
}

char DelimiterRead(const std::string& text) {
    const std::string key = NameKey(text);
    if (key == "comma" || text == ",") return ',';
    if (key == "semicolon" || text == ";") return ';';
    if (key == "tab" || text == "\t") return '\t';
    throw UsageError("--delimiter: '" + MessageText(text) +
                     "' is not one of comma, semicolon or tab");
}

// The delimiter of a list found from its first record: the one of comma,
// semicolon and tab that occurs most often outside quotes; comma on a tie
// with it and when there is none.
char DelimiterFind(std::string_view record) {
    constexpr char Candidates[] = {',', ';', '\t'};
    size_t counts[3] = {};
    bool quoted = false;
    for (char c : record) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            for (size_t i = 0; i < 3; ++i) counts[i] += c == Candidates[i];
        }
    }
    size_t best = 0;
    for (size_t i = 1; i < 3; ++i) {
        if (counts[i] > counts[best]) best = i;
    }
    return Candidates[best];
}

// The beginning of a record that is refused, shown as its designation: a
// bounded prefix, not cut inside a UTF-8 character.
std::string_view BeginningOf(std::string_view line) {
    constexpr size_t Shown = 40;
    line = Trimmed(line);
    if (line.size() > Shown) {
        size_t end = Shown;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
        line = Trimmed(line.substr(0, end));
    }
    return line;
}

std::string NamesText(const std::vector<std::string>& names) {
    constexpr size_t Shown = 12;
    std::string text;
    for (size_t i = 0; i < names.size() && i < Shown; ++i) {
        text += (i == 0 ? "'" : ", '") + MessageText(names[i]) + "'";
    }
    if (names.size() > Shown) text += fmt::format(" and {} more", names.size() - Shown);
    return text;
}

}  // namespace

// The strings of the previous record are emptied and filled again, so that
// records of one shape split with no allocation once their fields have grown.
void CsvRecordSplit(std::string_view record, std::vector<std::string>& fields, char delimiter) {
    size_t count = 0;
    const auto fieldNext = [&fields, &count]() -> std::string& {
        if (count == fields.size()) {
            fields.emplace_back();
        } else {
            fields[count].clear();
        }
        return fields[count++];
    };
    std::string* field = &fieldNext();
    bool quoted = false;
    for (size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (quoted) {
            if (c != '"') {
                *field += c;
            } else if (i + 1 < record.size() && record[i + 1] == '"') {
                *field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == delimiter) {
            field = &fieldNext();
        } else if (c != '\r' || i + 1 != record.size()) {
            *field += c;
        }
    }
    fields.resize(count);
}

TagReader::TagReader(const TagListOptions& options, std::function<void()> beforeWait)
    : options_(options), beforeWait_(std::move(beforeWait)) {
    if (options.columnGiven && Trimmed(options.column).empty()) {
        throw UsageError(
            "--column: an empty name names no column; give a header name or a column number "
            "from 1");
    }
    csv_ = !options.column.empty();
    if (!csv_ && options.header) {
        throw UsageError("--header: only a CSV list has a header; give its --column too");
    }
    if (!csv_ && !options.delimiter.empty()) {
        throw UsageError("--delimiter: only a CSV list has delimiters; give its --column too");
    }
    if (!csv_) return;
    if (!options.delimiter.empty()) delimiterGiven_ = DelimiterRead(options.delimiter);
    columnNumbered_ = ColumnNumberRead(options.column, columnNumber_);
    columnName_ = NameKey(options.column);
    headed_ = !columnNumbered_ || options.header;
}

TagReader::~TagReader() = default;

void TagReader::Fail(const std::string& message) {
    if (beforeWait_) beforeWait_();
    throw UsageError(message);
}

void TagReader::SourceBegin(const std::string& name) {
    if (sourcesBegun_++ == 0 && ahead_) {
        // The first list, its head already read.
        reader_ = std::move(ahead_);
        return;
    }
    sourceName_ = name;
    lineNumber_ = 0;
    if (name == "-") {
        reader_ =
            std::make_unique<LineReader>(StandardInputDescriptor, false, sourceName_, beforeWait_);
    } else {
        const int descriptor = FileReadOpen(name);
        if (descriptor < 0) {
            Fail("--file: cannot read " + SourceText(name) + ": " + std::strerror(errno));
        }
        reader_ = std::make_unique<LineReader>(descriptor, true, sourceName_, beforeWait_);
    }
    if (csv_) CsvSourceBegin();
}

// The pass-through columns are fixed by the first list before any item goes
// out, since the writer lays out its lines by them from the first. When
// designations from the command line come before the first list, its header
// (or first record) is read ahead of them.
void TagReader::FirstListRead() {
    const auto& arguments = options_.arguments;
    if (arguments.empty() || arguments.front() == "-") return;
    const auto dash = std::find(arguments.begin(), arguments.end(), "-");
    if (dash == arguments.end() && options_.files.empty()) return;
    SourceBegin(dash != arguments.end() ? std::string("-") : options_.files.front());
    sourcesBegun_ = 0;
    ahead_ = std::move(reader_);
}

bool TagReader::Next(TagItem& item) {
    if (!started_) {
        started_ = true;
        if (csv_) FirstListRead();
    }
    for (;;) {
        if (reader_) {
            if (csv_ ? CsvItemRead(item) : PlainItemRead(item)) return true;
            reader_.reset();
        }
        // Arguments first, in order; "-" among them reads standard input there.
        if (argumentIndex_ < options_.arguments.size()) {
            const std::string& argument = options_.arguments[argumentIndex_++];
            if (argument == "-") {
                SourceBegin(argument);
                continue;
            }
            namesFixed_ = true;
            item = TagItem{argument, 0, {}, nullptr, {}, {}};
            return true;
        }
        if (fileIndex_ < options_.files.size()) {
            SourceBegin(options_.files[fileIndex_++]);
            continue;
        }
        if (options_.arguments.empty() && options_.files.empty() && !standardInputRead_) {
            standardInputRead_ = true;
            SourceBegin("-");
            continue;
        }
        return false;
    }
}

bool TagReader::PlainItemRead(TagItem& item) {
    std::string_view text;
    size_t length = 0;
    const char* comment = nullptr;
    while (reader_->LineGet(text, length, comment)) {
        ++lineNumber_;
        // A line gathered past the buffer was not looked at for a comment.
        if (comment == nullptr && text.data() == reader_->SpillGet()) {
            comment = ByteFind(text.data(), text.data() + text.size(), '#');
        }
        if (comment) {
            // The designation ends within what was kept; the rest is comment.
            text = text.substr(0, static_cast<size_t>(comment - text.data()));
        } else if (length > TagRecordLimit) {
            return LongLineItemMake(item, text, length);
        }
        text = Trimmed(text);
        if (text.empty()) continue;
        item = TagItem{text, lineNumber_, sourceName_, nullptr, {}, {}};
        return true;
    }
    return false;
}

bool TagReader::LongLineItemMake(TagItem& item, std::string_view line, size_t length) {
    fault_ = fmt::format("the line is {} bytes long, past the limit of {} bytes a line", length,
                         TagRecordLimit);
    designation_.assign(BeginningOf(line));
    item = TagItem{designation_, lineNumber_, sourceName_, nullptr, fault_, {}};
    return true;
}

bool TagReader::CsvLineGet(std::string_view& line, size_t& length) {
    if (replayAt_ < replay_.size()) {
        const size_t end = replay_.find('\n', replayAt_);
        line = std::string_view(replay_).substr(replayAt_, end - replayAt_);
        replayAt_ = end + 1;
        length = replayAt_ == replay_.size() && replayCut_ != 0 ? replayCut_ : line.size();
        return true;
    }
    return reader_->LineGet(line, length);
}

// A quoted field may span lines, up to the record limit in all. A quote that
// does not close within it, or before the list ends, makes the record's first
// line a refused record, and the lines read after it are read again as
// records of their own, so that one stray quote cannot swallow the list. A
// line past the limit is a refused record by itself. Records after either are
// read as if it were not there.
bool TagReader::RecordRead() {
    std::string_view line;
    size_t length = 0;
    recordFault_ = RecordFault::None;
    if (!CsvLineGet(line, length)) return false;
    recordLine_ = ++lineNumber_;
    record_.assign(line);
    if (length > TagRecordLimit) {
        recordFault_ = RecordFault::LineLong;
        recordLength_ = length;
        return true;
    }
    // A comment row is one line, whatever quotes it holds.
    if (!QuoteOpen(line) || CommentRowIs(line)) return true;
    const size_t firstSize = record_.size();
    bool held = false;
    size_t heldLength = 0;
    for (bool open = true; open;) {
        if (!CsvLineGet(line, length)) {
            recordFault_ = RecordFault::QuoteAtEnd;
            break;
        }
        ++lineNumber_;
        if (length > TagRecordLimit - record_.size() - 1 || record_.size() == TagRecordLimit) {
            recordFault_ = RecordFault::QuoteAtLimit;
            held_.assign(line);
            held = true;
            heldLength = length;
            break;
        }
        record_ += '\n';
        record_.append(line);
        open = QuoteOpen(line) != open;
    }
    if (recordFault_ == RecordFault::None) return true;
    // The lines after the first go back, before what was still to be replayed.
    std::string replay;
    size_t cut = 0;
    if (record_.size() > firstSize) {
        replay.assign(record_, firstSize + 1);
        replay += '\n';
    }
    if (held) {
        replay += held_;
        replay += '\n';
        cut = heldLength > held_.size() ? heldLength : 0;
    }
    if (replayAt_ < replay_.size()) {
        replay.append(replay_, replayAt_);
        cut = replayCut_;
    }
    replay_ = std::move(replay);
    replayAt_ = 0;
    replayCut_ = cut;
    lineNumber_ = recordLine_;
    record_.resize(firstSize);
    return true;
}

// The head of a CSV list: its delimiter, and its header or first record, which
// give the designation's column and the columns passed through.
void TagReader::CsvSourceBegin() {
    recordHeld_ = false;
    listWarning_.clear();
    const std::string_view delimiters =
        delimiterGiven_ ? std::string_view(&delimiterGiven_, 1) : std::string_view(",;\t");
    bool found = false;
    while (RecordRead()) {
        if (recordFault_ == RecordFault::None &&
            (BlankRowIs(record_, delimiters) || (!headed_ && CommentRowIs(record_)))) {
            continue;
        }
        found = true;
        break;
    }
    if (!found) {
        // An empty list: it has no columns to speak of.
        columnIndex_ = columnNumber_;
        passThroughFields_.assign(passThroughNames_.size(), std::string::npos);
        listFields_ = 0;
        return;
    }
    const std::string where = headed_ ? "the header of " + SourceText(sourceName_)
                                      : "the first record of " + SourceText(sourceName_);
    if (headed_ && recordFault_ == RecordFault::LineLong) {
        Fail(fmt::format("--column: {} is {} bytes long, past the limit of {} bytes a line", where,
                         recordLength_, TagRecordLimit));
    }
    if (headed_ && recordFault_ != RecordFault::None) {
        Fail("--column: a quote in " + where + " never closes");
    }
    delimiter_ = delimiterGiven_ ? delimiterGiven_ : DelimiterFind(record_);
    CsvRecordSplit(record_, fields_, delimiter_);
    if (columnNumbered_) {
        if (columnNumber_ >= fields_.size() && recordFault_ == RecordFault::None) {
            Fail(fmt::format("--column: column {} is past the last column of {} ({} {})",
                             columnNumber_ + 1, where, fields_.size(),
                             fields_.size() == 1 ? "column" : "columns"));
        }
        columnIndex_ = columnNumber_;
    } else {
        ColumnFind();
    }
    listFields_ = fields_.size();
    ColumnsMatch();
    recordHeld_ = !headed_;
}

void TagReader::ColumnFind() {
    size_t index = 0;
    while (index < fields_.size() && NameKey(fields_[index]) != columnName_) ++index;
    if (index < fields_.size()) {
        columnIndex_ = index;
        return;
    }
    std::vector<std::string> names, keys;
    for (const auto& field : fields_) {
        names.emplace_back(Trimmed(field));
        keys.push_back(NameKey(field));
    }
    std::string message = "--column: no column '" + MessageText(options_.column) +
                          "' in the header of " + SourceText(sourceName_) +
                          "; its columns: " + NamesText(names);
    if (const auto nearest = NearestGet(columnName_, keys)) {
        const size_t at =
            static_cast<size_t>(std::find(keys.begin(), keys.end(), *nearest) - keys.begin());
        message += "; did you mean '" + MessageText(names[at]) + "'?";
    }
    Fail(message);
}

// The first list names the columns passed through: its header, else column2 …
// by position. A later list's header is matched to them by name (a column it
// lacks stays empty, one it adds is not passed through, and its items say
// so); a list without a header takes them by position.
void TagReader::ColumnsMatch() {
    if (!namesFixed_) {
        namesFixed_ = true;
        passThroughNames_.clear();
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (i == columnIndex_) continue;
            if (headed_) {
                passThroughNames_.emplace_back(Trimmed(fields_[i]));
            } else {
                passThroughNames_.push_back("column" + std::to_string(i + 1));
            }
        }
    }
    passThroughFields_.clear();
    if (!headed_) {
        // The first list's columns, whatever this one's first record holds.
        for (size_t i = 0; passThroughFields_.size() < passThroughNames_.size(); ++i) {
            if (i != columnIndex_) passThroughFields_.push_back(i);
        }
        listFields_ =
            std::max(passThroughFields_.empty() ? 0 : passThroughFields_.back(), columnIndex_) + 1;
        return;
    }
    // A header always holds the designation's column (else it was refused).
    std::vector<bool> taken(fields_.size(), false);
    taken[columnIndex_] = true;
    std::vector<std::string> lacked;
    for (const auto& name : passThroughNames_) {
        const std::string key = NameKey(name);
        size_t at = 0;
        while (at < fields_.size() && (taken[at] || NameKey(fields_[at]) != key)) ++at;
        if (at < fields_.size()) {
            taken[at] = true;
            passThroughFields_.push_back(at);
        } else {
            passThroughFields_.push_back(std::string::npos);
            lacked.push_back(name);
        }
    }
    std::vector<std::string> added;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!taken[i]) added.emplace_back(Trimmed(fields_[i]));
    }
    if (!lacked.empty()) {
        listWarning_ = fmt::format("this list lacks {} {} of the first list (left empty)",
                                   lacked.size() == 1 ? "column" : "columns", NamesText(lacked));
    }
    if (!added.empty()) {
        listWarning_ += listWarning_.empty() ? "" : "; ";
        listWarning_ +=
            fmt::format("this list's {} {} {} not in the first list (not passed through)",
                        added.size() == 1 ? "column" : "columns", NamesText(added),
                        added.size() == 1 ? "is" : "are");
    }
}

void TagReader::CsvFaultItemMake(TagItem& item) {
    switch (recordFault_) {
        case RecordFault::LineLong:
            fault_ = fmt::format("the line is {} bytes long, past the limit of {} bytes a line",
                                 recordLength_, TagRecordLimit);
            break;
        case RecordFault::QuoteAtEnd:
            fault_ = "a quote opened on this line never closes; the list ends first";
            break;
        default:
            fault_ = fmt::format(
                "a quote opened on this line does not close within the {} bytes a record may "
                "hold",
                TagRecordLimit);
            break;
    }
    passThrough_.resize(passThroughNames_.size());
    for (auto& value : passThrough_) value.clear();
    designation_.assign(BeginningOf(record_));
    item = TagItem{designation_, recordLine_, sourceName_, &passThrough_, fault_, {}};
}

bool TagReader::CsvItemRead(TagItem& item) {
    const std::string_view delimiter(&delimiter_, 1);
    for (;;) {
        if (recordHeld_) {
            recordHeld_ = false;
        } else {
            if (!RecordRead()) return false;
            if (recordFault_ == RecordFault::None) {
                if (BlankRowIs(record_, delimiter) || CommentRowIs(record_)) continue;
                CsvRecordSplit(record_, fields_, delimiter_);
            } else if (CommentRowIs(record_)) {
                continue;  // a comment, however long
            }
        }
        namesFixed_ = true;
        if (recordFault_ != RecordFault::None) {
            CsvFaultItemMake(item);
            return true;
        }
        // Assigned in place, so that the strings keep their room from item to item.
        passThrough_.resize(passThroughNames_.size());
        for (size_t i = 0; i < passThrough_.size(); ++i) {
            const size_t at = passThroughFields_[i];
            passThrough_[i].assign(at < fields_.size() ? std::string_view(fields_[at])
                                                       : std::string_view());
        }
        size_t dropped = 0;
        for (size_t i = listFields_; i < fields_.size(); ++i) {
            dropped += i != columnIndex_ && !Trimmed(fields_[i]).empty();
        }
        std::string_view warning = listWarning_;
        if (dropped != 0) {
            warning_ = listWarning_;
            warning_ += listWarning_.empty() ? "" : "; ";
            warning_ += fmt::format("{} {} past the list's {} {} not passed through", dropped,
                                    dropped == 1 ? "value" : "values", listFields_,
                                    listFields_ == 1 ? "column" : "columns");
            warning = warning_;
        }
        designation_ = columnIndex_ < fields_.size() ? Trimmed(fields_[columnIndex_]) : "";
        item = TagItem{designation_, recordLine_, sourceName_, &passThrough_, {}, warning};
        return true;
    }
}
