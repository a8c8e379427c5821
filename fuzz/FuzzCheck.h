// What the fuzz targets share: a check that stops the run with a message when
// an invariant fails (the fuzzer keeps the input as a crash), and a reader of
// the fixed fields at the end of an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition, ...)                                                      \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, \
                         #condition);                                                   \
            std::fprintf(stderr, __VA_ARGS__);                                          \
            std::fputc('\n', stderr);                                                   \
            std::abort();                                                               \
        }                                                                               \
    } while (0)

// Fixed-size fields over a byte block: a field the block does not reach keeps
// the default it was given, so a short input still sets up a whole object.
class FieldReader {
public:
    FieldReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    void Bytes(void* out, size_t count) {
        uint8_t* bytes = static_cast<uint8_t*>(out);
        for (size_t i = 0; i < count; ++i, ++position_) {
            if (position_ < size_) bytes[i] = data_[position_];
        }
    }
    template <typename T>
    T Value(T fallback) {
        T value = fallback;
        Bytes(&value, sizeof value);  // little-endian hosts only, as the module
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// The result codes a conversion may answer.
inline bool DesignationResultIs(uint32_t result) {
    switch (result) {
        case 0x0:
        case 0x1802001:  // device name
        case 0x1802002:  // device number
        case 0x1802005:  // points
        case 0x1802006:  // block number
            return true;
        default:
            return false;
    }
}
