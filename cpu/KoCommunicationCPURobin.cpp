// Robin's address lookup, over its extension memories block by block.
#include "cpu/KoCommunicationCPURobin.h"

#include "designation/DeviceLocation.h"

uint32_t KoCommunicationCPURobin::DeviceLocationGet(uint32_t address, DeviceLocation* locations,
                                                    int32_t capacity, int32_t* found) {
    return RobinLocationFind(DesignationTablesGet(), *this, address, locations, capacity, found);
}
