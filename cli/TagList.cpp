// Tag list reading: lines from descriptors with a buffer of our own, so that
// the tool knows when a read would wait and can push its output out first.
#include "TagList.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "ByteScan.h"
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

}  // namespace

// One source read line by line. A line longer than the limit is cut there
// (the rest is skipped), so one endless line cannot take all memory.
class LineReader {
public:
    LineReader(int descriptor, bool owned, std::function<void()>& beforeWait)
        : descriptor_(descriptor), owned_(owned), beforeWait_(beforeWait) {}
    ~LineReader() {
        if (owned_) ::close(descriptor_);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, without its line break: in place in the buffer when the
    // buffer holds all of it, else gathered in a text of its own. Valid until
    // the next call.
    bool LineGet(std::string_view& line) {
        if (begin_ == end_ && !Fill()) return false;
        const char* start = buffer_ + begin_;
        const char* newline = ByteFind(start, buffer_ + end_, '\n');
        if (newline) {
            line = {start, static_cast<size_t>(newline - start)};
            begin_ += line.size() + 1;
            return true;
        }
        spill_.assign(start, end_ - begin_);
        begin_ = end_;
        while (Fill()) {
            start = buffer_ + begin_;
            newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
            const size_t take = newline ? static_cast<size_t>(newline - start) : end_ - begin_;
            if (spill_.size() < LineLimit) {
                spill_.append(start, std::min(take, LineLimit - spill_.size()));
            }
            begin_ += take;
            if (newline) {
                ++begin_;
                break;
            }
        }
        line = spill_;
        return true;
    }

private:
    static constexpr size_t Capacity = 64 * 1024;
    static constexpr size_t LineLimit = 64 * 1024;

    bool Fill() {
        if (ended_) return false;
        pollfd ready{descriptor_, POLLIN, 0};
        if (::poll(&ready, 1, 0) == 0 && beforeWait_) beforeWait_();
        for (;;) {
            const ssize_t got = ::read(descriptor_, buffer_, Capacity);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                throw UsageError(std::string("cannot read input: ") + std::strerror(errno));
            }
            begin_ = 0;
            end_ = static_cast<size_t>(got);
            ended_ = got == 0;
            return got > 0;
        }
    }

    int descriptor_;
    bool owned_;
    std::function<void()>& beforeWait_;
    bool ended_ = false;
    std::string spill_;  // a line that goes on past the buffer
    size_t begin_ = 0;
    size_t end_ = 0;
    char buffer_[Capacity];
};

namespace {

constexpr bool BlankIs(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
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

bool ColumnNumberRead(const std::string& text, size_t& index) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    index = std::stoul(text);
    if (index == 0) throw UsageError("--column: columns are numbered from 1");
    --index;
    return true;
}

}  // namespace

// The strings of the previous record are emptied and filled again, so that
// records of one shape split with no allocation once their fields have grown.
void CsvRecordSplit(std::string_view record, std::vector<std::string>& fields) {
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
        } else if (c == ',') {
            field = &fieldNext();
        } else if (c != '\r' || i + 1 != record.size()) {
            *field += c;
        }
    }
    fields.resize(count);
}

TagReader::TagReader(const TagListOptions& options, std::function<void()> beforeWait)
    : options_(options), beforeWait_(std::move(beforeWait)) {
    if (!options.column.empty()) columnKnown_ = ColumnNumberRead(options.column, columnIndex_);
}

TagReader::~TagReader() = default;

bool TagReader::SourceOpen() {
    reader_.reset();
    lineNumber_ = 0;
    if (fileIndex_ >= options_.files.size()) return false;
    sourceName_ = options_.files[fileIndex_++];
    if (sourceName_ == "-") {
        reader_ = std::make_unique<LineReader>(STDIN_FILENO, false, beforeWait_);
        return true;
    }
    const int descriptor = ::open(sourceName_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw UsageError("--file: cannot read '" + sourceName_ + "': " + std::strerror(errno));
    }
    reader_ = std::make_unique<LineReader>(descriptor, true, beforeWait_);
    return true;
}

