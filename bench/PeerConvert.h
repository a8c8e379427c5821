// The peer: the conversion a host developer writes instead of calling the
// module. The text is copied into a std::string, its shape is matched with
// std::regex, the pieces are std::string copies, the numbers are read with
// std::stoi and the device is found in a std::unordered_map keyed by name.
// Its tables are the host's own copies, taken once from the CPU object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchMix.h"
#include "FloorConvert.h"

struct PeerDevice {
    uint32_t baseAddress;
    int32_t unit;
    int32_t radix;
    int32_t pointCount;
    int32_t numberBase;  // 9000 for SM and SD
};

struct PeerRange {
    int64_t start;
    int64_t size;
    uint32_t baseAddress;
};

enum class PeerKind : uint8_t { WrenFamily, Plover, Robin };

struct PeerContext {
    PeerKind kind = PeerKind::WrenFamily;
    std::unordered_map<std::string, PeerDevice> devices;
    int32_t bitSpacing = 1;  // bytes between the bytes of eight bits
    uint32_t fileRStart = 0;
    std::map<int32_t, uint32_t> blocks;  // usable block number: start address
    std::map<std::string, std::vector<PeerRange>> ranges;
};

// The host copies the device vocabulary and the usable blocks that the floor's
// context has read from the object.
std::unique_ptr<PeerContext> PeerContextMake(KoCommunicationCPU* cpu, const FloorContext& floor);

uint32_t PeerConvert(const MixCall& call, DeviceConvertRequest* request);
