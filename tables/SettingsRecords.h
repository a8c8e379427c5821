// Sizes and field offsets of the settings records a host stores in a CPU
// object. Every record is kept as the bytes the host passed; the offsets below
// are the fields the module interprets.
#pragma once

#include <cstdint>

namespace ParameterWorkField {
constexpr uint32_t Size = 96;
constexpr uint32_t MainProgramSize = 0;     // u16, words
constexpr uint32_t Sub1ProgramSize = 2;     // u16, words
constexpr uint32_t FileRSize = 4;           // u16, words
constexpr uint32_t CommentSize = 6;         // u16, words
constexpr uint32_t MainMiconSize = 8;       // u16, bytes
constexpr uint32_t Sub1MiconSize = 10;      // u16, bytes
constexpr uint32_t StatusLatch = 12;        // bit 0 data area, bit 1 file register copy
constexpr uint32_t SamplingTrace = 16;      // 0xFF: the trace area is present
constexpr uint32_t ExtendCommentSize = 68;  // u16; 0xFFFF none, for all four below
constexpr uint32_t Sub2ProgramSize = 70;
constexpr uint32_t Sub3ProgramSize = 72;
constexpr uint32_t SedgeParameterSize = 74;
}  // namespace ParameterWorkField

// System data 1: the device point counts (u16 each) and two addresses. The
// device tables name a point count by its offset here.
namespace SystemData1Field {
constexpr uint32_t Size = 41;
constexpr uint32_t HostSize = 39;  // what SystemData1Get hands back: all but the points of R
}  // namespace SystemData1Field

enum PointCount : uint8_t {
    PointCountXY = 0,
    PointCountMLS = 2,
    PointCountB = 4,
    PointCountF = 6,
    PointCountTimer = 8,
    PointCountCounter = 10,
    PointCountD = 12,
    PointCountW = 14,
    PointCountA = 18,
    PointCountZ = 20,
    PointCountV = 22,
    PointCountSM = 35,
    PointCountSD = 37,
    PointCountR = 39,
    // Not an offset: the fixed 8192 points of each extension memory block
    // (Robin's EM and ED), which no setting changes.
    PointCountExtensionMemory = 0xFF,
};

namespace SystemData1Field {
constexpr uint32_t ParameterDefaultAddress = 28;  // 3 bytes
constexpr uint32_t CpuTypeAddress = 32;           // 3 bytes
}  // namespace SystemData1Field

// System data 2: memory capacity and area addresses. An address is 3 bytes;
// where a flag byte follows it, the flag travels with the address.
namespace SystemData2Field {
constexpr uint32_t Size = 96;
constexpr uint32_t MemoryCapacity = 9;  // u16
constexpr uint32_t ProperCodeAddress = 36;
constexpr uint32_t SfcWorkAddress = 52;              // flag at 55
constexpr uint32_t OnlineStatusLatchAddress = 56;    // flag at 59
constexpr uint32_t OnlineSamplingTraceAddress = 60;  // flag at 63
constexpr uint32_t ExtendCommentAddress = 64;
constexpr uint32_t BreakdownHistoryAddress = 68;    // flag at 71
constexpr uint32_t StepRunBreakAddress = 72;        // flag at 75
constexpr uint32_t StepRunDeviceBreakAddress = 76;  // flag at 79
constexpr uint32_t ExtendFileRAddress = 80;         // flag at 83
}  // namespace SystemData2Field

// System data 3 (Heron, Egret, Robin).
namespace SystemData3Field {
constexpr uint32_t Size = 56;
constexpr uint32_t SedgeParameterSize = 2;              // u8
constexpr uint32_t UnitEquipSheets = 3;                 // u8
constexpr uint32_t DataBlockNumber = 15;                // u8
constexpr uint32_t SubProgramMemoryAddress = 16;        // flag at 19
constexpr uint32_t QuillParameterAddress = 20;          // flag at 23
constexpr uint32_t NewLinkInfomationAddress = 24;       // flag at 27
constexpr uint32_t RootingParameterAddress = 28;        // flag at 31
constexpr uint32_t PIWorkAreaAddress = 32;              // flag at 35
constexpr uint32_t RefreshParameterAddress = 36;        // flag at 39
constexpr uint32_t MemoryCasetInfomation3Address = 48;  // flag at 51; 1 also arms Kite protection
}  // namespace SystemData3Field

// System data 6 (Egret).
namespace SystemData6Field {
constexpr uint32_t Size = 16;
constexpr uint32_t MoniterWorkAddress = 10;  // 3 bytes
}  // namespace SystemData6Field

// Plover system data: the W, X and Y ranges of the Plover device range table.
namespace PloverSystemDataField {
constexpr uint32_t Size = 38;
}  // namespace PloverSystemDataField

// The extended file register block map: nine groups of eight bytes, four of
// presence bits and four of exclusion bits, for blocks 0 ... 287.
namespace ExtendFileRField {
constexpr uint32_t Size = 72;
constexpr int32_t BlockCount = 288;
}  // namespace ExtendFileRField
