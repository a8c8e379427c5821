// The mix and the CPU objects it runs on, set up as a host sets up the CPUs it
// talks to.
#include "BenchMix.h"

#include "FloorConvert.h"
#include "PeerConvert.h"

namespace {

constexpr uint32_t NameError = ResultDeviceNameError;
constexpr uint32_t NumberError = ResultDeviceNumberError;
constexpr uint32_t PointsError = ResultDevicePointsError;
constexpr uint32_t BlockError = ResultBlockNumberError;

// family    text           count result
constexpr MixEntry Entries[] = {
    {MixWren, "D100", -1, 0},              // plain word device
    {MixWren, "D100", 10, 0},              // with a count of points
    {MixWren, "X1F", -1, 0},               // bit device, hexadecimal number
    {MixWren, "Y7F0", 1, 0},               // bit device with a count in words
    {MixWren, "K4M0", -1, 0},              // digit designation
    {MixWren, "D100.F", -1, 0},            // word-bit designation
    {MixWren, "M9000", -1, 0},             // special relay
    {MixWren, "R5", -1, 0},                // file register in the cassette
    {MixWren, "TN5", -1, 0},               // two-letter device
    {MixWren, "d100", -1, NameError},      // lowercase name
    {MixWren, "XG0", -1, NameError},       // no such device
    {MixWren, "D1024", -1, NumberError},   // past the point count
    {MixWren, "D100", 2000, PointsError},  // count past the end
    {MixLark, "ER1\\R100", -1, 0},         // extended file register block
    {MixLark, "X1F", -1, 0},               // a byte per eight bits
    {MixLark, "ER2\\R0", -1, BlockError},  // block not present
    {MixPlover, "W1ff", -1, 0},            // number inside a W range
    {MixPlover, "X48", -1, 0},
    {MixPlover, "W300", -1, NumberError},  // between the ranges
    {MixRobin, "EM3\\EM100", -1, 0},       // block head
    {MixRobin, "ED100", -1, 0},
    {MixRobin, "EM256\\EM0", -1, BlockError},  // block past 255
};

// record (device, qualifier, low, high, modifiers, extension) result code
constexpr AddressMixEntry AddressEntries[] = {
    {{0xA8, 0, 100, 0, 0, 0}, 0, 0x2000, "D100"},
    {{0xA8, 0, 100, 0, 0x4001, 0}, 0, 0x2000, "D100Z1"},
    {{0xA8, 0, 100, 0, 0x100A, 0}, 0, 0x2000, "D100.A"},
    {{0x90, 0, 0, 0, 0, 0}, 0, 0x0400, "M0"},
    {{0x9C, 0, 0xA0, 0, 0, 0}, 0, 0x0000, "X0A0"},
    {{0xB4, 0, 0x100, 0, 0, 0}, 0, 0x1000, "W100"},
    {{0xC2, 0, 5, 0, 0, 0}, 0, 0x3800, "T5 as TN"},
    {{0x91, 0, 9000, 0, 0, 0}, 0, 0x09C0, "SM9000"},
    {{0xA8, 0, 100, 0, 0x0800, 0}, NameError, 0, "@D100"},
    {{0x90, 0, 0, 0, 0x2300, 0}, NameError, 0, "K4M0"},
    {{0xC6, 0, 5, 0, 0, 0}, NameError, 0, "ST5"},
};

// text    radix result
constexpr RadixMixEntry RadixEntries[] = {
    {"100", 10, 0},        {"9000", 10, 0},          {"1F", 16, 0}, {"1ff", 16, 0}, {"8191", 10, 0},
    {"G0", 16, NameError}, {"10Z", 10, NumberError},
};

// Points 2048 for X and Y and for M, L and S, 1024 for B, F, D and W, 256 for
// the timers, counters, SM and SD, 16 for A, Z and V; 1024 file register
// words (the points of R) in a cassette of type 1, no comments.
void PointsSet(KoCommunicationCPU* cpu) {
    uint8_t points[41] = {};
    auto u16 = [&](size_t offset, uint32_t value) {
        points[offset] = static_cast<uint8_t>(value);
        points[offset + 1] = static_cast<uint8_t>(value >> 8);
    };
    u16(0, 2048);
    u16(2, 2048);
    u16(4, 1024);
    u16(6, 1024);
    u16(8, 256);
    u16(10, 256);
    u16(12, 1024);
    u16(14, 1024);
    u16(18, 16);
    u16(20, 16);
    u16(22, 16);
    u16(35, 256);
    u16(37, 256);
    SystemData1Set(cpu, points);
    uint8_t parameter[96] = {};
    parameter[4] = 1024 & 0xFF;  // file register words, u16 at offset 4
    parameter[5] = 1024 >> 8;
    ParameterWorkSet(cpu, parameter);
    CasetTypeSet(cpu, 1);
}

// Block 1 present in the block map; the map comes last in a host's set-up.
void BlocksSet(KoCommunicationCPU* cpu) {
    uint8_t map[72] = {};
    map[0] = 0x02;
    ExtendFileRSet(cpu, map);
}

// W range 1 holds 0x100 ... 0x2FF from 0x4000, W range 2 0x1000 ... 0x10FF
// from 0x6000, X range 1 0x40 ... 0xBF from 0x100.
void PloverRangesSet(KoCommunicationCPU* cpu) {
    uint8_t data[38] = {};
    auto u16 = [&](size_t offset, uint32_t value) {
        data[offset] = static_cast<uint8_t>(value);
        data[offset + 1] = static_cast<uint8_t>(value >> 8);
    };
    u16(1, 0x100 << 1);
    u16(3, 0x200);
    u16(5, 0x4000);
    u16(7, 0x40 >> 2);
    data[9] = 0x80 >> 4;
    u16(10, 0x100);
    u16(12, 0x1000 << 1);
    u16(14, 0x100);
    u16(16, 0x6000);
    SystemDataSet(cpu, data);
}

}  // namespace

