// The conversion exports every family shares: DeviceConvert for the address,
// type word and number of a designation, DeviceCheckConvert for the host's own
// record, and the explained reading the diagnosis builds on. The two exports
// try the one-pass reading first (they are defined beside it, in the engine)
// and leave what it does not decide to the steps of DeviceDesignationConvert,
// set up here.
#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationQuick.h"
#include "device/DesignationRequest.h"
#include "text/KoString.h"

// What DeviceConvert's one-pass reading leaves undecided; out of line, so
// that the one-pass call pays for none of this set-up.
uint32_t KoCommunicationCPUWren::DeviceConvertBySteps(DeviceConvertRequest* request) {
    DeviceDesignationRecord record{};
    record.designation = *request->designation;
    record.count = *request->count;
    record.accessMode = 1;
    int32_t address = 0;
    const uint32_t result = DeviceDesignationConvert(
        &record, DesignationRequest{.addressWanted = true, .nameWanted = false}, &address,
        request->count);
    if (result == 0) {
        *request->deviceType = record.deviceType;
        *request->deviceNumber = record.deviceNumber;
        Bytes24Write(request->address, static_cast<uint32_t>(address));
    }
    return result;
}

namespace {

// A block-form name is the one allocation of a reading, made last; when it
// fails, the host's record is given back exactly as it came in. By then the
// reading has written the type word and the number only, so those two are
// what is kept.
struct RecordOutputs {
    int32_t deviceType;
    int32_t deviceNumber;
};

uint32_t RecordKeptOnNoMemory(DeviceDesignationRecord* record, RecordOutputs before,
                              uint32_t result) {
    if (result == ResultNoMemory) {
        record->deviceType = before.deviceType;
        record->deviceNumber = before.deviceNumber;
    }
    return result;
}

}  // namespace

// What DeviceCheckConvert's one-pass reading leaves undecided. The one-pass
// reading hands out table names only, so only the steps can fail for want
// of memory.
uint32_t KoCommunicationCPUWren::DeviceCheckConvertBySteps(DeviceDesignationRecord* record) {
    const RecordOutputs before{record->deviceType, record->deviceNumber};
    int32_t address = 0;
    int32_t available = 0;
    return RecordKeptOnNoMemory(
        record, before,
        DeviceDesignationConvert(record, DesignationRequest{}, &address, &available));
}

uint32_t KoCommunicationCPUWren::DesignationExplain(DeviceDesignationRecord* record,
                                                    DesignationFault* fault) {
    *fault = DesignationFault{};
    const RecordOutputs before{record->deviceType, record->deviceNumber};
    int32_t address = 0;
    int32_t available = 0;
    const uint32_t result = DeviceDesignationConvert(
        record, DesignationRequest{.addressWanted = true, .nameWanted = true, .fault = fault},
        &address, &available);
    fault->result = result;
    if (result == 0) fault->address = static_cast<uint32_t>(address);
    return RecordKeptOnNoMemory(record, before, result);
}
