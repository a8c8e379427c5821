// Heron's settings (system data 3, the Kite protect bits, the E2ROM mode) and
// its write protection, which hands the Kite switches to the check.
#include "cpu/KoCommunicationCPUHeron.h"

#include <cstring>

#include "layout/WriteProtect.h"
#include "model/SettingsDecode.h"

void KoCommunicationCPUHeron::SystemData3Set(const void* record) {
    std::memcpy(SystemData3, record, sizeof SystemData3);
    BlockAnswersRefresh();
}

void KoCommunicationCPUHeron::KiteCasetProtectSet(uint32_t bits) {
    KiteCasetProtect = bits;
    BlockAnswersRefresh();
}

void KoCommunicationCPUHeron::E2RomRamOperationSet(uint32_t value) {
    E2RomRamOperationStore(*this, value);
    BlockAnswersRefresh();
}

// A Heron object hands its Kite switches to the check of every family.
uint32_t KoCommunicationCPUHeron::WriteProtectCheck(int32_t firstAddress, int32_t lastAddress) {
    return Layout::WriteProtectCheck(*this, this, firstAddress, lastAddress);
}

// Heron and its successors have Kite memories and their own Kite check.
uint32_t KoCommunicationCPUHeron::WriteProtectWindowGet(uint32_t index,
                                                        WriteProtectWindow* window) {
    return Layout::WriteProtectWindowGet(*this, true, index, window);
}

uint32_t KoCommunicationCPUHeron::KiteWriteProtectCheck(int32_t firstAddress, int32_t lastAddress) {
    return Layout::KiteWriteProtectCheck(*this, firstAddress, lastAddress);
}