std::span<const MixEntry> MixEntries() { return Entries; }
std::span<const AddressMixEntry> AddressMixEntries() { return AddressEntries; }
std::span<const RadixMixEntry> RadixMixEntries() { return RadixEntries; }

Mix::Mix() {
    cpus[MixWren] = CommunicationCPUWren();
    cpus[MixLark] = CommunicationCPULark();
    cpus[MixPlover] = CommunicationCPUPlover();
    cpus[MixRobin] = CommunicationCPURobin();
    PointsSet(cpus[MixWren]);
    // A Lark whose CPU (code 148) reaches every block number; the CPU code is
    // the first setting a host stores.
    CpuCodeSet(cpus[MixLark], 148);
    PointsSet(cpus[MixLark]);
    BlocksSet(cpus[MixLark]);
    PloverRangesSet(cpus[MixPlover]);
    for (int family = 0; family < MixFamilyCount; ++family) {
        floors[family] = FloorContextMake(cpus[family]);
        peers[family] = PeerContextMake(cpus[family], *floors[family]);
    }
    for (const MixEntry& entry : Entries) {
        calls.push_back({cpus[entry.family], KoStringCreate(entry.text), entry.count,
                         floors[entry.family].get(), peers[entry.family].get(), &entry});
    }
    for (const RadixMixEntry& entry : RadixEntries) {
        radixTexts.push_back(KoStringCreate(entry.text));
    }
}

Mix::~Mix() {
    for (const MixCall& call : calls) KoStringRelease(call.designation);
    for (KoString text : radixTexts) KoStringRelease(text);
    for (KoCommunicationCPU* cpu : cpus) DeleteCPU(cpu);
}

std::vector<MixCall> Mix::FamilyCalls(MixFamily family) const {
    std::vector<MixCall> chosen;
    for (const MixCall& call : calls) {
        if (call.entry->family == family) chosen.push_back(call);
    }
    return chosen;
}

ConvertOutcome OutcomeGet(ConvertPath path, const MixCall& call) {
    constexpr int32_t Untouched = 0x5A5A5A5A;
    ConvertOutcome out{0, call.count, Untouched, Untouched, {0xA5, 0xA5, 0xA5, 0xA5}};
    KoString designation = call.designation;
    DeviceConvertRequest request{&designation, out.address, &out.count, &out.deviceType,
                                 &out.deviceNumber};
    out.result = path(call, &request);
    return out;
}