bool TagReader::Next(TagItem& item) {
    for (;;) {
        if (reader_) {
            if (options_.column.empty() ? PlainItemRead(item) : CsvItemRead(item)) return true;
            reader_.reset();
        }
        // Arguments first, in order; "-" among them reads standard input there.
        if (argumentIndex_ < options_.arguments.size()) {
            const std::string& argument = options_.arguments[argumentIndex_++];
            if (argument == "-") {
                sourceName_.assign(1, '-');
                lineNumber_ = 0;
                reader_ = std::make_unique<LineReader>(STDIN_FILENO, false, beforeWait_);
                continue;
            }
            item = TagItem{argument, 0, {}, nullptr, {}, {}};
            return true;
        }
        if (options_.arguments.empty() && options_.files.empty() && sourceName_.empty()) {
            sourceName_.assign(1, '-');
            reader_ = std::make_unique<LineReader>(STDIN_FILENO, false, beforeWait_);
            continue;
        }
        if (!SourceOpen()) return false;
    }
}

bool TagReader::PlainItemRead(TagItem& item) {
    std::string_view text;
    while (reader_->LineGet(text)) {
        ++lineNumber_;
        const char* comment = ByteFind(text.data(), text.data() + text.size(), '#');
        if (comment) text = text.substr(0, static_cast<size_t>(comment - text.data()));
        text = Trimmed(text);
        if (text.empty()) continue;
        item = TagItem{text, lineNumber_, sourceName_, nullptr, {}, {}};
        return true;
    }
    return false;
}

// A quoted field may span lines; a record is kept to the length of a line, so
// a quote that never closes swallows the rest of the list (as it would in any
// reader of the format) but cannot take all memory. The quote state is
// followed line by line, over what was cut too.
bool TagReader::RecordRead(std::string& record) {
    constexpr size_t RecordLimit = 64 * 1024;
    std::string_view line;
    if (!reader_->LineGet(line)) return false;
    ++lineNumber_;
    record.assign(line.substr(0, RecordLimit));
    bool open = QuoteOpen(line);
    while (open && reader_->LineGet(line)) {
        ++lineNumber_;
        if (record.size() < RecordLimit) {
            record += '\n';
            record.append(line.substr(0, RecordLimit - record.size()));
        }
        open = QuoteOpen(line) != open;
    }
    return true;
}

bool TagReader::CsvItemRead(TagItem& item) {
    std::string& record = record_;
    if (lineNumber_ == 0 && (!columnKnown_ || options_.header)) {
        // The header row names the columns, and the designation column by name.
        if (!RecordRead(record)) return false;
        CsvRecordSplit(record, fields_);
        if (!columnKnown_) {
            size_t index = 0;
            while (index < fields_.size() && Trimmed(fields_[index]) != options_.column) ++index;
            if (index == fields_.size()) {
                throw UsageError("--column: no column '" + options_.column +
                                 "' in the header of '" + sourceName_ + "'");
            }
            columnIndex_ = index;
            columnKnown_ = true;
        }
        if (passThroughNames_.empty()) {
            for (size_t i = 0; i < fields_.size(); ++i) {
                if (i != columnIndex_) passThroughNames_.emplace_back(Trimmed(fields_[i]));
            }
        }
    }
    for (int64_t firstLine = lineNumber_ + 1; RecordRead(record); firstLine = lineNumber_ + 1) {
        const std::string_view text = Trimmed(record);
        if (text.empty() || text.front() == '#') continue;
        CsvRecordSplit(record, fields_);
        if (passThroughNames_.empty()) {
            for (size_t i = 0; i < fields_.size(); ++i) {
                if (i != columnIndex_)
                    passThroughNames_.push_back("column" + std::to_string(i + 1));
            }
        }
        // Assigned in place, so that the strings keep their room from item to item.
        size_t taken = 0;
        for (size_t i = 0; i < fields_.size() || taken < passThroughNames_.size(); ++i) {
            if (i == columnIndex_) continue;
            if (taken == passThroughNames_.size()) break;
            if (taken == passThrough_.size()) passThrough_.emplace_back();
            passThrough_[taken++].assign(i < fields_.size() ? std::string_view(fields_[i])
                                                            : std::string_view());
        }
        passThrough_.resize(taken);
        designation_ = columnIndex_ < fields_.size() ? Trimmed(fields_[columnIndex_]) : "";
        item = TagItem{designation_, firstLine, sourceName_, &passThrough_, {}, {}};
        return true;
    }
    return false;
}
