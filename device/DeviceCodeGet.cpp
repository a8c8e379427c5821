// The device code of a device name, found by its first two characters.
#include "cpu/KoCommunicationCPUWren.h"
#include "tables/DeviceRecord.h"

namespace {

// The index tables name records 0 to 22. Every device table holds all of
// them, but for Robin's, which ends after its two extension memories EM and
// ED: the index table it shares with the Wren family names records beyond its
// end. Row 2 exists in every table, and is the terminator in Robin's alone, so
// reading it bounds the lookup without walking the rows in front of the
// record.
constexpr uint8_t ShortTableRecordCount = 2;

}  // namespace

uint32_t KoCommunicationCPUWren::DeviceCodeGet(std::string_view deviceName, uint32_t* deviceCode) {
    const uint8_t record = DeviceIndexFind(*DeviceIndexTableGet(), deviceName);
    if (record == NoDevice) return ResultDeviceNameError;
    const DeviceRecord* table = DeviceTableGet();
    // In the short table, the terminator itself answers with its code 0.
    if (record > ShortTableRecordCount && table[ShortTableRecordCount].name[0] == 0) {
        return ResultDeviceNameError;
    }
    *deviceCode = table[record].deviceCode;
    return 0;
}
