// Standard output through a buffer the tool controls: a failed write is seen
// at once and stops the tool instead of being lost, and the buffer is pushed
// out exactly when the tool is about to wait for more input, so a slow pipe
// shows each result at once while a file read in full is still written in
// large blocks. With -o FILE the same buffer writes to that file.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A write to the output failed, or its file could not be opened; error is
// the errno of the call.
class OutputError : public std::runtime_error {
public:
    OutputError(int error, const std::string& message)
        : std::runtime_error(message), error_(error) {}
    int ErrorGet() const { return error_; }

private:
    int error_;
};

// Every call that hands bytes to the descriptor (a full buffer, Flush) throws
// OutputError when the write fails, and again at every later write: the
// loop that produces the output ends there rather than computing results
// nobody can receive.
class OutputStream {
public:
    explicit OutputStream(int descriptor);
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // From now on the output goes to the file at path, created or truncated.
    // Throws OutputError naming the path when it cannot be opened.
    void FileOpen(const std::string& path);
    // Writes what is buffered and closes the file of FileOpen; throws
    // OutputError when either fails. Standard output is left open.
    void Close();

    void Write(std::string_view text) {
        if (text.size() > Capacity - used_) {
            BufferWrite();
            if (text.size() > Capacity) {
                BytesWrite(text.data(), text.size());
                return;
            }
        }
        text.copy(buffer_ + used_, text.size());
        used_ += text.size();
    }
    void Put(char c) {
        if (used_ == Capacity) BufferWrite();
        buffer_[used_++] = c;
    }
    // Room for up to size bytes (at most LineLimit) written in place, then
    // Commit with the count written: a line built straight in the buffer.
    static constexpr size_t LineLimit = 16 * 1024;
    char* Reserve(size_t size) {
        if (size > Capacity - used_) BufferWrite();
        return buffer_ + used_;
    }
    void Commit(size_t size) { used_ += size; }
    // Bytes free after a Reserve: a writer may fill them all before Commit.
    size_t RoomGet() const { return Capacity - used_; }
    // Writes what is buffered; throws OutputError for this or any earlier
    // failed write.
    void Flush();
    // Throws OutputError when a write has failed.
    void Check() const;
    // Lines end in LF from here on, also where they would end in CRLF: for
    // text made for POSIX tools (a shell's completion script, a roff page) and
    // files that are the same bytes everywhere (the SVG picture).
    void LineEndsKeep() {
        BufferWrite();
        crlf_ = false;
    }
    // CSV from here on: a line break inside a quoted cell (passed through
    // from a list) is the cell's own and keeps its bytes; only the record
    // ends become CRLF.
    void CsvCellsKeep() {
        BufferWrite();
        csv_ = true;
    }

private:
    static constexpr size_t Capacity = 64 * 1024;
    void BufferWrite();
    void BytesWrite(const char* bytes, size_t size);
    void DescriptorBytesWrite(const char* bytes, size_t size);

    int descriptor_;
    bool owned_ = false;                    // descriptor_ was opened by FileOpen
    std::string name_ = "standard output";  // for messages
    int error_ = 0;  // errno of the first failed write; later output is dropped
    size_t used_ = 0;
    // Lines of text end as the system's do (LinesEndInCrlf): every LF (but
    // one in a quoted CSV cell) is written as CRLF when it reaches the
    // descriptor.
    bool crlf_;
    bool afterReturn_ = false;  // the last byte written was CR
    bool csv_ = false;          // CsvCellsKeep: quotes are followed
    bool quoted_ = false;       // inside a quoted CSV cell
    std::string crlfText_;      // the translated bytes of one write
    char buffer_[Capacity];
};

// The tool's standard output (or its -o file); std::cout writes through it as
// well.
OutputStream& StandardOutputGet();
