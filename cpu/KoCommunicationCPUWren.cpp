// The first model class's operations: its construction with its family's
// tables, the setters that store or hand a record to its decoding, and the
// queries, each handing the settings and the family's view to the function
// below the classes that answers it.
#include "cpu/KoCommunicationCPUWren.h"

#include <cstring>

#include "designation/DesignationReader.h"
#include "designation/DesignationVocabulary.h"
#include "designation/DeviceCode.h"
#include "designation/DeviceLocation.h"
#include "designation/DeviceVocabulary.h"
#include "layout/AreaAddresses.h"
#include "layout/Blocks.h"
#include "layout/WriteProtect.h"
#include "model/SettingsDecode.h"
#include "operand/DeviceAddressConvert.h"
#include "tables/PITables.h"

uint32_t KoCommunicationCPUWren::DeviceConvert(DeviceConvertRequest* request) noexcept {
    return DesignationConvert(DesignationTablesGet(), SettingsGet(), request);
}

uint32_t KoCommunicationCPUWren::DeviceCheckConvert(DeviceDesignationRecord* record) noexcept {
    return DesignationCheckConvert(DesignationTablesGet(), SettingsGet(), record);
}

uint32_t KoCommunicationCPUWren::DeviceDesignationDiagnose(const DeviceDesignationRecord* record,
                                                           DeviceDesignationDiagnosis* diagnosis) {
    return DesignationDiagnose({DesignationTablesGet(), SettingsGet()}, record, diagnosis);
}

namespace {

// Wren CPUs always have 256 special relays and 256 special registers.
constexpr uint16_t WrenSpecialPoints = 256;

}  // namespace

KoCommunicationCPUWren::KoCommunicationCPUWren()
    : KoCommunicationCPUWren(
          WrenTables, {WrenTables.devices, WrenTables.index, WrenPITable, WrenSpecialPoints}) {}

KoCommunicationCPUWren::KoCommunicationCPUWren(const DesignationTables& tables,
                                               const FamilyView& family, bool tablesBuilt)
    : designationTables_(&tables), family_(family) {
    if (tablesBuilt) BlockAnswersRefresh();
}

// Every setter ends here, so that what the block heads and the device
// records answer always follows the settings as they stand.
void KoCommunicationCPUWren::BlockAnswersRefresh() {
    ExtendFileRBlockAnswersFill(DesignationTablesGet(), SettingsGet(), &BlockAnswers);
    DeviceRecordPointsFill(DesignationTablesGet(), SettingsGet(), &RecordPoints);
}

KoCommunicationCPUWren::~KoCommunicationCPUWren() = default;

uint32_t KoCommunicationCPUWren::DeviceAddressConvert(const DeviceAddressRecord* record,
                                                      uint32_t* value) {
    return DeviceAddressCodeGet(family_, ConverterState, *record, value);
}

uint32_t KoCommunicationCPUWren::DeviceAddressTextGet(const DeviceAddressRecord* record,
                                                      KoString* text) {
    return DeviceAddressTextMake(ConverterState, *record, text);
}

uint32_t KoCommunicationCPUWren::DeviceVocabularyGet(uint32_t index, DeviceVocabulary* entry) {
    return DeviceVocabularyEntryGet(DesignationTablesGet(), family_, *this, index, entry);
}

uint32_t KoCommunicationCPUWren::FileRAddressGet() { return FileRAreaAddressGet(); }

uint32_t KoCommunicationCPUWren::WriteProtectWindowGet(uint32_t index, WriteProtectWindow* window) {
    return Layout::WriteProtectWindowGet(*this, false, index, window);
}

uint32_t KoCommunicationCPUWren::DeviceCodeGet(std::string_view deviceName,
                                               uint32_t* deviceCode) const {
    return DeviceCodeFind(family_, deviceName, deviceCode);
}

void KoCommunicationCPUWren::CpuCodeSet(uint32_t code) {
    CpuCode = code;
    BlockAnswersRefresh();
}

void KoCommunicationCPUWren::NestcpuCodeSet(uint32_t code) {
    NestcpuCode = code;
    BlockAnswersRefresh();
}

uint32_t KoCommunicationCPUWren::NestcpuCodeGet() { return NestcpuCode; }

void KoCommunicationCPUWren::CasetTypeSet(uint32_t type) {
    CasetTypeStore(*this, type);
    BlockAnswersRefresh();
}

uint32_t KoCommunicationCPUWren::CasetTypeGet() { return CasetType; }

