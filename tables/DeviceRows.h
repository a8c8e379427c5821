// What each device is, whatever family knows it: one row per device with its
// name, unit, radix, numbering and the point count that limits its numbers.
// Where a family puts the device and what code it reports is the device grid
// (tables/DeviceGrid.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/SettingsRecords.h"

constexpr int32_t DesignationNumberLast = 0x7FFFFFFF;  // the largest number a designation reads

// The Wren family's special relays and registers (SM, SD) are written from
// 9000 on, and the numbers from 9000 on after M and D name them too, so M
// and D end below 9000.
constexpr int32_t SpecialNumberFirst = 9000;

// The devices in the order of the Wren family's device tables: their record
// numbers are these values (SM 0, SD 9, R 22). Robin's extension memories
// follow; its table holds them alone.
// clang-format off
enum class Device : uint8_t {
    SM, TS, CS, TN, CN, TC, TB, CC, CB, SD,
    X, Y, M, L, S, B, F, D, W, A, Z, V, R,
    EM, ED,
    Count
};
// clang-format on
constexpr size_t DeviceCount = static_cast<size_t>(Device::Count);

struct DeviceRow {
    Device device;          // the row's own place, asserted below
    char name[3];           // one or two capital letters, zero-padded
    uint32_t unit;          // 1 bit device, 2 word device
    uint32_t radix;         // radix of the device number in a designation: 10 or 16
    PointCount pointCount;  // the live count that limits the numbers
    int32_t firstNumber;    // the first number the device is written with
    int32_t numberEnd;      // the first number it cannot be written with
    char reportedName[3];   // the name a converted designation hands out
};

// A new device is a row here, in its place in Device, and its cells in the
// device grid (whose opening comment lists the rest).
// clang-format off
//  device      name  unit radix pointCount                firstNumber         numberEnd              reported
inline constexpr DeviceRow DeviceRows[] = {
    {Device::SM, "SM", 1,  10, PointCountSM,              SpecialNumberFirst, DesignationNumberLast, "M"},
    {Device::TS, "TS", 1,  10, PointCountTimer,           0,                  DesignationNumberLast, "TS"},
    {Device::CS, "CS", 1,  10, PointCountCounter,         0,                  DesignationNumberLast, "CS"},
    {Device::TN, "TN", 2,  10, PointCountTimer,           0,                  DesignationNumberLast, "TN"},
    {Device::CN, "CN", 2,  10, PointCountCounter,         0,                  DesignationNumberLast, "CN"},
    {Device::TC, "TC", 1,  10, PointCountTimer,           0,                  DesignationNumberLast, "TC"},
    {Device::TB, "TB", 1,  10, PointCountTimer,           0,                  DesignationNumberLast, "TB"},
    {Device::CC, "CC", 1,  10, PointCountCounter,         0,                  DesignationNumberLast, "CC"},
    {Device::CB, "CB", 1,  10, PointCountCounter,         0,                  DesignationNumberLast, "CB"},
    {Device::SD, "SD", 2,  10, PointCountSD,              SpecialNumberFirst, DesignationNumberLast, "D"},
    {Device::X,  "X",  1,  16, PointCountXY,              0,                  DesignationNumberLast, "X"},
    {Device::Y,  "Y",  1,  16, PointCountXY,              0,                  DesignationNumberLast, "Y"},
    {Device::M,  "M",  1,  10, PointCountMLS,             0,                  SpecialNumberFirst,    "M"},
    {Device::L,  "L",  1,  10, PointCountMLS,             0,                  DesignationNumberLast, "L"},
    {Device::S,  "S",  1,  10, PointCountMLS,             0,                  DesignationNumberLast, "S"},
    {Device::B,  "B",  1,  16, PointCountB,               0,                  DesignationNumberLast, "B"},
    {Device::F,  "F",  1,  10, PointCountF,               0,                  DesignationNumberLast, "F"},
    {Device::D,  "D",  2,  10, PointCountD,               0,                  SpecialNumberFirst,    "D"},
    {Device::W,  "W",  2,  16, PointCountW,               0,                  DesignationNumberLast, "W"},
    {Device::A,  "A",  2,  10, PointCountA,               0,                  DesignationNumberLast, "A"},
    {Device::Z,  "Z",  2,  10, PointCountZ,               0,                  DesignationNumberLast, "Z"},
    {Device::V,  "V",  2,  10, PointCountV,               0,                  DesignationNumberLast, "V"},
    {Device::R,  "R",  2,  10, PointCountR,               0,                  DesignationNumberLast, "R"},
    {Device::EM, "EM", 1,  10, PointCountExtensionMemory, 0,                  DesignationNumberLast, "EM"},
    {Device::ED, "ED", 2,  10, PointCountExtensionMemory, 0,                  DesignationNumberLast, "ED"},
};
// clang-format on

constexpr const DeviceRow& DeviceRowGet(Device device) {
    return DeviceRows[static_cast<size_t>(device)];
}

constexpr bool DeviceRowsInPlace() {
    if (std::size(DeviceRows) != DeviceCount) return false;
    for (size_t r = 0; r < DeviceCount; ++r) {
        if (static_cast<size_t>(DeviceRows[r].device) != r) return false;
    }
    return true;
}
static_assert(DeviceRowsInPlace(), "row r describes device r");

// A device written from 9000 on continues the numbers of the device it
// reports as, and that device ends where it begins.
constexpr bool SpecialNumberingHolds() {
    for (const DeviceRow& row : DeviceRows) {
        if (row.firstNumber == 0) continue;
        bool continued = false;
        for (const DeviceRow& plain : DeviceRows) {
            continued = continued || (std::string_view(plain.name) == row.reportedName &&
                                      plain.numberEnd == row.firstNumber);
        }
        if (!continued) return false;
    }
    return true;
}
static_assert(SpecialNumberingHolds());

// The name a converted designation reports for a device name: M and D for
// SM and SD, every other name as it is.
constexpr std::string_view DeviceReportedName(std::string_view name) {
    for (const DeviceRow& row : DeviceRows) {
        if (name == row.name) return row.reportedName;
    }
    return name;
}
