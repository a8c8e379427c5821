// The base of the CPU class tree: one virtual operation for every forwarding
// export, in the order of the table of virtual operations, each with the answer
// a family gets when it does not provide the operation (ResultNotSupported, or
// no effect), then the operations of the module's own interface. Only the
// destructor, RadixConvert, SetCpuData and the diagnosis of a family that
// converts no designations do real work here.
#pragma once

#include <cstdint>

#include "kocpu/kocpu.h"

class KoCommunicationCPU {
public:
    // Has to be spelled out because declaring the copy constructor below, even as deleted, stops
    // the compiler from supplying a default constructor.
    KoCommunicationCPU() = default;
    // Deleting the copies also leaves the class without implicit moves, so an object stays where
    // it was created and a derived object cannot be sliced into a base one.
    KoCommunicationCPU(const KoCommunicationCPU&) = delete;
    KoCommunicationCPU& operator=(const KoCommunicationCPU&) = delete;
    // Virtual so that deleting through a base pointer runs the derived destructor. The definition
    // stays in the .cpp file although it is defaulted.
    virtual ~KoCommunicationCPU();

    // Takes ownership of one reference to text and releases it on every path.
    virtual uint32_t RadixConvert(KoString text, int32_t radix, int32_t* destination);

    // The conversions throw nothing, so that an export hands over to them
    // with a jump.
    virtual uint32_t DeviceConvert(DeviceConvertRequest*) noexcept { return ResultNotSupported; }
    virtual uint32_t DeviceCheckConvert(DeviceDesignationRecord*) noexcept {
        return ResultNotSupported;
    }
    virtual uint32_t RequestManagePointGet2(uint32_t, uint32_t, uint32_t) {
        return ResultNotSupported;
    }
    virtual uint32_t RequestManagePointGet1(uint32_t, uint32_t) { return ResultNotSupported; }
    virtual uint32_t RequestManagePointGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t WriteProtectCheck(int32_t, int32_t) { return ResultNotSupported; }
    virtual uint32_t KiteWriteProtectCheck(int32_t, int32_t) { return ResultNotSupported; }
    virtual void SystemDataSet(const void*) {}
    virtual void SystemData1Set(const void*) {}
    virtual void SystemData2Set(const void*) {}
    virtual void SystemData3Set(const void*) {}
    virtual void SystemData6Set(const void*) {}
    virtual void FileRSegmentSet(uint32_t) {}
    virtual void CasetTypeSet(uint32_t) {}
    virtual void ExtendCasetSizeSet(uint32_t) {}
    virtual void CasetProtectSet(uint32_t) {}
    virtual void RomRamOperationSet(uint32_t) {}
    virtual void CpuCodeSet(uint32_t) {}
    virtual void NestcpuCodeSet(uint32_t) {}
    virtual void ParameterWorkSet(const void*) {}
    virtual void StatusLatchSizeSet(uint32_t) {}
    virtual void ExtendFileRSet(const void*) {}
    virtual void E2RomRamOperationSet(uint32_t) {}
    virtual void KiteCasetProtectSet(uint32_t) {}
    virtual uint32_t MemoryCasetInfomation1AddressGet(uint8_t*, uint8_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t MemoryCasetInfomation2AddressGet(uint8_t*, uint8_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t ParameterWorkAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t FileRSegmentAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t MoniterWorkAddressGet() { return ResultNotSupported; }
    virtual uint32_t MainProgramSizeGet() { return ResultNotSupported; }
    virtual uint32_t Sub1ProgramSizeGet() { return ResultNotSupported; }
    virtual uint32_t Sub2ProgramSizeGet() { return ResultNotSupported; }
    virtual uint32_t Sub3ProgramSizeGet() { return ResultNotSupported; }
    virtual uint32_t NestcpuCodeGet() { return ResultNotSupported; }
    virtual uint32_t ParameterAddressGet() { return ResultNotSupported; }
    virtual uint32_t RunFlagAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t SystemData1AddressGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t RomRamOperationGet() { return ResultNotSupported; }
    virtual uint32_t MainMiconSizeGet() { return ResultNotSupported; }
    virtual uint32_t Sub1MiconSizeGet() { return ResultNotSupported; }
    virtual uint32_t CommentSizeGet() { return ResultNotSupported; }
    virtual uint32_t CommentAddressGet() { return ResultNotSupported; }
    virtual uint32_t ExtendCommentSizeGet() { return ResultNotSupported; }
    virtual uint32_t ExtendCommentAddressGet() { return ResultNotSupported; }
    virtual uint32_t CasetSizeGet() { return ResultNotSupported; }
    virtual uint32_t MainProgramAddressGet() { return ResultNotSupported; }
    virtual uint32_t Sub1ProgramAddressGet() { return ResultNotSupported; }
    virtual uint32_t RunWriteAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t SamplingTraceAddressGet() { return ResultNotSupported; }
    virtual uint32_t SamplingTraceSizeGet() { return ResultNotSupported; }
    virtual uint32_t StatusLatchDataAddressGet() { return ResultNotSupported; }
    virtual uint32_t StatusLatchFileRAddressGet() { return ResultNotSupported; }
    virtual uint32_t StatusLatchDataSizeGet() { return ResultNotSupported; }
    virtual uint32_t StatusLatchFileRSizeGet() { return ResultNotSupported; }
    virtual uint32_t CpuTypeAddressGet() { return ResultNotSupported; }
    virtual uint32_t ExtendFileRAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t BreakdownHistoryAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t OnlineSamplingTraceAddressGet(uint8_t*, uint8_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t ExtendFileRBlockNumberAddressGet(int32_t, uint32_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t ExtendFileRGet(void*) { return ResultNotSupported; }
    virtual uint32_t OnlineStatusLatchAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t ExtendFileRBlockNumberGet(int32_t, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t QuillParameterSizeGet(uint8_t*) { return ResultNotSupported; }
    virtual uint32_t QuillUnitequipSheetsGet(uint8_t*) { return ResultNotSupported; }
    virtual uint32_t DataBlockNumberGet(uint8_t*) { return ResultNotSupported; }
    virtual uint32_t SubProgramMemoryAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t QuillParameterAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t NewLinkInfomationAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t RootingParameterAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t PIWorkAreaAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t RefreshParameterAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t MemoryCasetInfomation3AddressGet(uint8_t*, uint8_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t SedgeParameterSizeGet() { return ResultNotSupported; }
    virtual uint32_t PITableAddressGet(int32_t, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t ParameterDefaultAddressGet(uint8_t*, uint8_t*) { return ResultNotSupported; }
    virtual uint32_t DeviceNameGet(void*) { return ResultNotSupported; }
    virtual uint32_t MainMiconAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t Sub1MiconAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t MiconProgramAddressGet(uint32_t, uint32_t) { return ResultNotSupported; }
    virtual uint32_t CardInformationAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t ProperCodeAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t StepRunAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t StepRunBreakAddressGet(uint8_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t StepRunDeviceBreakAddressGet(uint8_t*, uint32_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t DeviceAddressConvert(const DeviceAddressRecord*, uint32_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t CasetTypeGet() { return ResultNotSupported; }
    virtual uint32_t FileRSizeGet() { return ResultNotSupported; }
    virtual uint32_t SystemData1Get(void*) { return ResultNotSupported; }
    virtual uint32_t ParameterWorkGet(void*) { return ResultNotSupported; }
    virtual uint32_t SfcWorkAddressGet(uint32_t*, uint32_t*) { return ResultNotSupported; }
    virtual uint32_t RequestCodeGet(uint32_t, uint32_t, uint32_t) { return ResultNotSupported; }
    virtual uint32_t OtherPatyConfirmationGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t DeviceSequenceConvert(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                           uint32_t) {
        return ResultNotSupported;
    }
    virtual uint32_t DeviceSequenceConvertEX(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                             uint32_t) {
        return ResultNotSupported;
    }
    virtual uint32_t DeviceTypeCheck(uint32_t, uint32_t) { return ResultNotSupported; }
    virtual void DeviceCheckTableMake2(uint32_t, uint32_t) {}
    virtual void DeviceCheckTableMake(uint32_t, uint32_t, uint32_t) {}
    virtual uint32_t DevicePointTableSizeGet() { return ResultNotSupported; }
    virtual uint32_t DevicePointTableAddressGet(uint32_t) { return ResultNotSupported; }
    virtual void DevicePointTableGet(uint32_t) {}
    virtual void WorkDeviceTableMake(uint32_t, uint32_t) {}
    virtual uint32_t WorkDeviceTableRead(uint32_t, uint32_t, uint32_t) {
        return ResultNotSupported;
    }
    virtual void WorkDeviceConvert(uint32_t, uint32_t, uint32_t, uint32_t) {}
    virtual uint32_t DeviceSizeCheckConvert(uint32_t, uint32_t) { return ResultNotSupported; }
    virtual uint32_t UnitTypeNameGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t PeculiarCodeGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t CpuBufferSizeGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t WorkDeviceTopNumber(uint32_t) { return ResultNotSupported; }
    virtual uint32_t CountValueGet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t DeviceRangeTableGet(uint32_t, uint32_t) { return ResultNotSupported; }
    virtual uint32_t DeviceNumberSet(uint32_t) { return ResultNotSupported; }
    virtual uint32_t CardInformationAddressChange(uint32_t) { return ResultNotSupported; }
    virtual uint32_t SetCpuData(uint32_t requestCode, void* record32);
    virtual uint32_t DeviceConvertEX(uint32_t) { return ResultNotSupported; }
    virtual uint32_t DeviceCheckConvertEX(uint32_t) { return ResultNotSupported; }

    // Operations of the module's own interface, past the table above.
    virtual uint32_t DeviceDesignationDiagnose(const DeviceDesignationRecord* record,
                                               DeviceDesignationDiagnosis* diagnosis);
    virtual uint32_t DeviceLocationGet(uint32_t, DeviceLocation*, int32_t, int32_t*) {
        return ResultNotSupported;
    }
    virtual uint32_t DeviceAddressTextGet(const DeviceAddressRecord*, KoString*) {
        return ResultNotSupported;
    }
    virtual uint32_t DeviceVocabularyGet(uint32_t, DeviceVocabulary*) { return ResultNotSupported; }
    virtual uint32_t FileRAddressGet() { return ResultNotSupported; }
    virtual uint32_t WriteProtectWindowGet(uint32_t, WriteProtectWindow*) {
        return ResultAreaNotAvailable;
    }
};
