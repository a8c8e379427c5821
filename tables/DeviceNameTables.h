// The devices DeviceNameGet lists, in the order it lists them: each record
// names a device by its name and first number, its unit and the point count
// it reads, all from the device's row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tables/DeviceRows.h"

struct DeviceNameRow {
    char name[4];  // the device name and its first number, 0
    uint32_t unit;
    PointCount pointCount;
};

// X, Y, L, S, SM, SD and R are not listed: L and S count with M, and the
// counts of X, Y, SM, SD and R are no areas a host lists.
// clang-format off
constexpr Device WrenListedDevices[] = {
    Device::TS, Device::CS, Device::TN, Device::CN, Device::TC, Device::TB, Device::CC, Device::CB,
    Device::M,  Device::B,  Device::F,  Device::D,  Device::W,  Device::A,  Device::Z,  Device::V,
};
// clang-format on
constexpr Device EgretListedDevices[] = {Device::B, Device::W};

// The name and first number as a view: two or three characters.
constexpr std::string_view DeviceNameRowText(const DeviceNameRow& row) {
    return {row.name, row.name[2] == 0 ? 2u : 3u};
}

template <size_t N>
constexpr std::array<DeviceNameRow, N> DeviceNameTableMake(const Device (&devices)[N]) {
    std::array<DeviceNameRow, N> table{};
    for (size_t i = 0; i < N; ++i) {
        const DeviceRow& row = DeviceRowGet(devices[i]);
        const size_t length = row.name[1] == 0 ? 1 : 2;
        for (size_t c = 0; c < length; ++c) table[i].name[c] = row.name[c];
        table[i].name[length] = '0';
        table[i].unit = row.unit;
        table[i].pointCount = row.pointCount;
    }
    return table;
}

// Every listed device is numbered from 0, so its first number is "0".
template <size_t N>
constexpr bool ListedFromZero(const Device (&devices)[N]) {
    for (Device device : devices) {
        if (DeviceRowGet(device).firstNumber != 0) return false;
    }
    return true;
}
static_assert(ListedFromZero(WrenListedDevices) && ListedFromZero(EgretListedDevices));

inline constexpr auto WrenDeviceNameTable = DeviceNameTableMake(WrenListedDevices);
inline constexpr auto EgretDeviceNameTable = DeviceNameTableMake(EgretListedDevices);
static_assert(WrenDeviceNameTable.size() == 16);
