// Area addresses that follow from the CPU code's group in the area address
// table and from the cassette layout the settings describe: parameters,
// programs and their micon programs, the top areas of the cassette, the fixed
// work areas, the card information and the PI table entries. Each answers as
// the operation of the same name does; the three-byte forms write the address
// least significant byte first and a flag of 1.
#pragma once

#include <cstdint>

#include "model/CpuSettings.h"
#include "model/FamilyView.h"

namespace Layout {

uint32_t ParameterAddressGet(const CpuSettings& settings);
uint32_t MainProgramAddressGet(const CpuSettings& settings);
uint32_t MainMiconAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag);
uint32_t Sub1ProgramAddressGet(const CpuSettings& settings);
uint32_t Sub1MiconAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag);

// The top areas; a CPU whose areas lie outside the cassette has comments at
// a fixed address and no status latch or sampling trace
// (ResultAreaNotAvailable).
uint32_t CommentAddressGet(const CpuSettings& settings);
uint32_t SamplingTraceAddressGet(const CpuSettings& settings);
uint32_t StatusLatchDataAddressGet(const CpuSettings& settings);
uint32_t StatusLatchFileRAddressGet(const CpuSettings& settings);

// The fixed areas of the CPU code's group.
uint32_t MoniterWorkAddressGet(const CpuSettings& settings);
uint32_t MemoryCasetInfomation1AddressGet(const CpuSettings& settings, uint8_t* address3,
                                          uint8_t* flag);
uint32_t MemoryCasetInfomation2AddressGet(const CpuSettings& settings, uint8_t* address3,
                                          uint8_t* flag);
uint32_t ParameterWorkAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag);
uint32_t FileRSegmentAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag);
uint32_t RunFlagAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag);
uint32_t RunWriteAddressGet(const CpuSettings& settings, uint8_t* address3, uint8_t* flag);
uint32_t ProperCodeAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag);
uint32_t StepRunAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag);

// The card information entry of the group, and its redirection: the group
// of cpuCode's low byte lends its entry to the settings' group, for every
// object of the process.
uint32_t CardInformationAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag);
uint32_t CardInformationAddressChange(const CpuSettings& settings, uint32_t cpuCode);

// An entry of the family's PI table.
uint32_t PITableAddressGet(const FamilyView& family, int32_t index, uint32_t* value);

}  // namespace Layout
