// Eight bytes looked at in one step. Each test flags, in the high bit of each
// byte of a word, the bytes that are zero, equal to c or below c. The lowest
// flag is exact; flags above it may be false (the borrow of a true one runs
// up), so a scan takes the lowest flag or asks only whether there is one.
#pragma once

#include <cstdint>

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
