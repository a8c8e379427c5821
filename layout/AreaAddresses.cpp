// Area addresses that follow from the CPU code's group in the area address
// table and from the cassette layout.
#include "layout/AreaAddresses.h"

#include "kocpu/kocpu.h"
#include "tables/AreaAddressTable.h"
#include "tables/ByteRecord.h"
#include "tables/PITables.h"

namespace {

constexpr uint32_t ParameterAreaSize = 4096;
constexpr uint32_t SubProgramGap = 1024;  // between the main micon program and sub program 1
constexpr uint32_t FixedCommentAddress = 0xC800;  // CPUs whose comments are not in the cassette
// On this cassette type sub program 1 stays behind the main program in every
// operation mode.
constexpr uint32_t CasetTypeFixedSubProgram = 9;

AreaGroup AreaGroupGet(uint32_t cpuCode) { return CpuCodeRowGet(cpuCode).group; }

// Operation modes 2 and 3 take the parameters from their own address and
// move sub program 1.
bool AlternativeModeIs(uint32_t romRamOperation) {
    return romRamOperation == 2 || romRamOperation == 3;
}

uint32_t TableAddressOut(uint32_t cpuCode, AreaEntry entry, uint8_t* address3, uint8_t* flag) {
    Bytes24Write(address3, AreaAddressGet(AreaGroupGet(cpuCode), entry));
    *flag = 1;
    return 0;
}

}  // namespace

namespace Layout {

// ---- Parameters and programs ----------------------------------------------

uint32_t ParameterAddressGet(const CpuSettings& settings) {
    AreaEntry entry = AlternativeModeIs(settings.RomRamOperation) ? AreaEntry::ParameterMode23
                                                                  : AreaEntry::ParameterOther;
    return AreaAddressGet(AreaGroupGet(settings.CpuCode), entry);
}

uint32_t MainProgramAddressGet(const CpuSettings& settings) {
    return ParameterAddressGet(settings) + ParameterAreaSize;
}

uint32_t MainMiconAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag) {
    *address = ParameterAddressGet(settings) + 2 * settings.MainProgramSize + ParameterAreaSize;
    *flag = 1;
    return 0;
}

// In operation mode 1, and whenever the cassette is of type 9, sub program 1
// follows the main micon program after a 1024-byte gap. In modes 2 and 3 on
// the other cassettes it moves to the cassette's start; in mode 2 it then
// sits 1024 bytes in.
uint32_t Sub1ProgramAddressGet(const CpuSettings& settings) {
    uint32_t address = ParameterAddressGet(settings);
    if (AlternativeModeIs(settings.RomRamOperation) &&
        settings.CasetType != CasetTypeFixedSubProgram) {
        address = settings.CasetBase;
        if (settings.RomRamOperation == 2) return address + SubProgramGap;
    }
    return address + settings.MainMiconSize + 2 * settings.MainProgramSize + ParameterAreaSize +
           SubProgramGap;
}

// The sub 1 micon program follows sub program 1 wherever that lies.
uint32_t Sub1MiconAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag) {
    *address = Sub1ProgramAddressGet(settings) + 2 * settings.Sub1ProgramSize;
    *flag = 1;
    return 0;
}

// ---- The top areas of the cassette ----------------------------------------

// From the cassette's top downwards lie the comments, the file registers, the
// status latch copy of the file registers, the status latch data and the
// sampling trace; the extended file register blocks 1 ... 9 continue below,
// so the sampling trace begins where a block 0 would.
uint32_t CommentAddressGet(const CpuSettings& settings) {
    if (CpuCodeRowGet(settings.CpuCode).cassetteAreas == 0) return FixedCommentAddress;
    return settings.CasetBase + settings.CasetSize - 2 * settings.CommentSize;
}

uint32_t SamplingTraceAddressGet(const CpuSettings& settings) {
    if (CpuCodeRowGet(settings.CpuCode).cassetteAreas == 0) return ResultAreaNotAvailable;
    return settings.TopAreasBottomGet();
}

uint32_t StatusLatchDataAddressGet(const CpuSettings& settings) {
    if (CpuCodeRowGet(settings.CpuCode).cassetteAreas == 0) return ResultAreaNotAvailable;
    return settings.TopAreasBottomGet() + settings.SamplingTraceSize;
}

uint32_t StatusLatchFileRAddressGet(const CpuSettings& settings) {
    if (CpuCodeRowGet(settings.CpuCode).cassetteAreas == 0) return ResultAreaNotAvailable;
    return settings.TopAreasBottomGet() + settings.SamplingTraceSize + settings.StatusLatchDataSize;
}

// ---- Fixed areas of the group ---------------------------------------------

uint32_t MoniterWorkAddressGet(const CpuSettings& settings) {
    return AreaAddressGet(AreaGroupGet(settings.CpuCode), AreaEntry::MoniterWork);
}

uint32_t MemoryCasetInfomation1AddressGet(const CpuSettings& settings, uint8_t* address3,
                                          uint8_t* flag) {
    return TableAddressOut(settings.CpuCode, AreaEntry::MemoryCasetInfomation1, address3, flag);
}

uint32_t MemoryCasetInfomation2AddressGet(const CpuSettings& settings, uint8_t* address3,
                                          uint8_t* flag) {
    return TableAddressOut(settings.CpuCode, AreaEntry::MemoryCasetInfomation2, address3, flag);
}

uint32_t ParameterWorkAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag) {
    return TableAddressOut(settings.CpuCode, AreaEntry::ParameterWork, address3, flag);
}

uint32_t FileRSegmentAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag) {
    return TableAddressOut(settings.CpuCode, AreaEntry::FileRSegment, address3, flag);
}

uint32_t RunFlagAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag) {
    return TableAddressOut(settings.CpuCode, AreaEntry::RunFlag, address3, flag);
}

uint32_t RunWriteAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag) {
    return TableAddressOut(settings.CpuCode, AreaEntry::RunWrite, address3, flag);
}

// The Default group keeps its proper code where the host's system data 2 says.
uint32_t ProperCodeAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag) {
    uint32_t entry = AreaAddressGet(AreaGroupGet(settings.CpuCode), AreaEntry::ProperCode);
    *address = entry != AreaInSystemData
                   ? entry
                   : Bytes24Read(settings.SystemData2 + SystemData2Field::ProperCodeAddress);
    *flag = 1;
    return 0;
}

// A CPU without a step run area reports it absent and leaves the address as
// the host had it.
uint32_t StepRunAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag) {
    const CpuCodeRow& row = CpuCodeRowGet(settings.CpuCode);
    if (row.stepRunArea == 0) {
        *flag = 0;
        return 0;
    }
    *address = AreaAddressGet(row.group, AreaEntry::StepRun);
    *flag = 1;
    return 0;
}

// ---- PI table ----------------------------------------------------------------

// An index past the four entries names no PI area: the answer says so and
// writes nothing.
uint32_t PITableAddressGet(const FamilyView& family, int32_t index, uint32_t* value) {
    if (index < 0 || index >= PITableEntryCount) return ResultAreaNotAvailable;
    *value = family.piTable[index];
    return 0;
}

}  // namespace Layout
