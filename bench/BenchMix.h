// The fixed mix every conversion path is measured on: the designations a host
// converts for its tags, spread over the families whose parsers differ, with
// the common mistakes among them. A Mix owns its CPU objects, the designation
// strings and the reference conversions' contexts, so every thread of a
// threads run can have one of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kocpu/kocpu.h"

struct FloorContext;
struct PeerContext;

// The families of the mix: Wren for the letter-pair parser, Lark for the
// extended file register blocks (and Finch's bit spacing), Plover and Robin
// for their own parsers.
enum MixFamily : uint8_t { MixWren, MixLark, MixPlover, MixRobin, MixFamilyCount };
inline constexpr const char* MixFamilyNames[MixFamilyCount] = {"Wren", "Lark", "Plover", "Robin"};

struct MixEntry {
    MixFamily family;
    const char* text;
    int32_t count;    // -1: no count
    uint32_t result;  // what the conversion must answer
};

// One call of the mix, ready to run: everything a path needs, made once.
struct MixCall {
    KoCommunicationCPU* cpu;
    KoString designation;
    int32_t count;
    const FloorContext* floor;
    const PeerContext* peer;
    const MixEntry* entry;
};

// Everything a host learns from one DeviceConvert.
struct ConvertOutcome {
    uint32_t result;
    int32_t count;  // the host's count variable afterwards
    int32_t deviceType;
    int32_t deviceNumber;
    uint8_t address[4];  // three address bytes and the host's byte behind them

    bool operator==(const ConvertOutcome&) const = default;
};

// A conversion path with the signature of DeviceConvert.
using ConvertPath = uint32_t (*)(const MixCall& call, DeviceConvertRequest* request);

std::span<const MixEntry> MixEntries();

// The device address records of the mix, plain, modified and failing, with
// the device code Wren's table gives them.
struct AddressMixEntry {
    DeviceAddressRecord record;
    uint32_t result;
    uint32_t deviceCode;  // on success
    const char* reason;
};
std::span<const AddressMixEntry> AddressMixEntries();

// The digit texts of the radix conversion mix.
struct RadixMixEntry {
    const char* text;
    int32_t radix;
    uint32_t result;
};
std::span<const RadixMixEntry> RadixMixEntries();

class Mix {
public:
    Mix();
    ~Mix();
    Mix(const Mix&) = delete;
    Mix& operator=(const Mix&) = delete;

    // Every call of the mix, or those of one family.
    const std::vector<MixCall>& Calls() const { return calls; }
    std::vector<MixCall> FamilyCalls(MixFamily family) const;
    KoCommunicationCPU* Cpu(MixFamily family) const { return cpus[family]; }
    // The radix texts as strings, in the order of RadixMixEntries.
    const std::vector<KoString>& RadixTexts() const { return radixTexts; }

private:
    KoCommunicationCPU* cpus[MixFamilyCount] = {};
    std::unique_ptr<FloorContext> floors[MixFamilyCount];
    std::unique_ptr<PeerContext> peers[MixFamilyCount];
    std::vector<MixCall> calls;
    std::vector<KoString> radixTexts;
};

// One call of a path on a call of the mix, as a host makes it: the count
// variable starts from the entry's count, the fourth address byte is the
// host's.
ConvertOutcome OutcomeGet(ConvertPath path, const MixCall& call);
