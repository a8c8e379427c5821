// Plover's designations: W, X and Y with hexadecimal numbers that must lie in
// one of the two ranges its system data gives each device. The address counts
// from the start of the range that holds the number.
#include <cstdint>
#include <string_view>
#include <utility>

#include "cpu/KoCommunicationCPUPlover.h"
#include "device/DesignationEnding.h"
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
    // The number's bytes; a lone letter stands for its number.
    const auto numberSpan = [&text, &deviceName, &numberText]() -> std::pair<size_t, size_t> {
        if (text.size() == 1) return {0, 1};
        return {deviceName.size(), numberText.size()};
    };

    // Where the two ranges overlap, the second one wins.
    PloverRangeChoice range{};
    if (RangeHolds(device.start2, device.size2, n)) {
        range = {device.start2, device.size2, device.baseAddress2};
    } else if (RangeHolds(device.start1, device.size1, n)) {
        range = {device.start1, device.size1, device.baseAddress1};
    } else {
        const auto [at, length] = numberSpan();
        return DesignationFail(fault, ResultDeviceNumberError, ReasonRangeAbsent, at, length);
    }
    const int64_t rangeEnd = range.start + range.size;
    if (fault != nullptr) fault->pointCount = range.size;

    // Word access asks the number itself, not its place in the range, to be a
    // multiple of 16.
    const DesignationPoints points{.first = range.start,
                                   .end = rangeEnd,
                                   .baseAddress = range.baseAddress,
                                   .bitDevice = device.unit == 1,
                                   .plain = true,
                                   .name = deviceName};
    if (uint32_t result =
            DesignationEnd(*this, record, request, points, n, numberSpan, address, available);
        result != 0) {
        return result;
    }

    record->radix = static_cast<int32_t>(device.radix);
    DeviceNameStore(record, request, PloverDeviceNames[rangeNumber]);
    return DesignationFail(fault, 0, ReasonAccepted);
}