void KoCommunicationCPUWren::CasetProtectSet(uint32_t bits) {
    CasetProtect = bits;
    BlockAnswersRefresh();
}

void KoCommunicationCPUWren::RomRamOperationSet(uint32_t selector) {
    RomRamOperationStore(*this, selector);
    BlockAnswersRefresh();
}

uint32_t KoCommunicationCPUWren::RomRamOperationGet() { return RomRamOperation; }

void KoCommunicationCPUWren::FileRSegmentSet(uint32_t segment) {
    FileRSegment = segment;
    BlockAnswersRefresh();
}

void KoCommunicationCPUWren::ParameterWorkSet(const void* record) {
    ParameterWorkStore(*this, static_cast<const uint8_t*>(record));
    BlockAnswersRefresh();
}

uint32_t KoCommunicationCPUWren::ParameterWorkGet(void* buffer) {
    std::memcpy(buffer, ParameterWork, sizeof ParameterWork);
    return 0;
}

void KoCommunicationCPUWren::StatusLatchSizeSet(uint32_t flags) {
    StatusLatchSizeStore(*this, flags);
    BlockAnswersRefresh();
}

void KoCommunicationCPUWren::SystemData1Set(const void* record) {
    SystemData1Store(*this, static_cast<const uint8_t*>(record), family_.specialPoints);
    BlockAnswersRefresh();
}

uint32_t KoCommunicationCPUWren::SystemData1Get(void* buffer) {
    std::memcpy(buffer, SystemData1, SystemData1Field::HostSize);
    return 0;
}

void KoCommunicationCPUWren::SystemData2Set(const void* record) {
    SystemData2Store(*this, static_cast<const uint8_t*>(record));
    BlockAnswersRefresh();
}

void KoCommunicationCPUWren::ExtendFileRSet(const void* blockMap) {
    std::memcpy(ExtendFileR, blockMap, sizeof ExtendFileR);
    BlockAnswersRefresh();
}

// ---- Area sizes the settings hold, in the host's units ----------------------

uint32_t KoCommunicationCPUWren::MainProgramSizeGet() { return MainProgramSize; }
uint32_t KoCommunicationCPUWren::Sub1ProgramSizeGet() { return Sub1ProgramSize; }
uint32_t KoCommunicationCPUWren::Sub2ProgramSizeGet() { return Sub2ProgramSize; }
uint32_t KoCommunicationCPUWren::Sub3ProgramSizeGet() { return Sub3ProgramSize; }
uint32_t KoCommunicationCPUWren::MainMiconSizeGet() { return MainMiconSize; }
uint32_t KoCommunicationCPUWren::Sub1MiconSizeGet() { return Sub1MiconSize; }
uint32_t KoCommunicationCPUWren::CommentSizeGet() { return CommentSize; }
uint32_t KoCommunicationCPUWren::ExtendCommentSizeGet() { return ExtendCommentSize; }
uint32_t KoCommunicationCPUWren::FileRSizeGet() { return FileRSize; }
uint32_t KoCommunicationCPUWren::CasetSizeGet() { return CasetSize; }
uint32_t KoCommunicationCPUWren::SamplingTraceSizeGet() { return SamplingTraceSize; }
uint32_t KoCommunicationCPUWren::StatusLatchDataSizeGet() { return StatusLatchDataSize; }
uint32_t KoCommunicationCPUWren::StatusLatchFileRSizeGet() { return StatusLatchFileRSize; }

// The network parameter has a size only where the object's own system data
// says the parameter is there; families without system data 3 answer the
// address query with ResultNotSupported and leave the flag 0.
uint32_t KoCommunicationCPUWren::SedgeParameterSizeGet() {
    uint8_t address[3] = {};
    uint8_t flag = 0;
    QuillParameterAddressGet(address, &flag);
    return flag != 0 ? SedgeParameterSize : 0;
}

// ---- Area addresses ----------------------------------------------------------

