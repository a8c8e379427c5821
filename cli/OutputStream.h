// Standard output through a buffer the tool controls: a failed write is seen
// and reported instead of lost, and the buffer is pushed out exactly when the
// tool is about to wait for more input, so a slow pipe shows each result at
// once while a file read in full is still written in large blocks.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A write to standard output failed; error is the errno of the write.
class OutputError : public std::runtime_error {
public:
    OutputError(int error, const std::string& message)
        : std::runtime_error(message), error_(error) {}
    int ErrorGet() const { return error_; }

private:
    int error_;
};

class OutputStream {
public:
    explicit OutputStream(int descriptor) : descriptor_(descriptor) {}
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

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

private:
    static constexpr size_t Capacity = 64 * 1024;
    void BufferWrite();
    void BytesWrite(const char* bytes, size_t size);

    int descriptor_;
    int error_ = 0;  // errno of the first failed write; later output is dropped
    size_t used_ = 0;
    char buffer_[Capacity];
};

// The tool's standard output; std::cout writes through it as well.
OutputStream& StandardOutputGet();
