// The ending every family's designation reading shares: once the head has
// found the device and read its number, the number is checked against the
// points that hold it, a count against what is left behind it, and the byte
// address is summed. The families differ only in the data they hand in: the
// first and end number of the points (a Plover range, 8192 points of a
// block, the live point count), the base address (a block start, a range
// base, the device base plus the file register area) and the bit spacing.
#pragma once

#include <cstdint>
#include <string_view>

#include "cpu/KoCommunicationCPUWren.h"
#include "device/DesignationRequest.h"
#include "tables/DeviceRecord.h"

// The live point count a device record names; the extension memories of
// Robin have a fixed 8192.
inline uint32_t DevicePointCountGet(const KoCommunicationCPUWren& cpu, PointCount pointCount) {
    return pointCount == PointCountExtensionMemory ? ExtensionMemoryPointCount
                                                   : cpu.PointCountGet(pointCount);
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
// arithmetic is. The address may be written before word access refuses.
// numberSpan answers where the number's bytes are, asked only on a failure.
template <typename NumberSpan>
uint32_t DesignationEnd(const DeviceDesignationRecord* record, const DesignationRequest& request,
                        const DesignationPoints& points, int64_t n, NumberSpan numberSpan,
                        int32_t* address, int32_t* available) {
    DesignationFault* const fault = request.fault;
    const bool plainBit = points.plain && points.bitDevice;
    if (record->count != NoCount) {
        const int64_t pointsPerCount = plainBit ? 16 : 1;
        if (pointsPerCount * record->count + n > points.end) {
            *available = static_cast<int32_t>((points.end - n) / pointsPerCount);
            if (fault != nullptr) fault->available = *available;
            return DesignationFail(fault, ResultDevicePointsError, ReasonCountAvailable);
        }
    }
    if (request.addressWanted) {
        const uint32_t offset = static_cast<uint32_t>(n - points.first);
        const uint32_t bytes = points.bitDevice ? points.bitSpacing * (offset / 8) : 2 * offset;
        *address = static_cast<int32_t>(points.baseAddress + bytes);
    }
    if (record->accessMode == 0 && plainBit && n % 16 != 0) {
        const auto [position, length] = numberSpan();
        return DesignationFail(fault, ResultDeviceNumberError, ReasonWordAccess, position, length);
    }
    return 0;
}