uint32_t KoCommunicationCPUWren::ParameterAddressGet() {
    return Layout::ParameterAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::MainProgramAddressGet() {
    return Layout::MainProgramAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::MainMiconAddressGet(uint32_t* address, uint32_t* flag) {
    return Layout::MainMiconAddressGet(*this, address, flag);
}
uint32_t KoCommunicationCPUWren::Sub1ProgramAddressGet() {
    return Layout::Sub1ProgramAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::Sub1MiconAddressGet(uint32_t* address, uint32_t* flag) {
    return Layout::Sub1MiconAddressGet(*this, address, flag);
}
uint32_t KoCommunicationCPUWren::CommentAddressGet() { return Layout::CommentAddressGet(*this); }
uint32_t KoCommunicationCPUWren::SamplingTraceAddressGet() {
    return Layout::SamplingTraceAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::StatusLatchDataAddressGet() {
    return Layout::StatusLatchDataAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::StatusLatchFileRAddressGet() {
    return Layout::StatusLatchFileRAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::MoniterWorkAddressGet() {
    return Layout::MoniterWorkAddressGet(*this);
}
uint32_t KoCommunicationCPUWren::MemoryCasetInfomation1AddressGet(uint8_t* address3,
                                                                  uint8_t* flag) {
    return Layout::MemoryCasetInfomation1AddressGet(*this, address3, flag);
}
uint32_t KoCommunicationCPUWren::MemoryCasetInfomation2AddressGet(uint8_t* address3,
                                                                  uint8_t* flag) {
    return Layout::MemoryCasetInfomation2AddressGet(*this, address3, flag);
}
uint32_t KoCommunicationCPUWren::ParameterWorkAddressGet(uint8_t* address3, uint8_t* flag) {
    return Layout::ParameterWorkAddressGet(*this, address3, flag);
}
uint32_t KoCommunicationCPUWren::FileRSegmentAddressGet(uint8_t* address3, uint8_t* flag) {
    return Layout::FileRSegmentAddressGet(*this, address3, flag);
}
uint32_t KoCommunicationCPUWren::RunFlagAddressGet(uint8_t* address3, uint8_t* flag) {
    return Layout::RunFlagAddressGet(*this, address3, flag);
}
uint32_t KoCommunicationCPUWren::RunWriteAddressGet(uint8_t* address3, uint8_t* flag) {
    return Layout::RunWriteAddressGet(*this, address3, flag);
}
uint32_t KoCommunicationCPUWren::ProperCodeAddressGet(uint32_t* address, uint32_t* flag) {
    return Layout::ProperCodeAddressGet(*this, address, flag);
}
uint32_t KoCommunicationCPUWren::StepRunAddressGet(uint32_t* address, uint32_t* flag) {
    return Layout::StepRunAddressGet(*this, address, flag);
}
uint32_t KoCommunicationCPUWren::CardInformationAddressGet(uint32_t* address, uint32_t* flag) {
    return Layout::CardInformationAddressGet(*this, address, flag);
}
uint32_t KoCommunicationCPUWren::CardInformationAddressChange(uint32_t cpuCode) {
    return Layout::CardInformationAddressChange(*this, cpuCode);
}
uint32_t KoCommunicationCPUWren::PITableAddressGet(int32_t index, uint32_t* value) {
    return Layout::PITableAddressGet(family_, index, value);
}

// ---- Write protection --------------------------------------------------------

// No family before Heron has Kite memories.
uint32_t KoCommunicationCPUWren::WriteProtectCheck(int32_t firstAddress, int32_t lastAddress) {
    return Layout::WriteProtectCheck(*this, nullptr, firstAddress, lastAddress);
}

// ---- Address lookup ----------------------------------------------------------

uint32_t KoCommunicationCPUWren::DeviceLocationGet(uint32_t address, DeviceLocation* locations,
                                                   int32_t capacity, int32_t* found) {
    return DeviceLocationFind(family_, DesignationTablesGet(), *this, address, locations, capacity,
                              found);
}

// The block functions of layout/, for the members' callers.
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress1Get(int32_t blockNumber) const {
    return ::ExtendFileRBlockAddress1Get(SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress2Get(int32_t blockNumber) const {
    return ::ExtendFileRBlockAddress2Get(SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddress3Get(int32_t blockNumber) const {
    return ::ExtendFileRBlockAddress3Get(blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockAddressGet(const BlockGroup& group,
                                                            int32_t blockNumber) const {
    return ::ExtendFileRBlockAddressGet(SettingsGet(), group, blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockNumberCheck(int32_t blockNumber) const {
    return ::ExtendFileRBlockNumberCheck(DesignationTablesGet(), SettingsGet(), blockNumber);
}
uint32_t KoCommunicationCPUWren::ExtendFileRBlockCheck(int32_t blockNumber) const {
    return ::ExtendFileRBlockCheck(DesignationTablesGet(), SettingsGet(), blockNumber);
}
