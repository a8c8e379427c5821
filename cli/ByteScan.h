// Eight bytes looked at in one step. Each test flags, in the high bit of each
// byte of a word, the bytes that are zero, equal to c or below c. The lowest
// flag is exact; flags above it may be false (the borrow of a true one runs
// up), so a scan takes the lowest flag or asks only whether there is one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

constexpr uint64_t EveryByte = 0x0101010101010101u;  // the low bit of every byte
constexpr uint64_t HighBits = 0x8080808080808080u;

constexpr uint64_t ZeroByteIn(uint64_t word) { return (word - EveryByte) & ~word & HighBits; }
constexpr uint64_t ByteIn(uint64_t word, unsigned char c) {
    return ZeroByteIn(word ^ (c * EveryByte));
}
// Nonzero when a byte is below c (c at most 0x80).
constexpr uint64_t ByteBelow(uint64_t word, unsigned char c) {
    return (word - c * EveryByte) & ~word & HighBits;
}

// Whether any byte of text is one that special(word) flags, eight bytes a
// step. A text shorter than eight is read with loads that overlap inside it,
// so every byte is looked at and none outside the text. Only a test: what is
// written is written by the line writer.
template <typename Special>
inline bool BytesFind(std::string_view text, Special special) {
    const char* c = text.data();
    const size_t size = text.size();
    uint64_t word = 0;
    if (size >= 8) {
        for (const char* last = c + size - 8; c < last; c += 8) {
            std::memcpy(&word, c, 8);
            if (special(word)) return true;
        }
        std::memcpy(&word, text.data() + size - 8, 8);
        return special(word) != 0;
    }
    if (size >= 4) {
        uint32_t low = 0, high = 0;
        std::memcpy(&low, c, 4);
        std::memcpy(&high, c + size - 4, 4);
        word = low | (static_cast<uint64_t>(high) << 32);
    } else if (size > 0) {
        // The missing bytes repeat the first one.
        const auto first = static_cast<unsigned char>(c[0]);
        word = first * EveryByte;
        word = (word & ~uint64_t{0xFFFF00}) |
               static_cast<uint64_t>(static_cast<unsigned char>(c[size / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(c[size - 1])) << 16;
    } else {
        return false;
    }
    return special(word) != 0;
}

// Bytes that the table shows escaped: the control bytes.
constexpr uint64_t TableSpecial(uint64_t word) {
    return ByteBelow(word, 0x20) | ByteIn(word, 0x7F);
}
// Bytes the table measures with care: the control bytes and all but ASCII.
constexpr uint64_t TableWideSpecial(uint64_t word) {
    return TableSpecial(word) | (word & HighBits);
}
// Bytes that a CSV cell is quoted for.
constexpr uint64_t CsvSpecial(uint64_t word) {
    return ByteIn(word, ',') | ByteIn(word, '"') | ByteIn(word, '\r') | ByteIn(word, '\n');
}
// Bytes that JSON does not write as they are: all but printable ASCII
// without the quote and the backslash.
constexpr uint64_t JsonSpecial(uint64_t word) {
    return ByteBelow(word, 0x20) | (word & HighBits) | ByteIn(word, 0x7F) | ByteIn(word, '"') |
           ByteIn(word, '\\');
}

// The end of the run of bytes from c to end that JSON writes as they are,
// eight bytes a step while eight remain: the first byte that needs care is
// found from the lowest flag of the step's word (which is exact).
inline const char* JsonPlainRunEnd(const char* c, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - c >= 8; c += 8) {
            uint64_t word = 0;
            std::memcpy(&word, c, 8);
            if (const uint64_t special = JsonSpecial(word)) {
                return c + __builtin_ctzll(special) / 8;
            }
        }
    }
    for (; c != end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\') break;
    }
    return c;
}
