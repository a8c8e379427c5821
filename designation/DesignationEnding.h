// The ending every family's designation reading shares: once the head has
// found the device and read its number, the number is checked against the
// points that hold it, a count against what is left behind it, and the byte
// address is summed. The families differ only in the data they hand in: the
// first and end number of the points (a Plover range, 8192 points of a
// block, the live point count), the base address (a block start, a range
// base, the device base plus the file register area) and the bit spacing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "designation/DesignationSteps.h"
#include "model/CpuSettings.h"
#include "tables/DeviceRecord.h"

// The live point count a device record names; the extension memories of
// Robin have a fixed 8192.
inline uint32_t DevicePointCountGet(const CpuSettings& settings, PointCount pointCount) {
    return pointCount == PointCountExtensionMemory ? ExtensionMemoryPointCount
                                                   : settings.PointCountGet(pointCount);
}

struct DesignationPoints {
    int64_t first = 0;         // the first number the points hold
    int64_t end = 0;           // one past the last
    uint32_t baseAddress = 0;  // the byte address of number first
    bool bitDevice = false;    // bits are addressed a byte per eight
    bool plain = true;         // no digit or word-bit form: counts and word access apply
    uint32_t bitSpacing = 1;   // bytes between the bytes of eight bits (Wren: 2)
};

// Count and address of a number that lies in the points: a plain bit device
// counts in words of 16 points, everything else in points; 64 bits hold any
// count without overflow. Addresses are 32-bit sums, as the CPU's own
// arithmetic is. The address reaches the outputs before word access refuses.
// numberSpan is where the number's bytes are, for word access refused.
template <typename Outputs, typename Faults>
[[gnu::always_inline]] inline uint32_t DesignationEnd(Outputs& outputs, Faults& faults,
                                                      const DesignationPoints& points, int64_t n,
                                                      int32_t count, int32_t accessMode,
                                                      std::pair<size_t, size_t> numberSpan,
                                                      uint32_t* address) {
    const bool plainBit = points.plain && points.bitDevice;
    if (count != NoCount) {
        const int64_t pointsPerCount = plainBit ? 16 : 1;
        if (pointsPerCount * count + n > points.end) {
            const auto available = static_cast<int32_t>((points.end - n) / pointsPerCount);
            outputs.Available(available);
            faults.Available(available);
            return faults.Fail(ResultDevicePointsError, ReasonCountAvailable);
        }
    }
    const uint32_t offset = static_cast<uint32_t>(n - points.first);
    *address =
        points.baseAddress + (points.bitDevice ? points.bitSpacing * (offset / 8) : 2 * offset);
    outputs.Address(*address);
    if (accessMode == 0 && plainBit && n % 16 != 0) {
        if constexpr (Faults::Kept) {
            const auto [position, length] = numberSpan;
            return faults.Fail(ResultDeviceNumberError, ReasonWordAccess, position, length);
        }
        return ResultDeviceNumberError;
    }
    return 0;
}
