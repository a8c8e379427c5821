// The four PI table values of each model. Plover reads Finch's row; Heron,
// Egret and Robin read Lark's.
#pragma once

#include <cstdint>

constexpr int32_t PITableEntryCount = 4;

// clang-format off
//                                                   entry 0   entry 1   entry 2   entry 3
inline constexpr uint32_t WrenPITable[PITableEntryCount]  = {0x00A200, 0x00AD44, 0,        0};
inline constexpr uint32_t FinchPITable[PITableEntryCount] = {0x070200, 0x072200, 0,        0};
inline constexpr uint32_t LarkPITable[PITableEntryCount]  = {0x071B80, 0x071DC0, 0x0794C0, 0x079700};
// clang-format on
