// The area addresses each family reads from the system data records its
// host stored, handed to the record reading of the layout.
#include "layout/RecordAddresses.h"

#include "cpu/KoCommunicationCPUEgret.h"

using Layout::RecordAddressOut;

// ---- System data 1 and 2, every family --------------------------------------

uint32_t KoCommunicationCPUWren::CpuTypeAddressGet() {
    return Bytes24Read(SystemData1 + SystemData1Field::CpuTypeAddress);
}

// System data 1 carries no flag for the parameter default: it is always there.
uint32_t KoCommunicationCPUWren::ParameterDefaultAddressGet(uint8_t* address3, uint8_t* flag) {
    Bytes24Write(address3, Bytes24Read(SystemData1 + SystemData1Field::ParameterDefaultAddress));
    *flag = 1;
    return 0;
}

uint32_t KoCommunicationCPUWren::ExtendFileRAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData2, SystemData2Field::ExtendFileRAddress, address3, flag);
}

uint32_t KoCommunicationCPUWren::SfcWorkAddressGet(uint32_t* address, uint32_t* flag) {
    *address = Bytes24Read(SystemData2 + SystemData2Field::SfcWorkAddress);
    *flag = SystemData2[SystemData2Field::SfcWorkAddress + 3];
    return 0;
}

// ---- System data 2, from Lark on ---------------------------------------------

uint32_t KoCommunicationCPULark::ExtendCommentAddressGet() {
    return Bytes24Read(SystemData2 + SystemData2Field::ExtendCommentAddress);
}

uint32_t KoCommunicationCPULark::OnlineStatusLatchAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData2, SystemData2Field::OnlineStatusLatchAddress, address3,
                            flag);
}

uint32_t KoCommunicationCPULark::OnlineSamplingTraceAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData2, SystemData2Field::OnlineSamplingTraceAddress, address3,
                            flag);
}

uint32_t KoCommunicationCPULark::BreakdownHistoryAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData2, SystemData2Field::BreakdownHistoryAddress, address3, flag);
}

uint32_t KoCommunicationCPULark::StepRunBreakAddressGet(uint8_t* address3, uint32_t* flag) {
    return RecordAddressOut(SystemData2, SystemData2Field::StepRunBreakAddress, address3, flag);
}

uint32_t KoCommunicationCPULark::StepRunDeviceBreakAddressGet(uint8_t* address3, uint32_t* flag) {
    return RecordAddressOut(SystemData2, SystemData2Field::StepRunDeviceBreakAddress, address3,
                            flag);
}

// ---- System data 3, from Heron on --------------------------------------------

uint32_t KoCommunicationCPUHeron::SubProgramMemoryAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::SubProgramMemoryAddress, address3, flag);
}

uint32_t KoCommunicationCPUHeron::QuillParameterAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::QuillParameterAddress, address3, flag);
}

uint32_t KoCommunicationCPUHeron::NewLinkInfomationAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::NewLinkInfomationAddress, address3,
                            flag);
}

uint32_t KoCommunicationCPUHeron::RootingParameterAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::RootingParameterAddress, address3, flag);
}

uint32_t KoCommunicationCPUHeron::PIWorkAreaAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::PIWorkAreaAddress, address3, flag);
}

uint32_t KoCommunicationCPUHeron::RefreshParameterAddressGet(uint8_t* address3, uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::RefreshParameterAddress, address3, flag);
}

uint32_t KoCommunicationCPUHeron::MemoryCasetInfomation3AddressGet(uint8_t* address3,
                                                                   uint8_t* flag) {
    return RecordAddressOut(SystemData3, SystemData3Field::MemoryCasetInfomation3Address, address3,
                            flag);
}

// The network parameter size, the network unit equipment sheets and the data
// block number are single bytes of system data 3.
uint32_t KoCommunicationCPUHeron::QuillParameterSizeGet(uint8_t* value) {
    *value = SystemData3[SystemData3Field::SedgeParameterSize];
    return 0;
}

uint32_t KoCommunicationCPUHeron::QuillUnitequipSheetsGet(uint8_t* value) {
    *value = SystemData3[SystemData3Field::UnitEquipSheets];
    return 0;
}

uint32_t KoCommunicationCPUHeron::DataBlockNumberGet(uint8_t* value) {
    *value = SystemData3[SystemData3Field::DataBlockNumber];
    return 0;
}

// ---- System data 6, Egret ------------------------------------------------------

// Egret's monitor work area lies where its system data 6 says, not at the
// group's fixed address.
uint32_t KoCommunicationCPUEgret::MoniterWorkAddressGet() {
    return Bytes24Read(SystemData6 + SystemData6Field::MoniterWorkAddress);
}
