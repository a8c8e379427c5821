// The first model class: the settings, the records and the operations every
// later family shares. The object holds what the host told it (CpuSettings)
// and its family's tables (a FamilyView and the designation tables); each
// operation hands them to the function below the classes that answers it:
// the settings' decoding in model/, the cassette and area arithmetic, the
// blocks and write protection in layout/, the designation reader, the
// diagnosis, the address lookup and the device codes in designation/, the
// device address conversion in operand/.
#pragma once

#include <cstdint>
#include <string_view>

#include "cpu/KoCommunicationCPU.h"
#include "model/CpuSettings.h"
#include "model/FamilyView.h"
#include "operand/ConverterState.h"
#include "tables/ByteRecord.h"
#include "tables/SettingsRecords.h"

struct DeviceRecord;
struct DeviceIndexTable;
struct DesignationTables;
struct BlockGroup;

class KoCommunicationCPUWren : public KoCommunicationCPU, protected CpuSettings {
public:
    using CpuSettings::CasetBase;
    using CpuSettings::FileRAreaAddressGet;
    using CpuSettings::PointCountGet;

    KoCommunicationCPUWren();
    ~KoCommunicationCPUWren() override;

    uint32_t DeviceConvert(DeviceConvertRequest* request) noexcept override;
    uint32_t DeviceCheckConvert(DeviceDesignationRecord* record) noexcept override;
    uint32_t WriteProtectCheck(int32_t firstAddress, int32_t lastAddress) override;
    void SystemData1Set(const void* record) override;
    void SystemData2Set(const void* record) override;
    void FileRSegmentSet(uint32_t segment) override;
    void CasetTypeSet(uint32_t type) override;
    void CasetProtectSet(uint32_t bits) override;
    void RomRamOperationSet(uint32_t selector) override;
    void CpuCodeSet(uint32_t code) override;
    void NestcpuCodeSet(uint32_t code) override;
    void ParameterWorkSet(const void* record) override;
    void StatusLatchSizeSet(uint32_t flags) override;
    void ExtendFileRSet(const void* blockMap) override;
    uint32_t MemoryCasetInfomation1AddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t MemoryCasetInfomation2AddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t ParameterWorkAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t FileRSegmentAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t MoniterWorkAddressGet() override;
    uint32_t MainProgramSizeGet() override;
    uint32_t Sub1ProgramSizeGet() override;
    uint32_t Sub2ProgramSizeGet() override;
    uint32_t Sub3ProgramSizeGet() override;
    uint32_t NestcpuCodeGet() override;
    uint32_t ParameterAddressGet() override;
    uint32_t RunFlagAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t RomRamOperationGet() override;
    uint32_t MainMiconSizeGet() override;
    uint32_t Sub1MiconSizeGet() override;
    uint32_t CommentSizeGet() override;
    uint32_t CommentAddressGet() override;
    uint32_t ExtendCommentSizeGet() override;
    uint32_t CasetSizeGet() override;
    uint32_t MainProgramAddressGet() override;
    uint32_t Sub1ProgramAddressGet() override;
    uint32_t RunWriteAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t SamplingTraceAddressGet() override;
    uint32_t SamplingTraceSizeGet() override;
    uint32_t StatusLatchDataAddressGet() override;
    uint32_t StatusLatchFileRAddressGet() override;
    uint32_t StatusLatchDataSizeGet() override;
    uint32_t StatusLatchFileRSizeGet() override;
    uint32_t CpuTypeAddressGet() override;
    uint32_t ExtendFileRAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t SedgeParameterSizeGet() override;
    uint32_t PITableAddressGet(int32_t index, uint32_t* value) override;
    uint32_t ParameterDefaultAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t DeviceNameGet(void* buffer) override;
    uint32_t MainMiconAddressGet(uint32_t* address, uint32_t* flag) override;
    uint32_t Sub1MiconAddressGet(uint32_t* address, uint32_t* flag) override;
    uint32_t CardInformationAddressGet(uint32_t* address, uint32_t* flag) override;
    uint32_t ProperCodeAddressGet(uint32_t* address, uint32_t* flag) override;
    uint32_t StepRunAddressGet(uint32_t* address, uint32_t* flag) override;
    uint32_t DeviceAddressConvert(const DeviceAddressRecord* record, uint32_t* value) override;
    uint32_t DeviceAddressTextGet(const DeviceAddressRecord* record, KoString* text) override;
    uint32_t DeviceVocabularyGet(uint32_t index, DeviceVocabulary* entry) override;
    uint32_t FileRAddressGet() override;
    uint32_t WriteProtectWindowGet(uint32_t index, WriteProtectWindow* window) override;
    uint32_t CasetTypeGet() override;
    uint32_t FileRSizeGet() override;
    uint32_t SystemData1Get(void* buffer) override;
    uint32_t ParameterWorkGet(void* buffer) override;
    uint32_t SfcWorkAddressGet(uint32_t* address, uint32_t* flag) override;
    uint32_t CardInformationAddressChange(uint32_t cpuCode) override;
    uint32_t DeviceLocationGet(uint32_t address, DeviceLocation* locations, int32_t capacity,
                               int32_t* found) override;
    uint32_t DeviceDesignationDiagnose(const DeviceDesignationRecord* record,
                                       DeviceDesignationDiagnosis* diagnosis) override;

    // Operations the lookup and the block exports need; no export.
    // The designation rules and tables of the family, all in one read: the
    // object holds them from its construction on, so the hot paths find them
    // without a virtual call.
    const DesignationTables& DesignationTablesGet() const { return *designationTables_; }
    // The family's device table and the index that finds its rows.
    const DeviceRecord* DeviceTableGet() const { return family_.devices; }
    const DeviceIndexTable* DeviceIndexTableGet() const { return family_.index; }
    int32_t BitDeviceOffsetGet(std::string_view deviceName, int32_t deviceNumber) const;
    uint32_t ExtendFileRBlockAddress1Get(int32_t blockNumber) const;
    uint32_t ExtendFileRBlockAddress2Get(int32_t blockNumber) const;
    uint32_t ExtendFileRBlockAddress3Get(int32_t blockNumber) const;
    // The start of a block by its group's address rule.
    uint32_t ExtendFileRBlockAddressGet(const BlockGroup& group, int32_t blockNumber) const;
    // Whether the CPU allows the block number, by the family's limit rows.
    uint32_t ExtendFileRBlockNumberCheck(int32_t blockNumber) const;
    // Whether the block is present, by the family's presence rule.
    uint32_t ExtendFileRBlockCheck(int32_t blockNumber) const;
    uint32_t DeviceCodeGet(std::string_view deviceName, uint32_t* deviceCode) const;

    // What the host has told this object and the tables of its family, for
    // the functions below the classes.
    const CpuSettings& SettingsGet() const { return *this; }
    const uint8_t* SystemData1Bytes() const { return SystemData1; }

protected:
    // A later family hands its own designation tables and lookup tables up
    // to here. Tables handed up before they are built (Plover's own) are
    // not read here: that family makes the block answers in its own body.
    KoCommunicationCPUWren(const DesignationTables& tables, const FamilyView& family,
                           bool tablesBuilt = true);
    // The block heads' answers and the device records' points made again
    // from the settings; every setter of every family calls it last.
    void BlockAnswersRefresh();

private:
    const DesignationTables* designationTables_;
    const FamilyView family_;

protected:
    // The rendering rules are fixed with the object: a conversion only reads them.
    const ConverterSettings ConverterState{ConverterOperandMode};
};
