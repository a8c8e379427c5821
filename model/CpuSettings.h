// What a host has told one CPU object, as plain data: the sizes and codes
// the setters decode, and the settings records kept as the bytes the host
// passed. Everything below the CPU classes (the designation reader, the
// lookup, the cassette and area arithmetic, write protection) reads a
// CpuSettings and the family's tables; nothing there knows the classes.
#pragma once

#include <cstdint>

#include "model/BlockAnswers.h"
#include "model/RecordPoints.h"
#include "tables/ByteRecord.h"
#include "tables/SettingsRecords.h"

struct CpuSettings {
    // The memory cassette starts here and reaches up to CasetBase + CasetSize.
    static constexpr uint32_t CasetBase = 0x20000;

    // Zero until the host stores them; every query that reads one assumes the
    // host has.
    uint32_t MainProgramSize = 0;       // words
    uint32_t Sub1ProgramSize = 0;       // words
    uint32_t FileRSize = 0;             // words
    uint32_t CommentSize = 0;           // words
    uint32_t MainMiconSize = 0;         // bytes
    uint32_t Sub1MiconSize = 0;         // bytes
    uint32_t StatusLatchDataSize = 0;   // bytes, 0 or 8192
    uint32_t StatusLatchFileRSize = 0;  // words, 0 or FileRSize
    uint32_t SamplingTraceSize = 0;     // bytes, 0 or 8192
    uint32_t Sub2ProgramSize = 0;
    uint32_t Sub3ProgramSize = 0;
    uint32_t SedgeParameterSize = 0;
    uint32_t ExtendCommentSize = 0;
    uint32_t FileRSegment = 0;
    uint32_t CasetType = 0;
    uint32_t CasetProtect = 0;
    uint32_t CpuCode = 0;
    uint32_t NestcpuCode = 130;
    uint32_t RomRamOperation = 0;
    uint32_t CasetSize = 0;
    // Aligned so that the point counts at even offsets are aligned 16-bit
    // values for the hosts that read them through DeviceNameRecord pointers.
    alignas(4) uint8_t SystemData1[SystemData1Field::Size] = {};
    uint8_t ParameterWork[ParameterWorkField::Size] = {};
    uint8_t SystemData2[SystemData2Field::Size] = {};
    uint8_t ExtendFileR[ExtendFileRField::Size] = {};

    // Not told but decided: the answer for each block head and the points of
    // each device record, made again by every setter from the fields above
    // (ExtendFileRBlockAnswersFill, DeviceRecordPointsFill).
    ExtendFileRBlockAnswers BlockAnswers;
    DeviceRecordPointsTable RecordPoints;

    // The file register area R, below the comments at the top of the cassette.
    uint32_t FileRAreaAddressGet() const {
        return CasetBase + CasetSize - 2 * (FileRSize + CommentSize);
    }

    // The bottom of the cassette's top areas: from the top down the comments,
    // the file registers, the status latch copy of them, the status latch
    // data and the sampling trace, which begins here. The extended file
    // register blocks 1 ... 9 stack downwards from this address.
    uint32_t TopAreasBottomGet() const {
        return CasetBase + CasetSize - 2 * (StatusLatchFileRSize + CommentSize + FileRSize) -
               StatusLatchDataSize - SamplingTraceSize;
    }

    // The live point count a device table names by its offset in system data 1.
    uint16_t PointCountGet(uint32_t offset) const { return Bytes16Read(SystemData1 + offset); }
};
