// Finch's settings: system data 1 as the host sent it.
#include "cpu/KoCommunicationCPUFinch.h"

#include <cstring>

void KoCommunicationCPUFinch::SystemData1Set(const void* record) {
    std::memcpy(SystemData1, record, sizeof SystemData1);
}
