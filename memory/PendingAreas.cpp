// Placeholders of the area queries until they are built.
#include "cpu/KoCommunicationCPUEgret.h"

// Answers ResultNotSupported from every body here, whatever the arguments or the state of the
// object. The parameters have no names because nothing reads them, and nothing is written through
// the pointers, so a caller's variables keep their earlier content. The bodies are spread over the
// Wren, Lark, Heron and Egret classes, and a virtual call picks the one that belongs to the
// object. No state is read or changed, so these calls need no order among themselves.
uint32_t KoCommunicationCPUWren::WriteProtectCheck(int32_t, int32_t) { return ResultNotSupported; }
// The two pointers are outputs for a three-byte address and its flag. Neither is filled, so a
// caller has to test the result before it looks at them.
uint32_t KoCommunicationCPUWren::MemoryCasetInfomation1AddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::MemoryCasetInfomation2AddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ParameterWorkAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::FileRSegmentAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
// This kind of query has no output pointer: its result is the address itself. ResultNotSupported
// therefore arrives where an address is expected and has to be compared for before use.
uint32_t KoCommunicationCPUWren::MoniterWorkAddressGet() { return ResultNotSupported; }
// Sizes share the return value with the error code too, so a total built from several size queries
// must test each part before adding it.
uint32_t KoCommunicationCPUWren::MainProgramSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::Sub1ProgramSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::Sub2ProgramSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::Sub3ProgramSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ParameterAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::RunFlagAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::MainMiconSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::Sub1MiconSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::CommentSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::CommentAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ExtendCommentSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::CasetSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::MainProgramAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::Sub1ProgramAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::RunWriteAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::SamplingTraceAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::SamplingTraceSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::StatusLatchDataAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::StatusLatchFileRAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::StatusLatchDataSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::StatusLatchFileRSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::CpuTypeAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ExtendFileRAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::SedgeParameterSizeGet() { return ResultNotSupported; }
// The index is not looked at, so valid and invalid entries get the same answer and the value
// behind the pointer stays as it was.
uint32_t KoCommunicationCPUWren::PITableAddressGet(int32_t, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ParameterDefaultAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
// Here the address output is one 32-bit word, not three bytes as in the uint8_t pairs above. The
// signature must match the class declaration exactly, or the definition does not compile.
uint32_t KoCommunicationCPUWren::MainMiconAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::Sub1MiconAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::CardInformationAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ProperCodeAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::StepRunAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::FileRSizeGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::SfcWorkAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
// The argument is dropped and the object is left unchanged, so later card information queries are
// unaffected by this call.
uint32_t KoCommunicationCPUWren::CardInformationAddressChange(uint32_t) { return ResultNotSupported; }
uint32_t KoCommunicationCPULark::ExtendCommentAddressGet() { return ResultNotSupported; }
uint32_t KoCommunicationCPULark::BreakdownHistoryAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPULark::OnlineSamplingTraceAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPULark::OnlineStatusLatchAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
// The pair is mixed: a byte pointer for the address and a 32-bit pointer for the flag.
uint32_t KoCommunicationCPULark::StepRunBreakAddressGet(uint8_t*, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPULark::StepRunDeviceBreakAddressGet(uint8_t*, uint32_t*) { return ResultNotSupported; }
// WriteProtectCheck hands on any nonzero result of this check, so this code can reach a host that
// asked only the general question.
uint32_t KoCommunicationCPUHeron::KiteWriteProtectCheck(int32_t, int32_t) { return ResultNotSupported; }
// The size would leave through the pointer and the return value is only a status, unlike the size
// queries without arguments.
uint32_t KoCommunicationCPUHeron::QuillParameterSizeGet(uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::QuillUnitequipSheetsGet(uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::DataBlockNumberGet(uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::SubProgramMemoryAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::QuillParameterAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::NewLinkInfomationAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::RootingParameterAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::PIWorkAreaAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::RefreshParameterAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUHeron::MemoryCasetInfomation3AddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
// Egret has a body of its own for this query, so a change to Wren's does not reach an Egret
// object.
uint32_t KoCommunicationCPUEgret::MoniterWorkAddressGet() { return ResultNotSupported; }
