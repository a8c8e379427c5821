// Heron adds system data 3 (network and link areas), the Kite write
// protection and the E2ROM operation mode.
#pragma once

#include "cpu/KoCommunicationCPULark.h"
#include "model/HeronSettings.h"

class KoCommunicationCPUHeron : public KoCommunicationCPULark, protected HeronSettings {
public:
    KoCommunicationCPUHeron()
        : KoCommunicationCPUHeron(HeronTables,
                                  {HeronTables.devices, HeronTables.index, LarkPITable, 0}) {}
    ~KoCommunicationCPUHeron() override = default;

    uint32_t WriteProtectCheck(int32_t firstAddress, int32_t lastAddress) override;
    uint32_t KiteWriteProtectCheck(int32_t firstAddress, int32_t lastAddress) override;
    uint32_t WriteProtectWindowGet(uint32_t index, WriteProtectWindow* window) override;
    void SystemData3Set(const void* record) override;
    void E2RomRamOperationSet(uint32_t value) override;
    void KiteCasetProtectSet(uint32_t bits) override;
    uint32_t QuillParameterSizeGet(uint8_t* value) override;
    uint32_t QuillUnitequipSheetsGet(uint8_t* value) override;
    uint32_t DataBlockNumberGet(uint8_t* value) override;
    uint32_t SubProgramMemoryAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t QuillParameterAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t NewLinkInfomationAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t RootingParameterAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t PIWorkAreaAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t RefreshParameterAddressGet(uint8_t* address3, uint8_t* flag) override;
    uint32_t MemoryCasetInfomation3AddressGet(uint8_t* address3, uint8_t* flag) override;

protected:
    // A later family hands its own tables up.
    KoCommunicationCPUHeron(const DesignationTables& tables, const FamilyView& family)
        : KoCommunicationCPULark(tables, family) {}
};
