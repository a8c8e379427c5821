// Plover's designations: W, X and Y with hexadecimal numbers that must lie in
// one of the two ranges its system data gives each device. The address counts
// from the start of the range that holds the number.
#include <cstdint>
#include <string_view>

#include "cpu/KoCommunicationCPUPlover.h"
#include "device/DesignationRequest.h"
#include "device/DeviceNameOutput.h"
#include "device/DeviceRecord.h"
#include "text/RadixConvert.h"

namespace {

struct PloverRangeChoice {
    int64_t start;
    int64_t size;
    uint32_t baseAddress;
};

// A start of -1 marks a range that is not there; a size of 0 holds nothing.
constexpr bool RangeHolds(int32_t start, uint16_t size, int64_t n) {
    return start != -1 && start <= n && n < int64_t{start} + size;
}

}  // namespace

uint32_t KoCommunicationCPUPlover::DeviceDesignationConvert(DeviceDesignationRecord* record,
                                                            const DesignationRequest& request,
                                                            int32_t* address, int32_t* available) {
    DesignationFault* const fault = request.fault;
    const std::string_view text = KoStringView(record->designation);
    if (text.empty()) return DesignationFail(fault, ResultDeviceNameError, ReasonEmpty);
    const uint8_t rangeNumber = DeviceIndexFind(PloverIndexTable, text);
    if (rangeNumber == NoDevice) {
        return NameFail(fault, ResultDeviceNameError, text, text, [](std::string_view name) {
            const uint8_t found = DeviceIndexFind(PloverIndexTable, name);
            return found == NoDevice ? size_t{0} : size_t{1};
        });
    }
    const PloverRangeRecord& device = PloverRangeTable[rangeNumber];
    const std::string_view deviceName = RecordNameView(device);
    record->deviceType = static_cast<int32_t>(device.unit);
    if (fault != nullptr) fault->recordNumber = rangeNumber;

    // A lone device name stands for its number 0.
    const std::string_view numberText =
        text.size() == 1
            ? "0"
            : std::string_view(text.data() + deviceName.size(), text.size() - deviceName.size());
    if (uint32_t result =
            RadixTextConvert(numberText, static_cast<int32_t>(device.radix), &record->deviceNumber);
        result != 0) {
        return NumberFail(fault, result, text, numberText, device.radix, 0, deviceName.size());
    }
    const int64_t n = record->deviceNumber;
    if (fault != nullptr) fault->number = n;

    // Where the two ranges overlap, the second one wins.
    PloverRangeChoice range{};
    if (RangeHolds(device.start2, device.size2, n)) {
        range = {device.start2, device.size2, device.baseAddress2};
    } else if (RangeHolds(device.start1, device.size1, n)) {
        range = {device.start1, device.size1, device.baseAddress1};
    } else {
        return text.size() == 1
                   ? DesignationFail(fault, ResultDeviceNumberError, ReasonRangeAbsent, 0, 1)
                   : DesignationFail(fault, ResultDeviceNumberError, ReasonRangeAbsent,
                                     deviceName.size(), numberText.size());
    }
    const int64_t rangeEnd = range.start + range.size;
    if (fault != nullptr) fault->pointCount = range.size;

    // A bit device counts in words of 16 points, W in points.
    const bool bitDevice = device.unit == 1;
    if (record->count != NoCount) {
        const int64_t pointsPerCount = bitDevice ? 16 : 1;
        if (pointsPerCount * record->count + n > rangeEnd) {
            *available = static_cast<int32_t>((rangeEnd - n) / pointsPerCount);
            if (fault != nullptr) fault->available = *available;
            return DesignationFail(fault, ResultDevicePointsError, ReasonCountAvailable);
        }
    }

    if (request.addressWanted) {
        const int32_t offset = static_cast<int32_t>(n - range.start);
        const uint32_t value =
            bitDevice
                ? range.baseAddress + static_cast<uint32_t>(BitDeviceOffsetGet(deviceName, offset))
                : range.baseAddress + 2 * static_cast<uint32_t>(offset);
        *address = static_cast<int32_t>(value);
    }

    // Word access asks the number itself, not its place in the range, to be a
    // multiple of 16.
    if (record->accessMode == 0 && bitDevice && n % 16 != 0) {
        return text.size() == 1
                   ? DesignationFail(fault, ResultDeviceNumberError, ReasonWordAccess, 0, 1)
                   : DesignationFail(fault, ResultDeviceNumberError, ReasonWordAccess,
                                     deviceName.size(), numberText.size());
    }

    record->radix = static_cast<int32_t>(device.radix);
    DeviceNameStore(record, request, PloverDeviceNames[rangeNumber]);
    return DesignationFail(fault, 0, ReasonAccepted);
}
