// The CPU object of a fuzz input: its family and every setting, read from the
// input in the host's set-up order, with defaults for the fields a short
// input does not reach. Several targets share it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "kocpu/kocpu.h"

namespace fuzz {

using Factory = KoCommunicationCPU* (*)();
constexpr Factory Factories[] = {
    CommunicationCPUWren,  CommunicationCPUFinch,  CommunicationCPULark, CommunicationCPUHeron,
    CommunicationCPUEgret, CommunicationCPUPlover, CommunicationCPURobin};

// The set-up, in the order of its bytes in an input.
struct Setup {
    uint8_t family = 0;
    int32_t count = -1;
    int32_t accessMode = 1;
    uint32_t cpuCode = 0;
    uint32_t nestcpuCode = 130;
    uint32_t romRamSelector = 1;
    uint32_t e2RomRamSwitch = 0;
    uint32_t casetType = 1;  // 16 KB
    uint32_t casetProtect = 0;
    uint32_t kiteCasetProtect = 0;
    uint32_t fileRSegment = 0;
    uint32_t statusLatchFlags = 0;
    uint32_t extendCasetSize = 0;
    std::array<uint8_t, 96> systemData2{};
    std::array<uint8_t, 96> parameter{};
    std::array<uint8_t, 41> systemData1{};
    std::array<uint8_t, 38> ploverSystemData{};
    std::array<uint8_t, 56> systemData3{};
    std::array<uint8_t, 16> systemData6{};
    std::array<uint8_t, 72> blockMap{};
};

template <size_t N>
void U16Put(std::array<uint8_t, N>& record, size_t offset, uint32_t value) {
    record[offset] = static_cast<uint8_t>(value);
    record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// A Wren object with points for every device, a 16 KB cassette, 1024 file
// register words, no comments, blocks 1 to 3 present, and Plover ranges: W
// 0x100 + 0x200 at 0x4000 and 0x1000 + 0x100 at 0x6000, X 0x40 + 0x80 at 0x100.
inline Setup SetupDefault() {
    Setup setup;
    U16Put(setup.parameter, 4, 1024);  // file registers, words
    // point counts: X/Y, M/L/S, B, F, timers, counters, D, W, SM, SD, R
    constexpr std::pair<size_t, uint32_t> Points[] = {{0, 2048}, {2, 2048}, {4, 2048},  {6, 2048},
                                                      {8, 256},  {10, 256}, {12, 1024}, {14, 1024},
                                                      {35, 256}, {37, 256}, {39, 1024}};
    for (auto [offset, points] : Points) U16Put(setup.systemData1, offset, points);
    // W 0x100 + 0x200 at 0x4000, X 0x40 + 0x80 at 0x100, W 0x1000 + 0x100 at 0x6000
    constexpr std::pair<size_t, uint32_t> Ranges[] = {{1, 0x200},  {3, 0x200},  {5, 0x4000},
                                                      {7, 0x10},   {10, 0x100}, {12, 0x2000},
                                                      {14, 0x100}, {16, 0x6000}};
    for (auto [offset, value] : Ranges) U16Put(setup.ploverSystemData, offset, value);
    setup.ploverSystemData[9] = 0x08;
    setup.blockMap[0] = 0x0E;  // blocks 1, 2 and 3
    return setup;
}

inline Setup SetupRead(FieldReader& reader) {
    Setup setup = SetupDefault();
    setup.family = static_cast<uint8_t>(reader.Value(setup.family) % std::size(Factories));
    setup.count = reader.Value(setup.count);
    setup.accessMode = reader.Value(setup.accessMode);
    for (uint32_t* value :
         {&setup.cpuCode, &setup.nestcpuCode, &setup.romRamSelector, &setup.e2RomRamSwitch,
          &setup.casetType, &setup.casetProtect, &setup.kiteCasetProtect, &setup.fileRSegment,
          &setup.statusLatchFlags, &setup.extendCasetSize}) {
        *value = reader.Value(*value);
    }
    reader.Bytes(setup.systemData2.data(), setup.systemData2.size());
    reader.Bytes(setup.parameter.data(), setup.parameter.size());
    reader.Bytes(setup.systemData1.data(), setup.systemData1.size());
    reader.Bytes(setup.ploverSystemData.data(), setup.ploverSystemData.size());
    reader.Bytes(setup.systemData3.data(), setup.systemData3.size());
    reader.Bytes(setup.systemData6.data(), setup.systemData6.size());
    reader.Bytes(setup.blockMap.data(), setup.blockMap.size());
    return setup;
}

// Each record in a heap block of exactly its size, so that a setter reading
// past the record is caught.
template <size_t N>
std::vector<uint8_t> Exact(const std::array<uint8_t, N>& record) {
    return std::vector<uint8_t>(record.begin(), record.end());
}

// The settings in the host's set-up order. Plover takes its own record last,
// so that its ranges come from the Plover bytes.
inline void SetupStore(KoCommunicationCPU* cpu, const Setup& setup) {
    CpuCodeSet(cpu, setup.cpuCode);
    NestcpuCodeSet(cpu, setup.nestcpuCode);
    RomRamOperationSet(cpu, setup.romRamSelector);
    E2RomRamOperationSet(cpu, setup.e2RomRamSwitch);
    SystemData2Set(cpu, Exact(setup.systemData2).data());
    CasetTypeSet(cpu, setup.casetType);
    CasetProtectSet(cpu, setup.casetProtect);
    KiteCasetProtectSet(cpu, setup.kiteCasetProtect);
    FileRSegmentSet(cpu, setup.fileRSegment);
    ParameterWorkSet(cpu, Exact(setup.parameter).data());
    StatusLatchSizeSet(cpu, setup.statusLatchFlags);
    SystemData1Set(cpu, Exact(setup.systemData1).data());
    SystemDataSet(cpu, Exact(setup.ploverSystemData).data());
    SystemData3Set(cpu, Exact(setup.systemData3).data());
    SystemData6Set(cpu, Exact(setup.systemData6).data());
    ExtendFileRSet(cpu, Exact(setup.blockMap).data());
    ExtendCasetSizeSet(cpu, setup.extendCasetSize);
}

// An input of a designation target: the designation text up to the first
// zero byte, then the set-up; an input without a zero byte is all text, on
// the default set-up.
struct TextAndSetup {
    std::string_view text;
    Setup setup;
};

inline TextAndSetup TextAndSetupRead(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\0');
    if (end == std::string_view::npos) return {input, SetupDefault()};
    FieldReader reader(data + end + 1, size - end - 1);
    return {input.substr(0, end), SetupRead(reader)};
}

// The object of the set-up's family with every setting stored; nullptr when
// the factory has no memory for it.
inline KoCommunicationCPU* CpuMake(const Setup& setup) {
    KoCommunicationCPU* cpu = Factories[setup.family]();
    if (cpu != nullptr) SetupStore(cpu, setup);
    return cpu;
}

// One input of a target that reads a designation text and a set-up: check
// runs on the object the set-up makes, which is deleted after.
template <typename Check>
int TextInputRun(const uint8_t* data, size_t size, Check check) {
    const auto [text, setup] = TextAndSetupRead(data, size);
    KoCommunicationCPU* cpu = CpuMake(setup);
    if (cpu == nullptr) return 0;
    check(cpu, text, setup);
    DeleteCPU(cpu);
    return 0;
}

// What the object tells about its settings; a conversion must not change it.
inline std::vector<uint8_t> ObjectStateGet(KoCommunicationCPU* cpu) {
    std::vector<uint8_t> state(41 + 96 + 72 + 16 * sizeof(DeviceNameRecord));
    SystemData1Get(cpu, state.data());
    ParameterWorkGet(cpu, state.data() + 41);
    ExtendFileRGet(cpu, state.data() + 41 + 96);
    DeviceNameGet(cpu, state.data() + 41 + 96 + 72);
    for (uint32_t value : {CasetTypeGet(cpu), CasetSizeGet(cpu), RomRamOperationGet(cpu),
                           NestcpuCodeGet(cpu), FileRSizeGet(cpu)}) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        state.insert(state.end(), bytes, bytes + sizeof value);
    }
    return state;
}

}  // namespace fuzz
