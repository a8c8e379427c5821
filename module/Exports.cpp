// The forwarding exports: each hands its arguments to the CPU object's virtual
// operation of the same name and returns what it returns. The object's family
// decides whether the operation does work or answers ResultNotSupported.
#include "cpu/KoCommunicationCPU.h"

// Gives callers a flat C interface to the CPU object: the object pointer comes first, the
// remaining arguments pass through unconverted, and the virtual call selects the family's body.
// The macro supplies linkage, calling convention and noexcept, and the braces after each use are
// the function body. The parameter list is passed in its own parentheses so that its commas do not
// split the macro arguments. Because of noexcept, an exception leaving an operation ends the
// process through std::terminate instead of crossing into the caller. The exports keep no state,
// so cpu must point to a live object, and any order of calls comes from the data that object
// holds.
#define KOCPU_EXPORT(result, name, parameters) \
    extern "C" KOCPU_API result KOCPU_CALL name parameters noexcept

// clang-format off
KOCPU_EXPORT(void, CpuCodeSet, (KoCommunicationCPU* cpu, uint32_t code)) { cpu->CpuCodeSet(code); }
KOCPU_EXPORT(void, NestcpuCodeSet, (KoCommunicationCPU* cpu, uint32_t code)) { cpu->NestcpuCodeSet(code); }
KOCPU_EXPORT(void, CasetTypeSet, (KoCommunicationCPU* cpu, uint32_t type)) { cpu->CasetTypeSet(type); }
KOCPU_EXPORT(void, CasetProtectSet, (KoCommunicationCPU* cpu, uint32_t bits)) { cpu->CasetProtectSet(bits); }
KOCPU_EXPORT(void, KiteCasetProtectSet, (KoCommunicationCPU* cpu, uint32_t bits)) { cpu->KiteCasetProtectSet(bits); }
KOCPU_EXPORT(void, RomRamOperationSet, (KoCommunicationCPU* cpu, uint32_t selector)) { cpu->RomRamOperationSet(selector); }
KOCPU_EXPORT(void, E2RomRamOperationSet, (KoCommunicationCPU* cpu, uint32_t value)) { cpu->E2RomRamOperationSet(value); }
KOCPU_EXPORT(void, FileRSegmentSet, (KoCommunicationCPU* cpu, uint32_t segment)) { cpu->FileRSegmentSet(segment); }
KOCPU_EXPORT(void, ParameterWorkSet, (KoCommunicationCPU* cpu, const void* record96)) { cpu->ParameterWorkSet(record96); }
KOCPU_EXPORT(void, StatusLatchSizeSet, (KoCommunicationCPU* cpu, uint32_t flags)) { cpu->StatusLatchSizeSet(flags); }
KOCPU_EXPORT(void, SystemDataSet, (KoCommunicationCPU* cpu, const void* record38)) { cpu->SystemDataSet(record38); }
KOCPU_EXPORT(void, SystemData1Set, (KoCommunicationCPU* cpu, const void* record41)) { cpu->SystemData1Set(record41); }
KOCPU_EXPORT(void, SystemData2Set, (KoCommunicationCPU* cpu, const void* record96)) { cpu->SystemData2Set(record96); }
KOCPU_EXPORT(void, SystemData3Set, (KoCommunicationCPU* cpu, const void* record56)) { cpu->SystemData3Set(record56); }
KOCPU_EXPORT(void, SystemData6Set, (KoCommunicationCPU* cpu, const void* record16)) { cpu->SystemData6Set(record16); }
KOCPU_EXPORT(void, ExtendFileRSet, (KoCommunicationCPU* cpu, const void* blockMap72)) { cpu->ExtendFileRSet(blockMap72); }
KOCPU_EXPORT(void, ExtendCasetSizeSet, (KoCommunicationCPU* cpu, uint32_t size)) { cpu->ExtendCasetSizeSet(size); }
KOCPU_EXPORT(uint32_t, NestcpuCodeGet, (KoCommunicationCPU* cpu)) { return cpu->NestcpuCodeGet(); }
KOCPU_EXPORT(uint32_t, CasetTypeGet, (KoCommunicationCPU* cpu)) { return cpu->CasetTypeGet(); }
KOCPU_EXPORT(uint32_t, RomRamOperationGet, (KoCommunicationCPU* cpu)) { return cpu->RomRamOperationGet(); }
KOCPU_EXPORT(uint32_t, SystemData1Get, (KoCommunicationCPU* cpu, void* buffer)) { return cpu->SystemData1Get(buffer); }
KOCPU_EXPORT(uint32_t, ParameterWorkGet, (KoCommunicationCPU* cpu, void* buffer96)) { return cpu->ParameterWorkGet(buffer96); }
KOCPU_EXPORT(uint32_t, ExtendFileRGet, (KoCommunicationCPU* cpu, void* buffer72)) { return cpu->ExtendFileRGet(buffer72); }
KOCPU_EXPORT(uint32_t, MainProgramSizeGet, (KoCommunicationCPU* cpu)) { return cpu->MainProgramSizeGet(); }
KOCPU_EXPORT(uint32_t, Sub1ProgramSizeGet, (KoCommunicationCPU* cpu)) { return cpu->Sub1ProgramSizeGet(); }
KOCPU_EXPORT(uint32_t, Sub2ProgramSizeGet, (KoCommunicationCPU* cpu)) { return cpu->Sub2ProgramSizeGet(); }
KOCPU_EXPORT(uint32_t, Sub3ProgramSizeGet, (KoCommunicationCPU* cpu)) { return cpu->Sub3ProgramSizeGet(); }
KOCPU_EXPORT(uint32_t, MainMiconSizeGet, (KoCommunicationCPU* cpu)) { return cpu->MainMiconSizeGet(); }
KOCPU_EXPORT(uint32_t, Sub1MiconSizeGet, (KoCommunicationCPU* cpu)) { return cpu->Sub1MiconSizeGet(); }
KOCPU_EXPORT(uint32_t, CommentSizeGet, (KoCommunicationCPU* cpu)) { return cpu->CommentSizeGet(); }
KOCPU_EXPORT(uint32_t, ExtendCommentSizeGet, (KoCommunicationCPU* cpu)) { return cpu->ExtendCommentSizeGet(); }
KOCPU_EXPORT(uint32_t, FileRSizeGet, (KoCommunicationCPU* cpu)) { return cpu->FileRSizeGet(); }
KOCPU_EXPORT(uint32_t, CasetSizeGet, (KoCommunicationCPU* cpu)) { return cpu->CasetSizeGet(); }
KOCPU_EXPORT(uint32_t, SamplingTraceSizeGet, (KoCommunicationCPU* cpu)) { return cpu->SamplingTraceSizeGet(); }
KOCPU_EXPORT(uint32_t, StatusLatchDataSizeGet, (KoCommunicationCPU* cpu)) { return cpu->StatusLatchDataSizeGet(); }
KOCPU_EXPORT(uint32_t, StatusLatchFileRSizeGet, (KoCommunicationCPU* cpu)) { return cpu->StatusLatchFileRSizeGet(); }
KOCPU_EXPORT(uint32_t, SedgeParameterSizeGet, (KoCommunicationCPU* cpu)) { return cpu->SedgeParameterSizeGet(); }
KOCPU_EXPORT(uint32_t, ParameterAddressGet, (KoCommunicationCPU* cpu)) { return cpu->ParameterAddressGet(); }
KOCPU_EXPORT(uint32_t, MainProgramAddressGet, (KoCommunicationCPU* cpu)) { return cpu->MainProgramAddressGet(); }
KOCPU_EXPORT(uint32_t, Sub1ProgramAddressGet, (KoCommunicationCPU* cpu)) { return cpu->Sub1ProgramAddressGet(); }
KOCPU_EXPORT(uint32_t, CommentAddressGet, (KoCommunicationCPU* cpu)) { return cpu->CommentAddressGet(); }
KOCPU_EXPORT(uint32_t, ExtendCommentAddressGet, (KoCommunicationCPU* cpu)) { return cpu->ExtendCommentAddressGet(); }
KOCPU_EXPORT(uint32_t, SamplingTraceAddressGet, (KoCommunicationCPU* cpu)) { return cpu->SamplingTraceAddressGet(); }
KOCPU_EXPORT(uint32_t, StatusLatchDataAddressGet, (KoCommunicationCPU* cpu)) { return cpu->StatusLatchDataAddressGet(); }
KOCPU_EXPORT(uint32_t, StatusLatchFileRAddressGet, (KoCommunicationCPU* cpu)) { return cpu->StatusLatchFileRAddressGet(); }
KOCPU_EXPORT(uint32_t, MoniterWorkAddressGet, (KoCommunicationCPU* cpu)) { return cpu->MoniterWorkAddressGet(); }
KOCPU_EXPORT(uint32_t, CpuTypeAddressGet, (KoCommunicationCPU* cpu)) { return cpu->CpuTypeAddressGet(); }
KOCPU_EXPORT(uint32_t, MemoryCasetInfomation1AddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->MemoryCasetInfomation1AddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, MemoryCasetInfomation2AddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->MemoryCasetInfomation2AddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, ParameterWorkAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->ParameterWorkAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, FileRSegmentAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->FileRSegmentAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, RunFlagAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->RunFlagAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, RunWriteAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->RunWriteAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, ParameterDefaultAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->ParameterDefaultAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, ExtendFileRAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->ExtendFileRAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, BreakdownHistoryAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->BreakdownHistoryAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, OnlineSamplingTraceAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->OnlineSamplingTraceAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, OnlineStatusLatchAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->OnlineStatusLatchAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, StepRunBreakAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint32_t* flag)) { return cpu->StepRunBreakAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, StepRunDeviceBreakAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint32_t* flag)) { return cpu->StepRunDeviceBreakAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, SubProgramMemoryAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->SubProgramMemoryAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, QuillParameterAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->QuillParameterAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, NewLinkInfomationAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->NewLinkInfomationAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, RootingParameterAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->RootingParameterAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, PIWorkAreaAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->PIWorkAreaAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, RefreshParameterAddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->RefreshParameterAddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, MemoryCasetInfomation3AddressGet, (KoCommunicationCPU* cpu, uint8_t* address3, uint8_t* flag)) { return cpu->MemoryCasetInfomation3AddressGet(address3, flag); }
KOCPU_EXPORT(uint32_t, MainMiconAddressGet, (KoCommunicationCPU* cpu, uint32_t* address, uint32_t* flag)) { return cpu->MainMiconAddressGet(address, flag); }
KOCPU_EXPORT(uint32_t, Sub1MiconAddressGet, (KoCommunicationCPU* cpu, uint32_t* address, uint32_t* flag)) { return cpu->Sub1MiconAddressGet(address, flag); }
KOCPU_EXPORT(uint32_t, ProperCodeAddressGet, (KoCommunicationCPU* cpu, uint32_t* address, uint32_t* flag)) { return cpu->ProperCodeAddressGet(address, flag); }
KOCPU_EXPORT(uint32_t, StepRunAddressGet, (KoCommunicationCPU* cpu, uint32_t* address, uint32_t* flag)) { return cpu->StepRunAddressGet(address, flag); }
KOCPU_EXPORT(uint32_t, SfcWorkAddressGet, (KoCommunicationCPU* cpu, uint32_t* address, uint32_t* flag)) { return cpu->SfcWorkAddressGet(address, flag); }
KOCPU_EXPORT(uint32_t, QuillParameterSizeGet, (KoCommunicationCPU* cpu, uint8_t* value)) { return cpu->QuillParameterSizeGet(value); }
KOCPU_EXPORT(uint32_t, QuillUnitequipSheetsGet, (KoCommunicationCPU* cpu, uint8_t* value)) { return cpu->QuillUnitequipSheetsGet(value); }
KOCPU_EXPORT(uint32_t, DataBlockNumberGet, (KoCommunicationCPU* cpu, uint8_t* value)) { return cpu->DataBlockNumberGet(value); }
KOCPU_EXPORT(uint32_t, PITableAddressGet, (KoCommunicationCPU* cpu, int32_t index, uint32_t* value)) { return cpu->PITableAddressGet(index, value); }
KOCPU_EXPORT(uint32_t, ExtendFileRBlockNumberAddressGet, (KoCommunicationCPU* cpu, int32_t blockNumber, uint32_t* address)) { return cpu->ExtendFileRBlockNumberAddressGet(blockNumber, address); }
KOCPU_EXPORT(uint32_t, ExtendFileRBlockNumberGet, (KoCommunicationCPU* cpu, int32_t address, uint32_t* blockNumber)) { return cpu->ExtendFileRBlockNumberGet(address, blockNumber); }
KOCPU_EXPORT(uint32_t, WriteProtectCheck, (KoCommunicationCPU* cpu, int32_t firstAddress, int32_t lastAddress)) { return cpu->WriteProtectCheck(firstAddress, lastAddress); }
KOCPU_EXPORT(uint32_t, KiteWriteProtectCheck, (KoCommunicationCPU* cpu, int32_t firstAddress, int32_t lastAddress)) { return cpu->KiteWriteProtectCheck(firstAddress, lastAddress); }
KOCPU_EXPORT(uint32_t, WriteProtectWindowGet, (KoCommunicationCPU* cpu, uint32_t index, WriteProtectWindow* window)) { return cpu->WriteProtectWindowGet(index, window); }
KOCPU_EXPORT(uint32_t, DeviceVocabularyGet, (KoCommunicationCPU* cpu, uint32_t index, DeviceVocabulary* entry)) { return cpu->DeviceVocabularyGet(index, entry); }
KOCPU_EXPORT(uint32_t, FileRAddressGet, (KoCommunicationCPU* cpu)) { return cpu->FileRAddressGet(); }
KOCPU_EXPORT(uint32_t, CardInformationAddressGet, (KoCommunicationCPU* cpu, uint32_t* address, uint32_t* flag)) { return cpu->CardInformationAddressGet(address, flag); }
KOCPU_EXPORT(uint32_t, CardInformationAddressChange, (KoCommunicationCPU* cpu, uint32_t cpuCode)) { return cpu->CardInformationAddressChange(cpuCode); }
KOCPU_EXPORT(uint32_t, DeviceConvert, (KoCommunicationCPU* cpu, DeviceConvertRequest* request)) { return cpu->DeviceConvert(request); }
KOCPU_EXPORT(uint32_t, DeviceCheckConvert, (KoCommunicationCPU* cpu, DeviceDesignationRecord* record)) { return cpu->DeviceCheckConvert(record); }
KOCPU_EXPORT(uint32_t, DeviceNameGet, (KoCommunicationCPU* cpu, void* buffer)) { return cpu->DeviceNameGet(buffer); }
KOCPU_EXPORT(uint32_t, DeviceAddressConvert, (KoCommunicationCPU* cpu, const DeviceAddressRecord* record, uint32_t* value)) { return cpu->DeviceAddressConvert(record, value); }
KOCPU_EXPORT(uint32_t, DeviceDesignationDiagnose, (KoCommunicationCPU* cpu, const DeviceDesignationRecord* record, DeviceDesignationDiagnosis* diagnosis)) { return cpu->DeviceDesignationDiagnose(record, diagnosis); }
KOCPU_EXPORT(uint32_t, DeviceLocationGet, (KoCommunicationCPU* cpu, uint32_t address, DeviceLocation* locations, int32_t capacity, int32_t* found)) { return cpu->DeviceLocationGet(address, locations, capacity, found); }
KOCPU_EXPORT(uint32_t, DeviceAddressTextGet, (KoCommunicationCPU* cpu, const DeviceAddressRecord* record, KoString* text)) { return cpu->DeviceAddressTextGet(record, text); }
KOCPU_EXPORT(uint32_t, SetCpuData, (KoCommunicationCPU* cpu, uint32_t requestCode, void* record32)) { return cpu->SetCpuData(requestCode, record32); }
KOCPU_EXPORT(uint32_t, RequestManagePointGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->RequestManagePointGet(a1); }
KOCPU_EXPORT(uint32_t, RequestManagePointGet1, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { return cpu->RequestManagePointGet1(a1, a2); }
KOCPU_EXPORT(uint32_t, RequestManagePointGet2, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3)) { return cpu->RequestManagePointGet2(a1, a2, a3); }
KOCPU_EXPORT(uint32_t, RequestCodeGet, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3)) { return cpu->RequestCodeGet(a1, a2, a3); }
KOCPU_EXPORT(uint32_t, OtherPatyConfirmationGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->OtherPatyConfirmationGet(a1); }
KOCPU_EXPORT(uint32_t, SystemData1AddressGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->SystemData1AddressGet(a1); }
KOCPU_EXPORT(uint32_t, MiconProgramAddressGet, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { return cpu->MiconProgramAddressGet(a1, a2); }
KOCPU_EXPORT(uint32_t, DeviceSequenceConvert, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6)) { return cpu->DeviceSequenceConvert(a1, a2, a3, a4, a5, a6); }
KOCPU_EXPORT(uint32_t, DeviceSequenceConvertEX, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6)) { return cpu->DeviceSequenceConvertEX(a1, a2, a3, a4, a5, a6); }
KOCPU_EXPORT(uint32_t, DeviceTypeCheck, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { return cpu->DeviceTypeCheck(a1, a2); }
KOCPU_EXPORT(void, DeviceCheckTableMake, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3)) { cpu->DeviceCheckTableMake(a1, a2, a3); }
KOCPU_EXPORT(void, DeviceCheckTableMake2, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { cpu->DeviceCheckTableMake2(a1, a2); }
KOCPU_EXPORT(uint32_t, DevicePointTableSizeGet, (KoCommunicationCPU* cpu)) { return cpu->DevicePointTableSizeGet(); }
KOCPU_EXPORT(uint32_t, DevicePointTableAddressGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->DevicePointTableAddressGet(a1); }
KOCPU_EXPORT(void, DevicePointTableGet, (KoCommunicationCPU* cpu, uint32_t a1)) { cpu->DevicePointTableGet(a1); }
KOCPU_EXPORT(void, WorkDeviceTableMake, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { cpu->WorkDeviceTableMake(a1, a2); }
KOCPU_EXPORT(uint32_t, WorkDeviceTableRead, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3)) { return cpu->WorkDeviceTableRead(a1, a2, a3); }
KOCPU_EXPORT(void, WorkDeviceConvert, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4)) { cpu->WorkDeviceConvert(a1, a2, a3, a4); }
KOCPU_EXPORT(uint32_t, WorkDeviceTopNumber, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->WorkDeviceTopNumber(a1); }
KOCPU_EXPORT(uint32_t, DeviceSizeCheckConvert, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { return cpu->DeviceSizeCheckConvert(a1, a2); }
KOCPU_EXPORT(uint32_t, UnitTypeNameGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->UnitTypeNameGet(a1); }
KOCPU_EXPORT(uint32_t, PeculiarCodeGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->PeculiarCodeGet(a1); }
KOCPU_EXPORT(uint32_t, CpuBufferSizeGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->CpuBufferSizeGet(a1); }
KOCPU_EXPORT(uint32_t, CountValueGet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->CountValueGet(a1); }
KOCPU_EXPORT(uint32_t, DeviceRangeTableGet, (KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2)) { return cpu->DeviceRangeTableGet(a1, a2); }
KOCPU_EXPORT(uint32_t, DeviceNumberSet, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->DeviceNumberSet(a1); }
KOCPU_EXPORT(uint32_t, DeviceConvertEX, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->DeviceConvertEX(a1); }
KOCPU_EXPORT(uint32_t, DeviceCheckConvertEX, (KoCommunicationCPU* cpu, uint32_t a1)) { return cpu->DeviceCheckConvertEX(a1); }
// clang-format on
