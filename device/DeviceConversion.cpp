// The conversion exports every family shares: DeviceConvert for the address,
// type word and number of a designation, DeviceCheckConvert for the host's own
// record. Both leave the parsing to the family's DeviceDesignationConvert.
#include "cpu/KoCommunicationCPUWren.h"
#include "device/DeviceNameOutput.h"

constinit KoStringStatic DeviceNameUnwanted{""};

// The host's text is borrowed for the call. Word access is never asked for,
// and the host's count variable doubles as the available count.
uint32_t KoCommunicationCPUWren::DeviceConvert(DeviceConvertRequest* request) {
    DeviceDesignationRecord record{};
    record.designation = *request->designation;
    record.count = *request->count;
    record.accessMode = 1;
    record.deviceName = DeviceNameUnwanted.Get();
    int32_t address = 0;
    uint32_t result = DeviceDesignationConvert(&record, &address, request->count);
    if (result == 0) {
        *request->deviceType = record.deviceType;
        *request->deviceNumber = record.deviceNumber;
        Bytes24Write(request->address, static_cast<uint32_t>(address));
    }
    // Only a name stored over the marker would need releasing; none is.
    if (DeviceNameWanted(&record)) KoStringRelease(record.deviceName);
    return result;
}

// No address is computed and the available count is not reported.
uint32_t KoCommunicationCPUWren::DeviceCheckConvert(DeviceDesignationRecord* record) {
    int32_t address = NoAddress;
    int32_t available = 0;
    return DeviceDesignationConvert(record, &address, &available);
}
