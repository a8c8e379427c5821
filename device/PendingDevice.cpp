// Placeholders of the device conversion operations until they are built.
#include "cpu/KoCommunicationCPUEgret.h"
#include "cpu/KoCommunicationCPUPlover.h"
#include "cpu/KoCommunicationCPURobin.h"

// Answers device conversion calls without doing any work: the operations return ResultNotSupported
// and the table getters return null. The parameters are unnamed, so nothing is read from the
// requests or written through the output pointers, and a caller must check the result before using
// an output. No state is kept, so the calls need no order.
uint32_t KoCommunicationCPUWren::DeviceConvert(DeviceConvertRequest*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::DeviceCheckConvert(DeviceDesignationRecord*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::DeviceNameGet(void*) { return ResultNotSupported; }
// Null is not an empty table, which still has an all-zero row to stop a scan; test for it before
// reading a row.
const DeviceRecord* KoCommunicationCPUWren::DeviceTableGet() const { return nullptr; }
const DeviceIndexTable* KoCommunicationCPUWren::DeviceIndexTableGet() const { return nullptr; }
// An output of 0 would not show failure, since X has device code 0x0000 in WrenDeviceTable; only
// the result does.
uint32_t KoCommunicationCPUWren::DeviceCodeGet(std::string_view, uint32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::DeviceDesignationConvert(DeviceDesignationRecord*, int32_t*, int32_t*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUWren::ExtendFileRDeviceConvert(std::string_view, uint32_t*) { return ResultNotSupported; }
const DeviceRecord* KoCommunicationCPUFinch::DeviceTableGet() const { return nullptr; }
const DeviceRecord* KoCommunicationCPULark::DeviceTableGet() const { return nullptr; }
const DeviceRecord* KoCommunicationCPUHeron::DeviceTableGet() const { return nullptr; }
uint32_t KoCommunicationCPUEgret::DeviceNameGet(void*) { return ResultNotSupported; }
const DeviceRecord* KoCommunicationCPUEgret::DeviceTableGet() const { return nullptr; }
// DeviceIndexFind takes its table by reference, so this pointer must be tested before it is
// dereferenced for a lookup.
const DeviceIndexTable* KoCommunicationCPUEgret::DeviceIndexTableGet() const { return nullptr; }
uint32_t KoCommunicationCPUPlover::DeviceNameGet(void*) { return ResultNotSupported; }
uint32_t KoCommunicationCPUPlover::DeviceDesignationConvert(DeviceDesignationRecord*, int32_t*, int32_t*) { return ResultNotSupported; }
const DeviceRecord* KoCommunicationCPURobin::DeviceTableGet() const { return nullptr; }
uint32_t KoCommunicationCPURobin::DeviceDesignationConvert(DeviceDesignationRecord*, int32_t*, int32_t*) { return ResultNotSupported; }
