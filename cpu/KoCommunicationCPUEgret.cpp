// Egret's settings: system data 6.
#include "cpu/KoCommunicationCPUEgret.h"

#include <cstring>

void KoCommunicationCPUEgret::SystemData6Set(const void* record) {
    std::memcpy(SystemData6, record, sizeof SystemData6);
    BlockAnswersRefresh();
}
