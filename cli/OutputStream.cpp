// Buffered writes to a descriptor with the error kept.
#include "OutputStream.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "Platform.h"

namespace {

// Hands std::cout's output to the tool's stream, so that documents and
// per-item results share one buffer and one error check. iostreams swallow
// what a stream buffer throws, so a failed write is only kept here: the
// document is small and finished, and the check after the command reports
// the failure.
class StreamBuffer : public std::streambuf {
public:
    explicit StreamBuffer(OutputStream& stream) : stream_(stream) {}

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        try {
            stream_.Put(static_cast<char>(c));
        } catch (const OutputError&) {
            // kept by the stream
        }
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        try {
            stream_.Write({text, static_cast<size_t>(size)});
        } catch (const OutputError&) {
            // kept by the stream
        }
        return size;
    }

private:
    OutputStream& stream_;
};

}  // namespace

OutputStream::OutputStream(int descriptor) : descriptor_(descriptor), crlf_(LinesEndInCrlf) {}

OutputStream::~OutputStream() {
    if (owned_) DescriptorClose(descriptor_);
}

void OutputStream::FileOpen(const std::string& path) {
    BufferWrite();
    const int descriptor = FileWriteOpen(path);
    if (descriptor < 0) {
        const int error = errno;
        throw OutputError(error, "cannot open '" + path + "' for writing: " + std::strerror(error));
    }
    if (owned_) DescriptorClose(descriptor_);
    descriptor_ = descriptor;
    owned_ = true;
    name_ = "'" + path + "'";
}

void OutputStream::Close() {
    Flush();
    if (!owned_) return;
    owned_ = false;
    // A file system that writes late reports its failure here.
    if (DescriptorClose(descriptor_) != 0 && errno != EINTR) error_ = errno;
    Check();
}

void OutputStream::Flush() {
    BufferWrite();
    Check();
}

void OutputStream::Check() const {
    if (error_ != 0) {
        throw OutputError(error_, "cannot write " + name_ + ": " + std::strerror(error_));
    }
}

void OutputStream::BufferWrite() {
    const size_t size = used_;
    used_ = 0;
    BytesWrite(buffer_, size);
}

void OutputStream::BytesWrite(const char* bytes, size_t size) {
    if (!crlf_) {
        DescriptorBytesWrite(bytes, size);
        return;
    }
    // A line feed gets its carriage return unless it has one already (a
    // CRLF line of the input passed through, the last byte of the previous
    // write included), so that a translated text translates to itself.
    crlfText_.clear();
    for (const char* end = bytes + size; bytes != end; ++bytes) {
        if (*bytes == '"' && csv_) quoted_ = !quoted_;
        if (*bytes == '\n' && !afterReturn_ && !quoted_) crlfText_ += '\r';
        crlfText_ += *bytes;
        afterReturn_ = *bytes == '\r';
    }
    DescriptorBytesWrite(crlfText_.data(), crlfText_.size());
}

void OutputStream::DescriptorBytesWrite(const char* bytes, size_t size) {
    Check();
    while (size > 0) {
        const long long written = DescriptorWrite(descriptor_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            Check();
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

OutputStream& StandardOutputGet() {
    static OutputStream stream(StandardOutputDescriptor);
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
