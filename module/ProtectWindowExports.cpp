// The windows of the write-protect checks: the address spans within which
// each check of an object compares a write with its protected ranges. A host
// that protects a range reaching past a window cuts it at the window's edges
// and asks each part of the check that owns it.
#include <iterator>

#include "cpu/KoCommunicationCPUWren.h"
#include "tables/AreaAddressTable.h"

namespace {

// first     last      check
// The fixed range of a CPU whose areas lie outside the cassette layout; the
// cassette's sixteen-kilobyte ranges; the Kite memories, which the Kite
// check compares and which WriteProtectCheck hands on to it on the CPU codes
// that ask it.
constexpr WriteProtectWindow FixedWindow = {KOCPU_CHECK_WRITE_PROTECT, 0x10000, 0x13FFF};
constexpr WriteProtectWindow CassetteWindow = {KOCPU_CHECK_WRITE_PROTECT, 0x20000, 0x43FFF};
constexpr WriteProtectWindow KiteHandedWindow = {KOCPU_CHECK_WRITE_PROTECT, 0x10000, 0xBBFFFF};
constexpr WriteProtectWindow KiteWindow = {KOCPU_CHECK_KITE, 0x10000, 0xBBFFFF};

// A family without a Kite check answers ResultNotSupported for any range; one
// with it answers 0 for a range below its window.
bool KiteCheckHeld(KoCommunicationCPU* cpu) {
    return cpu->KiteWriteProtectCheck(0, 0) != ResultNotSupported;
}

}  // namespace

extern "C" KOCPU_API uint32_t KOCPU_CALL WriteProtectWindowGet(
    KoCommunicationCPU* cpu, uint32_t index, WriteProtectWindow* window) noexcept {
    const auto* object = dynamic_cast<const KoCommunicationCPUWren*>(cpu);
    if (object == nullptr) return ResultAreaNotAvailable;
    const CpuCodeRow& row = CpuCodeRowGet(object->SettingsGet().CpuCode);
    const WriteProtectWindow* windows[3] = {};
    uint32_t count = 0;
    if (row.cassetteAreas == 0) {
        windows[count++] = &FixedWindow;
    } else {
        windows[count++] = &CassetteWindow;
        if (row.kiteProtect != 0) windows[count++] = &KiteHandedWindow;
    }
    if (KiteCheckHeld(cpu)) windows[count++] = &KiteWindow;
    if (index >= count) return ResultAreaNotAvailable;
    if (window != nullptr) *window = *windows[index];
    return 0;
}
