// The generated inputs of a differential run: a small deterministic random
// source, the set-up of one CPU object (every setting and record a host
// stores), and the texts, counts and records the queries are asked with.
// Everything follows from the seed, so a case is replayed by its number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace differential {

// splitmix64: small, fast, and good enough to spread the cases.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound - 1; 0 for a bound of 0.
    uint32_t Below(uint32_t bound) {
        return bound == 0 ? 0 : static_cast<uint32_t>((Next() >> 32) * bound >> 32);
    }
    bool OneIn(uint32_t n) { return Below(n) == 0; }
    uint32_t U32() { return static_cast<uint32_t>(Next()); }
    template <typename T, size_t N>
    T Pick(const T (&values)[N]) {
        return values[Below(N)];
    }

private:
    uint64_t state_;
};

// The seed of case index under the run's seed.
inline uint64_t CaseSeed(uint64_t seed, uint64_t index) {
    Rng mix(seed ^ (index * 0xD1B54A32D192ED03ull));
    mix.Next();
    return mix.Next();
}

constexpr uint32_t FamilyCount = 7;
constexpr const char* FamilyNames[FamilyCount] = {"Wren",  "Finch",  "Lark", "Heron",
                                                  "Egret", "Plover", "Robin"};
constexpr uint32_t PloverFamily = 5;
constexpr uint32_t RobinFamily = 6;

// Every setting of one object, in the order a host stores them.
struct Setup {
    uint32_t family = 0;
    uint32_t cpuCode = 0;
    uint32_t nestcpuCode = 130;
    uint32_t romRamSelector = 1;
    uint32_t e2RomRamSwitch = 0;
    uint32_t casetType = 1;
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
    // 0: the host's set-up order; 1: every setter, in a shuffled order;
    // 2: some setters left out (what they set reads as 0).
    uint32_t order = 0;
};

// Values of the settings a host meets, and their edges.
uint32_t CpuCodePick(Rng& rng);
uint32_t CasetTypePick(Rng& rng);
uint32_t ProtectBitsPick(Rng& rng);
uint32_t SelectorPick(Rng& rng);
void SystemData1Fill(Rng& rng, std::array<uint8_t, 41>& record);
void ParameterFill(Rng& rng, std::array<uint8_t, 96>& record);
void SystemData2Fill(Rng& rng, std::array<uint8_t, 96>& record);
void SystemData3Fill(Rng& rng, std::array<uint8_t, 56>& record);
void SystemData6Fill(Rng& rng, std::array<uint8_t, 16>& record);
void PloverSystemDataFill(Rng& rng, std::array<uint8_t, 38>& record);
void BlockMapFill(Rng& rng, std::array<uint8_t, 72>& record);

Setup SetupMake(Rng& rng, uint32_t family);
// A one-line summary for a difference report.
std::string SetupDescribe(const Setup& setup);

// A designation of any shape for the set-up's family (or another family's,
// or no device's): plain, K digits, bit suffix, block forms, numbers near the
// point counts, ranges and 9000, lower case, refused digits, control and
// non-ASCII bytes, empty and long texts. A NUL byte cannot be part of it: the
// interface makes strings from C strings.
std::string DesignationMake(Rng& rng, const Setup& setup);
// A count (points, or -1 for none) and an access mode.
int32_t CountPick(Rng& rng);
int32_t AccessModePick(Rng& rng);
// Digit text for RadixConvert.
std::string DigitTextMake(Rng& rng);

}  // namespace differential
