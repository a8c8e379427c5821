// What the parsers share with the conversion exports: how the normalised
// device name reaches the caller's record, and the markers of the inputs.
#pragma once

#include <string_view>

#include "kocpu/kocpu.h"
#include "text/KoString.h"

// DeviceConvert hands no name back, so the record it builds carries this
// marker and a parser stores no name over it: the marker is all that record
// ever holds, and DeviceConvert has nothing to release.
extern KoStringStatic DeviceNameUnwanted;

inline bool DeviceNameWanted(const DeviceDesignationRecord* record) {
    return record->deviceName != DeviceNameUnwanted.Get();
}

inline void DeviceNameStore(DeviceDesignationRecord* record, KoStringStatic& tableName) {
    if (!DeviceNameWanted(record)) return;
    KoStringAssign(&record->deviceName, tableName.Get());
}

// A name that is no table name (ER1\R) is made only for a caller that wants it.
inline void DeviceNameStore(DeviceDesignationRecord* record, std::string_view name) {
    if (!DeviceNameWanted(record)) return;
    KoStringAssign(&record->deviceName, KoStringMake(name));
}

// count -1: no count to check.
constexpr int32_t NoCount = -1;
// address -1: no address wanted.
constexpr int32_t NoAddress = -1;
