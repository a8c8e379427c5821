// The CPU-code groups of the memory map and the process-wide area address
// table: the fixed area addresses of each group, shared by every CPU object
// of the process. Only the card information entries ever change, and only
// through AreaCardInformationCopy.
#pragma once

#include <cstddef>
#include <cstdint>

// The groups in the column order of the area address table.
enum class AreaGroup : uint8_t { G161, G152, G163, G164, G146, Default };
constexpr size_t AreaGroupCount = 6;

// Marks an entry whose address the host stored in a system data record
// instead; addresses are 24-bit, so no real entry can hold this value.
constexpr uint32_t AreaInSystemData = 0xFFFFFFFF;

// The entries of a group, in the row order of the area address table.
// Parameter addresses come in two: one for operation modes 2 and 3, one for
// the other modes.
enum class AreaEntry : uint8_t {
    MemoryCasetInfomation1,
    MemoryCasetInfomation2,
    ParameterWork,
    FileRSegment,
    MoniterWork,
    ParameterMode23,
    ParameterOther,
    RunFlag,
    RunWrite,
    CardInformation,
    ProperCode,  // AreaInSystemData in the Default group: from system data 2
    StepRun,
};
constexpr size_t AreaEntryCount = 12;

// What the memory map knows of one CPU code beyond its group.
struct CpuCodeRow {
    uint32_t cpuCode;
    AreaGroup group;
    // 0: the CPU has no step run area; the query flags 0 and writes no address.
    uint8_t stepRunArea;
    // 1: a write protection check also asks the object's Kite check.
    uint8_t kiteProtect;
    // 0: the CPU's comments, status latch and sampling trace are not in the
    // memory cassette (comments at a fixed address, no status latch or
    // sampling trace), and its protect switch guards one fixed range instead
    // of the cassette ranges.
    uint8_t cassetteAreas;
};

// The row of a CPU code the memory map names, or null for any other code.
const CpuCodeRow* CpuCodeRowFind(uint32_t cpuCode);

// The row of any CPU code: an unnamed code answers as a Default-group code.
const CpuCodeRow& CpuCodeRowGet(uint32_t cpuCode);

// The current address of an entry for a group.
uint32_t AreaAddressGet(AreaGroup group, AreaEntry entry);

// Copies the card information entry of one group into another's. The table
// is read and written without a lock; a host that redirects card information
// while other threads query addresses serialises those calls itself.
void AreaCardInformationCopy(AreaGroup source, AreaGroup target);

#if defined(KOCPU_TEST_HOOKS)
// Puts every entry back to the contents the table has at load. Only the unit
// tests' build of the module has it, so that a test that redirects card
// information leaves the table as the next test expects it.
void AreaAddressTableReset();
#endif
