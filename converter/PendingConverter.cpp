// Placeholder of the device address conversion until it is built.
#include "cpu/KoCommunicationCPUWren.h"

uint32_t KoCommunicationCPUWren::DeviceAddressConvert(const DeviceAddressRecord*, uint32_t*) { return ResultNotSupported; }
