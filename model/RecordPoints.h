// What the setters decide for each device record of an object: the numbers
// its points hold and the byte address of the first. The reader looks a
// record up here instead of reading its live point count and working out the
// file register area on every designation.
#pragma once

#include <cstdint>

#include "tables/DeviceRows.h"

struct DeviceRecordPoints {
    int32_t firstNumber = 0;   // SM and SD of the Wren family count from 9000
    uint32_t pointCount = 0;   // the live count; an extension memory's 8192
    uint32_t baseAddress = 0;  // of firstNumber; R's lies in the file register area
};

// Row r answers record r of the object's device table; rows past its end,
// and every row of an object that reads ranges instead, stay zero.
struct DeviceRecordPointsTable {
    DeviceRecordPoints rows[DeviceCount];
};
