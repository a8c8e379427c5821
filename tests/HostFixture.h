// What the tests share: CPU objects made and deleted as a host does, one per
// family, and settings records built field by field.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kocpu/kocpu.h"

struct CpuDeleter {
    void operator()(KoCommunicationCPU* cpu) const { DeleteCPU(cpu); }
};
using CpuPtr = std::unique_ptr<KoCommunicationCPU, CpuDeleter>;

enum Family : uint8_t { Wren, Finch, Lark, Heron, Egret, Plover, Robin };
constexpr std::array<Family, 7> Families = {Wren, Finch, Lark, Heron, Egret, Plover, Robin};
constexpr const char* FamilyNames[] = {"Wren",  "Finch",  "Lark", "Heron",
                                       "Egret", "Plover", "Robin"};

inline CpuPtr CpuCreate(Family family) {
    using Factory = KoCommunicationCPU* (*)();
    constexpr Factory Factories[] = {
        CommunicationCPUWren,  CommunicationCPUFinch,  CommunicationCPULark, CommunicationCPUHeron,
        CommunicationCPUEgret, CommunicationCPUPlover, CommunicationCPURobin};
    return CpuPtr(Factories[family]());
}

// A set of families as bits, for the "provided by" columns.
constexpr uint32_t FamilyBit(Family family) { return 1u << family; }
constexpr uint32_t AllFamilies = 0x7F;
constexpr uint32_t NoFamily = 0;
constexpr uint32_t LarkOn =
    FamilyBit(Lark) | FamilyBit(Heron) | FamilyBit(Egret) | FamilyBit(Robin);
constexpr uint32_t HeronOn = FamilyBit(Heron) | FamilyBit(Egret) | FamilyBit(Robin);

// A byte record with little-endian fields.
template <size_t N>
struct Record {
    std::array<uint8_t, N> bytes{};
    Record& u8(size_t offset, uint32_t value) {
        bytes.at(offset) = static_cast<uint8_t>(value);
        return *this;
    }
    Record& u16(size_t offset, uint32_t value) {
        u8(offset, value);
        return u8(offset + 1, value >> 8);
    }
    Record& u24(size_t offset, uint32_t value) {
        u16(offset, value);
        return u8(offset + 2, value >> 16);
    }
    const void* data() const { return bytes.data(); }
};
using ParameterRecord = Record<96>;
using SystemData1Record = Record<41>;
using SystemData2Record = Record<96>;
using BlockMapRecord = Record<72>;

// Marks a block present in a block map, and excluded too if asked: the map
// gives each 32 blocks eight bytes, four of present bits and then four of
// excluded bits, block 0 in the low bit.
inline void BlockPresentSet(BlockMapRecord& map, int32_t block, bool excluded = false) {
    const size_t byte = 8 * (block / 32) + (block % 32) / 8;
    const uint8_t bit = static_cast<uint8_t>(1u << (block % 8));
    map.u8(byte, map.bytes.at(byte) | bit);
    if (excluded) map.u8(byte + 4, map.bytes.at(byte + 4) | bit);
}

// A KoString the test owns.
struct KoStringDeleter {
    void operator()(KoStringRep* string) const { KoStringRelease(string); }
};
using StringPtr = std::unique_ptr<KoStringRep, KoStringDeleter>;
inline StringPtr StringMake(const std::string& text) {
    return StringPtr(KoStringCreate(text.c_str()));
}
