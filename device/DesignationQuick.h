// DeviceConvert's one-pass reading. The shapes hosts write most (a device
// name, digits of its radix, perhaps a digit prefix or a bit number; every
// designation of Plover and Robin) are read in one pass straight into the
// host's variables, written only on success (the count variable also as the
// available count); any other text is left to the steps untouched. The
// designation fuzzer holds its outcome to the steps' on every input.
#pragma once

#include <cstdint>

#include "device/DesignationRequest.h"
#include "kocpu/kocpu.h"

// The one-pass reading did not decide: the steps read the text.
constexpr uint32_t QuickUndecided = 0xFFFFFFFF;

struct QuickConvertOutputs {
    DeviceConvertRequest* request;
};
