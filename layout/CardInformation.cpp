// The memory card information area: the one entry of the process-wide area
// address table a host can redirect, by copying another group's entry into
// the group of its CPU object.
#include "layout/AreaAddresses.h"
#include "tables/AreaAddressTable.h"

namespace Layout {

uint32_t CardInformationAddressGet(const CpuSettings& settings, uint32_t* address, uint32_t* flag) {
    *address = AreaAddressGet(CpuCodeRowGet(settings.CpuCode).group, AreaEntry::CardInformation);
    *flag = 1;
    return 0;
}

// Only the low byte of the code names the source group, and only a code the
// memory map names is a source; any other code changes nothing. The change is
// seen by every object of the process whose CPU code is in the target group.
uint32_t CardInformationAddressChange(const CpuSettings& settings, uint32_t cpuCode) {
    const CpuCodeRow* source = CpuCodeRowFind(cpuCode & 0xFF);
    if (source != nullptr) {
        AreaCardInformationCopy(source->group, CpuCodeRowGet(settings.CpuCode).group);
    }
    return 0;
}

}  // namespace Layout
