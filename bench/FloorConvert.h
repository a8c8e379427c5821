// The floor: a designation conversion written by hand that does only the work
// no design can avoid for the designations of the mix: the letter-pair index
// and the device record (two table reads), one loop over the digits, the
// bound check against the live point count and the address sum. Whatever can
// be known before the call (the start of the file register area, where each
// extended file register block starts) is made ready in its context once.
#pragma once

#include <cstdint>
#include <memory>

#include "BenchMix.h"

struct DeviceIndexTable;
struct DeviceRecord;
struct PloverRangeRecord;

enum class FloorKind : uint8_t { WrenFamily, Plover, Robin };

struct FloorContext {
    static constexpr int RecordRoom = 32;
    static constexpr int BlockRoom = 258;  // blocks 0 ... 256 and one for every larger number

    FloorKind kind = FloorKind::WrenFamily;
    const DeviceIndexTable* index = nullptr;
    const DeviceRecord* table = nullptr;
    const uint8_t* points = nullptr;  // the object's live point counts
    const PloverRangeRecord* ranges = nullptr;
    uint8_t bitSpacingShift = 0;             // Wren spaces the bytes of bit devices two apart
    uint8_t specialRecord[RecordRoom] = {};  // M: SM, D: SD, else none
    int32_t numberBase[RecordRoom] = {};     // 9000 for SM and SD
    uint32_t addressExtra[RecordRoom] = {};  // R: the start of the file register area
    uint32_t blockResult[BlockRoom] = {};    // 0: the block is usable
    uint32_t blockStart[BlockRoom] = {};
};

std::unique_ptr<FloorContext> FloorContextMake(KoCommunicationCPU* cpu);

uint32_t FloorConvert(const MixCall& call, DeviceConvertRequest* request);
