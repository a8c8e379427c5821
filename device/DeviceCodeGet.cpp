// The device code of a device name, found by its first two characters.
#include "cpu/KoCommunicationCPUWren.h"
#include "device/DeviceRecord.h"

// The index table may name records beyond the end of a short table (Robin's
// holds two devices under the Wren family's index), so the rows in front of
// the record are walked for the terminator before the record is read.
uint32_t KoCommunicationCPUWren::DeviceCodeGet(std::string_view deviceName, uint32_t* deviceCode) {
    uint8_t record = DeviceIndexFind(*DeviceIndexTableGet(), deviceName);
    if (record == NoDevice) return ResultDeviceNameError;
    const DeviceRecord* table = DeviceTableGet();
    for (uint8_t r = 0; r < record; ++r) {
        if (table[r].name[0] == 0) return ResultDeviceNameError;
    }
    *deviceCode = table[record].deviceCode;
    return 0;
}
