// Robin's designations: the extension memories EM (bits) and ED (words),
// 8192 points each, optionally behind a block head that selects one of 256
// blocks (EM3\EM100).
#include <cstdint>
#include <string_view>

#include "cpu/KoCommunicationCPURobin.h"
#include "device/DesignationRequest.h"
#include "device/DeviceNameOutput.h"
#include "device/DeviceRecord.h"
#include "text/RadixConvert.h"

namespace {

constexpr int32_t BlockNumberLast = 255;

constexpr bool SpaceIs(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The block number as atol reads it (leading white space, a sign, digits up
// to the first other character, none giving 0), except that a number of any
// length past 255 stays out of range instead of overflowing.
constexpr bool BlockNumberRead(std::string_view text, int32_t* blockNumber) {
    size_t i = 0;
    while (i < text.size() && SpaceIs(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // value is at most 255 before this step, so it can grow to no more than 255 * 10 + 9 =
        // 2559, well inside an int32_t however long the number is.
        value = value * 10 + (text[i] - '0');
        if (value > BlockNumberLast) return false;
    }
    // "-0" and a lone "-" still read as block 0, while "-1" is refused. A refusal leaves
    // *blockNumber as it was.
    if (negative && value != 0) return false;
    *blockNumber = value;
    return true;
}

static_assert([] {
    int32_t block = -1;
    return BlockNumberRead(" +12x", &block) && block == 12 && !BlockNumberRead("-1", &block) &&
           !BlockNumberRead("99999999999999999999", &block) && BlockNumberRead("", &block) &&
           block == 0;
}());

}  // namespace

// The checks run in a fixed order and the first to fail decides the result: block head, device
// name, number, range, count, word alignment. deviceType and deviceNumber are filled on the way,
// so a refusal can leave them changed; radix and the name are written only on acceptance. fault
// may be null.
uint32_t KoCommunicationCPURobin::DeviceDesignationConvert(DeviceDesignationRecord* record,
                                                           const DesignationRequest& request,
                                                           int32_t* address, int32_t* available) {
    DesignationFault* const fault = request.fault;
    const std::string_view designation = KoStringView(record->designation);
    std::string_view text = designation;

    // The block head is checked before any device is looked for; its number
    // always starts at its third character.
    std::string_view head;
    bool headGiven = false;
    int32_t blockNumber = 0;
    size_t slash = 0;
    while (slash < text.size() && text[slash] != '\\') ++slash;
    if (slash < text.size()) {
        head = std::string_view(text.data(), slash);
        headGiven = true;
        // A head shorter than two characters is clamped to an empty number, which reads as block
        // 0. In EM3\EM100 the backslash is at offset 3, so the one character at offset 2 is read.
        const size_t numberStart = slash < 2 ? slash : 2;
        if (!BlockNumberRead(std::string_view(head.data() + numberStart, slash - numberStart),
                             &blockNumber)) {
            return DesignationFail(fault, ResultBlockNumberError, ReasonBlockNotAllowed,
                                   numberStart, slash - numberStart);
        }
        if (fault != nullptr) fault->blockNumber = blockNumber;
        text = std::string_view(text.data() + slash + 1, text.size() - slash - 1);
    }

    // The first record, in table order, whose name begins the text.
    const DeviceRecord* table = DeviceTableGet();
    // The table ends with a record whose name is empty, and a text that matches nothing yields
    // that record's index. The first match wins, so where one name begins another, the longer must
    // stand earlier to be found.
    const auto recordFind = [table](std::string_view name) {
        uint32_t found = 0;
        while (table[found].name[0] != 0 && !RecordNameBegins(name, table[found])) ++found;
        return found;
    };
    const uint32_t recordNumber = recordFind(text);
    const DeviceRecord& device = table[recordNumber];
    const std::string_view deviceName = RecordNameView(device);
    if (deviceName.empty()) {
        if (text.empty()) {
            // An empty text in a designation that is not empty means that a backslash ended it, so
            // slash + 1 is the offset just past the end.
            return DesignationFail(fault, ResultDeviceNameError,
                                   designation.empty() ? ReasonEmpty : ReasonDeviceUnknown,
                                   designation.empty() ? size_t{0} : slash + 1, 0);
        }
        return NameFail(fault, ResultDeviceNameError, designation, text,
                        [table, &recordFind](std::string_view name) {
                            return RecordNameView(table[recordFind(name)]).size();
                        });
    }
    if (fault != nullptr) fault->recordNumber = static_cast<int32_t>(recordNumber);
    // The head must begin with the same name as the device behind it: EM3\ED100 is refused.
    // Without a head the block number stays 0.
    if (headGiven && !RecordNameBegins(head, device)) {
        return DesignationFail(fault, ResultDeviceNameError, ReasonBlockDevice, slash + 1,
                               deviceName.size());
    }
    record->deviceType = static_cast<int32_t>(device.unit);

    const std::string_view numberText(text.data() + deviceName.size(),
                                      text.size() - deviceName.size());
    if (uint32_t result =
            RadixTextConvert(numberText, static_cast<int32_t>(device.radix), &record->deviceNumber);
        result != 0) {
        return NumberFail(fault, result, designation, numberText, device.radix,
                          OffsetGet(designation, text.data()), deviceName.size());
    }
    const int64_t n = record->deviceNumber;
    const int64_t pointCount = DevicePointCountGet(*this, device.pointCount);
    if (fault != nullptr) {
        fault->number = n;
        fault->pointCount = pointCount;
    }
    const size_t numberAt = OffsetGet(designation, numberText.data());
    if (n < 0 || n >= pointCount) {
        return DesignationFail(fault, ResultDeviceNumberError, ReasonNumberRange, numberAt,
                               numberText.size());
    }

    // The bit device counts in words of 16 points, the word device in points.
    const bool bitDevice = BitUnitIs(device.unit);
    if (record->count != NoCount) {
        const int64_t pointsPerCount = bitDevice ? 16 : 1;
        // With 8192 points, EM8000 and a count of 20 need 16 * 20 + 8000 = 8320, so 192 / 16 = 12
        // words are available. The division drops a partial word: from EM8001 only 11 fit.
        if (pointsPerCount * record->count + n > pointCount) {
            *available = static_cast<int32_t>((pointCount - n) / pointsPerCount);
            if (fault != nullptr) fault->available = *available;
            return DesignationFail(fault, ResultDevicePointsError, ReasonCountAvailable);
        }
    }

    // A block spans the device's points: 1024 bytes of EM bits, 16384 bytes
    // of ED words.
    if (request.addressWanted) {
        const uint32_t number = static_cast<uint32_t>(n);
        const uint32_t block = static_cast<uint32_t>(blockNumber);
        const uint32_t points = static_cast<uint32_t>(pointCount);
        // A head of EM3 adds 8192 / 8 * 3 = 3072 bytes to the offset within the block. ED3\ED100
        // lies 2 * (8192 * 3 + 100) = 49352 bytes past the base address.
        const uint32_t value = bitDevice ? device.baseAddress +
                                               static_cast<uint32_t>(BitDeviceOffsetGet(
                                                   deviceName, static_cast<int32_t>(n))) +
                                               points / 8 * block
                                         : device.baseAddress + 2 * (points * block + number);
        *address = static_cast<int32_t>(value);
    }

    // Access mode 0 takes a bit device only at a multiple of 16: EM96 passes, EM100 does not. This
    // comes last, so a count error is reported first and *address may already be set on this
    // refusal.
    if (record->accessMode == 0 && bitDevice && n % 16 != 0) {
        return DesignationFail(fault, ResultDeviceNumberError, ReasonWordAccess, numberAt,
                               numberText.size());
    }

    record->radix = static_cast<int32_t>(device.radix);
    // RobinDeviceNames is indexed with the record number from the device table, so the two must
    // keep the same order.
    DeviceNameStore(record, request, RobinDeviceNames[recordNumber]);
    return DesignationFail(fault, 0, ReasonAccepted);
}
