// Heron's settings: system data 3, the Kite protect bits and the E2ROM mode.
#include "cpu/KoCommunicationCPUHeron.h"

#include <cstring>

#include "layout/WriteProtect.h"

void KoCommunicationCPUHeron::SystemData3Set(const void* record) {
    std::memcpy(SystemData3, record, sizeof SystemData3);
}

void KoCommunicationCPUHeron::KiteCasetProtectSet(uint32_t bits) { KiteCasetProtect = bits; }

// Running from E2ROM is mode 3; it is reachable only from mode 1.
void KoCommunicationCPUHeron::E2RomRamOperationSet(uint32_t value) {
    if (RomRamOperation == 1 && value == 1) RomRamOperation = 3;
}

// A Heron object hands its Kite switches to the check of every family.
uint32_t KoCommunicationCPUHeron::WriteProtectCheck(int32_t firstAddress, int32_t lastAddress) {
    return Layout::WriteProtectCheck(*this, this, firstAddress, lastAddress);
}

uint32_t KoCommunicationCPUHeron::KiteWriteProtectCheck(int32_t firstAddress, int32_t lastAddress) {
    return Layout::KiteWriteProtectCheck(*this, firstAddress, lastAddress);
}
