// Little-endian fields of the byte records the host exchanges with a CPU
// object. The records carry 16-bit and 3-byte fields at odd offsets, so they
// are read and written a byte at a time.
#pragma once

#include <cstdint>

inline uint32_t Bytes16Read(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8;
}

inline uint32_t Bytes24Read(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16;
}

inline void Bytes16Write(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

// Address3: exactly three bytes, least significant first; a fourth byte
// behind them belongs to the host and is never touched.
inline void Bytes24Write(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    bytes[2] = static_cast<uint8_t>(value >> 16);
}
