// Write protection: the address ranges the protect switches of the memory
// cassette and of the Kite memories guard, and the checks a host makes before
// it writes. Addresses compare as signed 32-bit numbers, so a negative
// address lies below every range.
#include "layout/WriteProtect.h"

#include <cstddef>
#include <iterator>

#include "kocpu/kocpu.h"
#include "tables/AreaAddressTable.h"

namespace {

struct ProtectRange {
    uint32_t mask;  // applies when all these protect bits are set
    int32_t first;
    int32_t last;  // inclusive
};

// Bit i of the cassette protect switches guards the i-th 16 KB of the
// cassette from 0x20000; the last switch guards 32 KB. In address order.
// clang-format off
constexpr ProtectRange CasetProtectRanges[] = {
//   mask  first    last
    {0x01, 0x20000, 0x23FFF},
    {0x02, 0x24000, 0x27FFF},
    {0x04, 0x28000, 0x2BFFF},
    {0x08, 0x2C000, 0x2FFFF},
    {0x10, 0x30000, 0x33FFF},
    {0x20, 0x34000, 0x37FFF},
    {0x40, 0x38000, 0x3BFFF},
    {0x80, 0x3C000, 0x43FFF},
};

// The Kite protect switches; bits 0x01, 0x20 and 0x80 each guard two ranges.
// The first range that applies and overlaps decides, so the order is kept.
constexpr ProtectRange KiteProtectRanges[] = {
//   mask  first     last
    {0x01, 0x010000, 0x01FFFF},
    {0x01, 0xB90000, 0xBBFFFF},
    {0x02, 0x870000, 0x88FFFF},
    {0x04, 0x850000, 0x86FFFF},
    {0x08, 0x830000, 0x84FFFF},
    {0x10, 0x810000, 0x82FFFF},
    {0x20, 0x800000, 0x80FFFF},
    {0x20, 0x0A0000, 0x0AFFFF},
    {0x40, 0x0B0000, 0x0CFFFF},
    {0x80, 0x0D0000, 0x0DFFFF},
    {0x80, 0x0E4000, 0x0EFFFF},
};
// clang-format on

// The cassette check compares only ranges that lie wholly in the cassette's
// protected span; the Kite check only ranges that begin at or above its first
// range and end below the top of its last.
constexpr int32_t CasetProtectFirst = 0x20000;
constexpr int32_t CasetProtectLast = 0x43FFF;
constexpr int32_t KiteProtectFirst = 0x10000;
constexpr int32_t KiteProtectEnd = 0xBC0000;
static_assert(CasetProtectRanges[0].first == CasetProtectFirst &&
              CasetProtectRanges[std::size(CasetProtectRanges) - 1].last == CasetProtectLast);

// A CPU whose areas lie outside the cassette layout has one protected range,
// guarded when the protect bits are exactly this value, and only for a write
// that lies wholly inside it.
constexpr ProtectRange FixedProtectRange = {0x01, 0x10000, 0x13FFF};

// The Kite memories are guarded only while system data 3 marks memory
// cassette information 3 present with a flag of exactly 1.
constexpr uint8_t KiteProtectArmed = 1;

template <size_t N>
bool ProtectedIs(const ProtectRange (&ranges)[N], uint32_t protect, int32_t first, int32_t last) {
    for (const auto& range : ranges) {
        bool applies = (protect & range.mask) == range.mask;
        bool overlaps = last >= range.first && first <= range.last;
        if (applies && overlaps) return true;
    }
    return false;
}

}  // namespace

namespace Layout {

// The test order matters: a fixed-range CPU answers from its range alone, and
// a CPU that also has Kite memories asks the Kite check, whose answer on a
// family without one (ResultNotSupported) is handed on.
uint32_t WriteProtectCheck(const CpuSettings& settings, const HeronSettings* kite,
                           int32_t firstAddress, int32_t lastAddress) {
    const CpuCodeRow& row = CpuCodeRowGet(settings.CpuCode);
    if (row.cassetteAreas == 0) {
        bool inside =
            firstAddress >= FixedProtectRange.first && lastAddress <= FixedProtectRange.last;
        return inside && settings.CasetProtect == FixedProtectRange.mask ? ResultWriteProtected : 0;
    }
    if (firstAddress >= CasetProtectFirst && lastAddress <= CasetProtectLast &&
        ProtectedIs(CasetProtectRanges, settings.CasetProtect, firstAddress, lastAddress)) {
        return ResultWriteProtected;
    }
    if (row.kiteProtect != 0) {
        uint32_t result = kite != nullptr ? KiteWriteProtectCheck(*kite, firstAddress, lastAddress)
                                          : ResultNotSupported;
        if (result != 0) return result;
    }
    return 0;
}

uint32_t KiteWriteProtectCheck(const HeronSettings& kite, int32_t firstAddress,
                               int32_t lastAddress) {
    if (kite.SystemData3[SystemData3Field::MemoryCasetInfomation3Address + 3] != KiteProtectArmed ||
        firstAddress < KiteProtectFirst || lastAddress >= KiteProtectEnd) {
        return 0;
    }
    return ProtectedIs(KiteProtectRanges, kite.KiteCasetProtect, firstAddress, lastAddress)
               ? ResultWriteProtected
               : 0;
}

// The cassette check's window, or the fixed range's; a CPU code that hands
// writes on to the Kite check adds the Kite span to the cassette check's
// windows, and a family with Kite memories has its own Kite check's window.
uint32_t WriteProtectWindowGet(const CpuSettings& settings, bool kiteCheck, uint32_t index,
                               WriteProtectWindow* window) {
    constexpr WriteProtectWindow FixedWindow = {KOCPU_CHECK_WRITE_PROTECT, FixedProtectRange.first,
                                                FixedProtectRange.last};
    constexpr WriteProtectWindow CassetteWindow = {KOCPU_CHECK_WRITE_PROTECT, CasetProtectFirst,
                                                   CasetProtectLast};
    constexpr WriteProtectWindow KiteHandedWindow = {KOCPU_CHECK_WRITE_PROTECT, KiteProtectFirst,
                                                     KiteProtectEnd - 1};
    constexpr WriteProtectWindow KiteWindow = {KOCPU_CHECK_KITE, KiteProtectFirst,
                                               KiteProtectEnd - 1};
    const CpuCodeRow& row = CpuCodeRowGet(settings.CpuCode);
    const WriteProtectWindow* windows[3] = {};
    uint32_t count = 0;
    if (row.cassetteAreas == 0) {
        windows[count++] = &FixedWindow;
    } else {
        windows[count++] = &CassetteWindow;
        if (row.kiteProtect != 0) windows[count++] = &KiteHandedWindow;
    }
    if (kiteCheck) windows[count++] = &KiteWindow;
    if (index >= count) return ResultAreaNotAvailable;
    if (window != nullptr) *window = *windows[index];
    return 0;
}

}  // namespace Layout
