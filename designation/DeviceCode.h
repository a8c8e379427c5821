// The device code of a device name, found by its first two characters in a
// family's index and device table.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/DeviceRecord.h"
#include "kocpu/kocpu.h"
#include "model/FamilyView.h"

// The index tables name records 0 to 22. Every device table holds all of
// them, but for Robin's, which ends after its two extension memories EM and
// ED: the index table it shares with the Wren family names records beyond its
// end. Row 2 exists in every table, and is the terminator in Robin's alone, so
// reading it bounds the lookup without walking the rows in front of the
// record.
constexpr uint8_t ShortTableRecordCount = 2;

// 0 and the code into *deviceCode, or ResultDeviceNameError with nothing
// written. In the short table, the terminator itself answers with its code 0.
inline uint32_t DeviceCodeFind(const FamilyView& family, std::string_view deviceName,
                               uint32_t* deviceCode) {
    const uint8_t record = DeviceIndexFind(*family.index, deviceName);
    if (record == NoDevice) return ResultDeviceNameError;
    const DeviceRecord* table = family.devices;
    if (record > ShortTableRecordCount && table[ShortTableRecordCount].name[0] == 0) {
        return ResultDeviceNameError;
    }
    *deviceCode = table[record].deviceCode;
    return 0;
}
