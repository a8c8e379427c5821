// The one-pass reading of DeviceConvert and DeviceCheckConvert. The shapes
// hosts write most (a device name, digits of its radix, perhaps a digit
// prefix or a bit number; every designation of Plover and Robin) are read in
// one pass straight into the caller's outputs; any other text is left to the
// steps untouched. Where the outputs go is the template's parameter: the
// host's variables of DeviceConvert (written only on success, the count
// variable also as the available count), or a designation record, whose
// type word and number are written as the steps write them and whose name
// (an immortal table string) and radix are written on success. The
// designation fuzzer holds every kind of output to the steps' on every
// input.
#pragma once

#include <cstdint>

#include "device/DesignationRequest.h"
#include "kocpu/kocpu.h"

class KoCommunicationCPUWren;

// The one-pass reading did not decide: the steps read the text.
constexpr uint32_t QuickUndecided = 0xFFFFFFFF;

// DeviceConvert's outputs: the host's variables.
struct QuickConvertOutputs {
    DeviceConvertRequest* request;
};

// DeviceCheckConvert's outputs: the host's record, no address, no available
// count.
struct QuickRecordOutputs {
    DeviceDesignationRecord* record;
};

// A record reading that also keeps the address and the available count, as
// the steps leave them (DeviceDesignationConvert with the address wanted).
struct QuickReadingOutputs {
    DeviceDesignationRecord* record;
    int32_t* address;
    int32_t* available;
};

// DeviceDesignationConvert with the one-pass reading in front of the steps
// for a request without a fault that wants the name: what the steps leave
// and what the one-pass reading leaves in the same outputs can be held to
// each other. No host path takes it; the exports call the one-pass reading
// with their own outputs.
uint32_t DesignationOnePassConvert(KoCommunicationCPUWren& cpu, DeviceDesignationRecord* record,
                                   const DesignationRequest& request, int32_t* address,
                                   int32_t* available);
