// What the designation reading found out about one text, for the diagnosis to
// word its message with: the reason it stopped (ReasonAccepted when the text
// converts), the bytes at fault, and the facts it had read by then. The hot
// conversion paths ask for none of it; only the diagnosis passes one in.
#pragma once

#include <cstdint>

#include "kocpu/kocpu.h"

struct DesignationFault {
    uint32_t result = 0;               // the code DeviceCheckConvert gives the same record
    uint32_t reason = ReasonAccepted;  // a Reason* number of the public header
    int32_t position = -1;             // byte offset of the first character at fault, -1 if none
    int32_t length = 0;                // bytes at fault, 0 when position is -1
    // Facts, each -1 until the reading got that far.
    int32_t recordNumber = -1;  // row of the family's table (device table, Plover range table)
    int64_t number = -1;        // the device number as read (SM and SD: from 9000 up)
    int64_t pointCount = -1;    // the point count the number was checked against
    int32_t digitCount = -1;    // d of a Kd prefix
    int32_t bitNumber = -1;     // b of a .b suffix
    int32_t blockNumber = -1;   // the block of ERk\ (Robin: EMk\, EDk\)
    int32_t available = -1;     // the points available, on ReasonCountAvailable
    int64_t address = -1;       // the byte address, on success
};
