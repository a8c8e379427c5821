// The Plover device range table: W, X and Y each map up to two ranges of
// device numbers onto CPU memory. The object keeps its own copy, which the
// Plover system data fills; the device grid makes the copy it starts from.
#pragma once

#include <cstdint>

struct PloverRangeRecord {
    char name[3];
    uint32_t baseAddress1;  // address of the first device of the first range
    uint32_t baseAddress2;  // the same for the second range
    int32_t start1;         // first device number of the first range; -1: no range
    int32_t start2;         // first device number of the second range; -1: no range
    uint16_t size1;         // device numbers in the first range
    uint16_t size2;         // device numbers in the second range
    uint32_t unit;          // 2 for W, 1 for X and Y
    uint32_t radix;         // 16 for all three
};

// Whether a range holds number n. A start of -1 marks a range that is not
// there; a size of 0 holds nothing.
constexpr bool PloverRangeHolds(int32_t start, uint16_t size, int64_t n) {
    return start != -1 && start <= n && n < int64_t{start} + size;
}

// The numbers [first, end) of the range that holds n and the address of
// first; the second range wins where the two overlap. found is false when
// neither holds n.
struct PloverRangePoints {
    bool found;
    int64_t first;
    int64_t end;
    uint32_t baseAddress;
};

constexpr PloverRangePoints PloverRangePointsFind(const PloverRangeRecord& range, int64_t n) {
    if (PloverRangeHolds(range.start2, range.size2, n)) {
        return {true, range.start2, int64_t{range.start2} + range.size2, range.baseAddress2};
    }
    if (PloverRangeHolds(range.start1, range.size1, n)) {
        return {true, range.start1, int64_t{range.start1} + range.size1, range.baseAddress1};
    }
    return {false, 0, 0, 0};
}

enum PloverRange : uint8_t { PloverRangeW = 0, PloverRangeX = 1, PloverRangeY = 2 };
