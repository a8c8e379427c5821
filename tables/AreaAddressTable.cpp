// The CPU-code groups and the area address table with the fixed addresses of
// each group, as the module holds them from load to unload.
#include "tables/AreaAddressTable.h"

#include <array>

namespace {

using enum AreaGroup;

// Codes in ascending order, each once. 130 ... 133 are named for the Kite
// check and as a source of the Default group's card information; every
// unnamed code falls into the Default group as well.
// clang-format off
constexpr CpuCodeRow CpuCodeTable[] = {
//   cpuCode  group  stepRunArea  kiteProtect  cassetteAreas
    {130, Default, 1, 1, 1},
    {131, Default, 1, 1, 1},
    {132, Default, 1, 1, 1},
    {133, Default, 1, 1, 1},
    {146, G146,    1, 0, 1},
    {147, G146,    1, 0, 1},
    {148, G146,    1, 0, 1},
    {152, G152,    0, 0, 1},  // no step run area
    {154, G152,    0, 0, 1},  // no step run area
    {161, G161,    1, 0, 0},  // areas outside the cassette layout
    {162, G152,    1, 0, 1},
    {163, G163,    1, 0, 1},
    {164, G164,    1, 0, 1},
};
// clang-format on

constexpr CpuCodeRow UnnamedCpuCode = {0, Default, 1, 0, 1};

constexpr bool CpuCodeTableOrdered() {
    for (size_t i = 1; i < std::size(CpuCodeTable); ++i) {
        if (CpuCodeTable[i - 1].cpuCode >= CpuCodeTable[i].cpuCode) return false;
    }
    return true;
}
static_assert(CpuCodeTableOrdered(), "each CPU code has one row");

using AreaAddressRow = std::array<uint32_t, AreaGroupCount>;

// One row per entry in the order of AreaEntry, one column per group in the
// order of AreaGroup. G152's step run address serves code 162 only (152 and
// 154 have no step run area); the Default group's proper code lies where
// system data 2 says.
// clang-format off
constexpr std::array<AreaAddressRow, AreaEntryCount> AreaAddressTableInitial = {{
//   G161     G152     G163     G164     G146     Default
    {0x9D20,  0xAD40,  0xAD40,  0x70D40, 0x70D40, 0x70D40},  // memory cassette information 1
    {0xD600,  0xD800,  0xD600,  0x72000, 0x72000, 0x72000},  // memory cassette information 2
    {0xAE00,  0xAE00,  0xAE00,  0x70E00, 0x70E00, 0x70E00},  // parameter work
    {0x0,     0xAD4E,  0xAD4E,  0x70D4E, 0x70D4E, 0x70D4E},  // file register segment
    {0x402,   0x402,   0x80,    0x402,   0x402,   0x402},    // monitor work
    {0x10000, 0x10000, 0x10000, 0x10000, 0x10000, 0x10000},  // parameter, modes 2 and 3
    {0x10000, 0x20000, 0x20000, 0x20000, 0x20000, 0x20000},  // parameter, other modes
    {0xA000,  0xA000,  0xA000,  0x70000, 0x70000, 0x70000},  // run flag
    {0xA600,  0xA600,  0xA600,  0x70600, 0x70600, 0x70600},  // run write
    {0xAB40,  0xAB40,  0xAB40,  0x70B40, 0x73000, 0x7E800},  // card information
    {0xAC00,  0xAC00,  0xAC00,  0x70C00, 0x70C00, AreaInSystemData},  // proper code
    {0xA0DF,  0xA0DF,  0xA0DF,  0x700DF, 0x700DF, 0x700DF},  // step run
}};
// clang-format on

constexpr uint32_t InitialAddressGet(AreaGroup group, AreaEntry entry) {
    return AreaAddressTableInitial[static_cast<size_t>(entry)][static_cast<size_t>(group)];
}
static_assert(InitialAddressGet(Default, AreaEntry::CardInformation) == 0x7E800 &&
                  InitialAddressGet(G163, AreaEntry::MoniterWork) == 0x80 &&
                  InitialAddressGet(G161, AreaEntry::StepRun) == 0xA0DF,
              "rows follow AreaEntry, columns follow AreaGroup");

// The table every object reads. Constant-initialised, so it holds the
// contents above from the moment the module is loaded.
constinit std::array<AreaAddressRow, AreaEntryCount> AreaAddressTable = AreaAddressTableInitial;

uint32_t& AreaAddressEntry(AreaGroup group, AreaEntry entry) {
    return AreaAddressTable[static_cast<size_t>(entry)][static_cast<size_t>(group)];
}

}  // namespace

const CpuCodeRow* CpuCodeRowFind(uint32_t cpuCode) {
    for (const auto& row : CpuCodeTable) {
        if (row.cpuCode == cpuCode) return &row;
    }
    return nullptr;
}

const CpuCodeRow& CpuCodeRowGet(uint32_t cpuCode) {
    const CpuCodeRow* row = CpuCodeRowFind(cpuCode);
    return row != nullptr ? *row : UnnamedCpuCode;
}

uint32_t AreaAddressGet(AreaGroup group, AreaEntry entry) { return AreaAddressEntry(group, entry); }

void AreaCardInformationCopy(AreaGroup source, AreaGroup target) {
    AreaAddressEntry(target, AreaEntry::CardInformation) =
        AreaAddressEntry(source, AreaEntry::CardInformation);
}

#if defined(KOCPU_TEST_HOOKS)
void AreaAddressTableReset() { AreaAddressTable = AreaAddressTableInitial; }
#endif
