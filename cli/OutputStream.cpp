// Buffered writes to a descriptor with the error kept.
#include "OutputStream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace {

// Hands std::cout's output to the tool's stream, so that documents and
// per-item results share one buffer and one error check.
class StreamBuffer : public std::streambuf {
public:
    explicit StreamBuffer(OutputStream& stream) : stream_(stream) {}

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) stream_.Put(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        stream_.Write({text, static_cast<size_t>(size)});
        return size;
    }

private:
    OutputStream& stream_;
};

}  // namespace

void OutputStream::Flush() {
    BufferWrite();
    Check();
}

void OutputStream::Check() const {
    if (error_ != 0) {
        throw OutputError(error_,
                          std::string("cannot write standard output: ") + std::strerror(error_));
    }
}

void OutputStream::BufferWrite() {
    BytesWrite(buffer_, used_);
    used_ = 0;
}

void OutputStream::BytesWrite(const char* bytes, size_t size) {
    while (size > 0 && error_ == 0) {
        const ssize_t written = ::write(descriptor_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

OutputStream& StandardOutputGet() {
    static OutputStream stream(STDOUT_FILENO);
    static StreamBuffer buffer(stream);
    // Made after the buffer, so destroyed before it: std::cout gets its own
    // buffer back before the flush at exit, which would otherwise reach a
    // buffer that is gone.
    static const struct Attachment {
        std::streambuf* previous;
        explicit Attachment(std::streambuf* own) : previous(std::cout.rdbuf(own)) {}
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;
        ~Attachment() { std::cout.rdbuf(previous); }
    } attachment(&buffer);
    return stream;
}
