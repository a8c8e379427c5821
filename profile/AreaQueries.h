// Every size and area address query of the exported interface, as one table:
// the area, the query that gives its address, the query that gives its size.
// Whether a family provides a query is its own answer (0x1800001).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kocpu/kocpu.h"

struct AreaAnswer {
    uint32_t result = ResultNotSupported;  // 0, ResultNotSupported or ResultAreaNotAvailable
    uint32_t value = 0;
    bool written = true;  // false: the query succeeded but left the address output alone
    bool hasFlag = false;
    uint32_t flag = 0;
};

using AreaQuery = AreaAnswer (*)(KoCommunicationCPU*);

struct AreaRow {
    std::string_view area;
    std::string_view addressName;  // the export, for people who call it themselves
    AreaQuery address;             // nullptr: the area has no address query
    std::string_view sizeName;
    AreaQuery size;  // nullptr: no size query
    std::string_view unit;
};

// The memory cassette's first byte address; its areas lie above it.
constexpr uint32_t CassetteBase = 0x20000;

std::span<const AreaRow> AreaRowsGet();

// One row of the memory map as the object answers it.
struct AreaMapRow {
    const AreaRow* row;
    AreaAnswer address;
    AreaAnswer size;
    bool hasAddress;         // the family provides the address query
    bool hasSize;            // the size query answered
    std::string_view query;  // the address export where the family has it, else the size export
    std::string_view unit;   // the size's unit; empty without a size or where it has none
};
// The rows of the table for which the family provides at least one of the two
// queries, in the table's order.
std::vector<AreaMapRow> AreaMapRowsGet(KoCommunicationCPU* cpu);

// A memory area with a known start and size, in bytes.
struct AreaSpan {
    std::string_view area;
    uint32_t start;
    uint32_t size;
};
// The areas of the object's settings whose address and size are both known
// (sizes in words counted as two bytes each; the cassette from 0x20000).
std::vector<AreaSpan> AreaSpansGet(KoCommunicationCPU* cpu);
