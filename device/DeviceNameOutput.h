// How the normalised device name reaches the caller's record: a table name is
// an immortal string, so storing it costs no allocation.
#pragma once

#include "device/DesignationRequest.h"
#include "kocpu/kocpu.h"
#include "text/KoString.h"

inline void DeviceNameStore(DeviceDesignationRecord* record, const DesignationRequest& request,
                            KoStringStatic& tableName) {
    if (request.nameWanted) KoStringAssign(&record->deviceName, tableName.Get());
}
