// The four PI table values of each model, handed on unchanged by the PI table
// address query beside the other area queries.
#include "cpu/KoCommunicationCPULark.h"

namespace {

// Plover reads Finch's row; Heron, Egret and Robin read Lark's.
// clang-format off
//                                    entry 0   entry 1   entry 2   entry 3
constexpr uint32_t WrenPITable[4]  = {0x00A200, 0x00AD44, 0,        0};
constexpr uint32_t FinchPITable[4] = {0x070200, 0x072200, 0,        0};
constexpr uint32_t LarkPITable[4]  = {0x071B80, 0x071DC0, 0x0794C0, 0x079700};
// clang-format on

}  // namespace

const uint32_t* KoCommunicationCPUWren::PITableGet() const { return WrenPITable; }
const uint32_t* KoCommunicationCPUFinch::PITableGet() const { return FinchPITable; }
const uint32_t* KoCommunicationCPULark::PITableGet() const { return LarkPITable; }
