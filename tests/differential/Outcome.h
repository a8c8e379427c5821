// What one call answered on one side: a compact binary list of labelled
// fields (values, byte ranges, strings with their nullness), compared whole
// between the two sides and rendered only when they differ.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace differential {

class Outcome {
public:
    void Clear() { bytes_.clear(); }
    bool operator==(const Outcome& other) const { return bytes_ == other.bytes_; }
    bool Empty() const { return bytes_.empty(); }

    // label must be a string literal: its address is stored, not its text.
    Outcome& Value(const char* label, uint64_t value) {
        Head('V', label);
        Put(&value, sizeof value);
        return *this;
    }
    Outcome& Bytes(const char* label, const void* data, size_t size) {
        Head('B', label);
        const uint32_t length = static_cast<uint32_t>(size);
        Put(&length, sizeof length);
        Put(data, size);
        return *this;
    }
    // A C string or a null pointer, told apart.
    Outcome& Text(const char* label, const char* text) {
        if (text == nullptr) {
            Head('N', label);
            return *this;
        }
        return Text(label, text, std::strlen(text));
    }
    Outcome& Text(const char* label, const char* text, size_t size) {
        Head('T', label);
        const uint32_t length = static_cast<uint32_t>(size);
        Put(&length, sizeof length);
        Put(text, size);
        return *this;
    }
    Outcome& Null(const char* label) {
        Head('N', label);
        return *this;
    }

    // The first field's value if it is a value, else fallback.
    uint64_t FirstValue(uint64_t fallback) const {
        if (bytes_.empty() || bytes_[0] != 'V') return fallback;
        uint64_t value = 0;
        std::memcpy(&value, bytes_.data() + 1 + sizeof(const char*), sizeof value);
        return value;
    }

    // One "label=value" line per field.
    std::vector<std::string> Lines() const;

private:
    void Head(char kind, const char* label) {
        bytes_.push_back(kind);
        Put(&label, sizeof label);
    }
    void Put(const void* data, size_t size) {
        const auto* first = static_cast<const char*>(data);
        bytes_.append(first, size);
    }
    std::string bytes_;
};

}  // namespace differential
