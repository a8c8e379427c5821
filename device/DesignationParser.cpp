// The designation parser of the Wren family (Wren, Finch, Lark, Heron,
// Egret): D100, X1F, K4M0, D100.F, M9000 and ER1\R100 to device number, type
// word, normalised name and byte address. It works on views of the host's
// text and allocates nothing unless the caller wants a block-form name.
#include <cstdint>
#include <string_view>

#include "cpu/KoCommunicationCPUWren.h"
#include "device/DeviceNameOutput.h"
#include "device/DeviceRecord.h"
#include "text/RadixConvert.h"

namespace {

// Forms of the type word, bits 16 to 19; bits 8 to 15 carry the digit count
// of a digit designation (K4M0) or the bit number of a word-bit one (D0.F).
constexpr int32_t DigitForm = 1;
constexpr int32_t WordBitForm = 2;
constexpr int32_t FormShift = 16;
constexpr int32_t FormParameterShift = 8;

// Numbers from 9000 up after M and D are the special relays and registers,
// records 0 (SM) and 9 (SD) of every model table.
constexpr int32_t SpecialNumberBase = 9000;
constexpr uint8_t SpecialRelayRecord = 0;
constexpr uint8_t SpecialRegisterRecord = 9;

// A file register block holds 8192 points of two bytes.
constexpr int64_t BlockPointCount = 8192;
constexpr uint32_t CasetBase = 0x20000;

constexpr int32_t BitSuffixLast = 15;
constexpr int32_t DigitCountFirst = 1;
constexpr int32_t DigitCountLast = 8;

constexpr bool PlainBitTypeIs(int32_t deviceType) { return deviceType == 1 || deviceType == 5; }

}  // namespace

uint32_t KoCommunicationCPUWren::DeviceDesignationConvert(DeviceDesignationRecord* record,
                                                          int32_t* address, int32_t* available) {
    std::string_view text = KoStringView(record->designation);
    if (text.empty()) return ResultDeviceNameError;
    record->deviceType = 0;
    const int32_t count = record->count;

    // Digit prefix: K and one digit d from 1 to 8, d x 4 bits of a bit device.
    if (text[0] == 'K') {
        if (count != NoCount || text.size() < 4) return ResultDeviceNameError;
        int32_t digits = 0;
        if (RadixTextConvert(text.substr(1, 1), 10, &digits) != 0 || digits < DigitCountFirst ||
            digits > DigitCountLast) {
            return ResultDeviceNameError;
        }
        record->deviceType = (DigitForm << FormShift) + (digits << FormParameterShift);
        text.remove_prefix(2);
    }

    // Bit suffix: a full stop and a hexadecimal bit number of a word device.
    // It replaces a digit prefix.
    if (size_t stop = text.find('.'); stop != std::string_view::npos) {
        if (count != NoCount) return ResultDeviceNameError;
        int32_t bit = 0;
        if (RadixTextConvert(text.substr(stop + 1), 16, &bit) != 0 || bit > BitSuffixLast) {
            return ResultDeviceNameError;
        }
        record->deviceType = (WordBitForm << FormShift) + (bit << FormParameterShift);
        text = text.substr(0, stop);
    }

    // A lone device name (X, M, D of D.5) stands for its number 0.
    const bool numberAssumed = text.size() == 1;
    const std::string_view numberAfterLetter =
        numberAssumed ? "0" : text.substr(text.empty() ? 0 : 1);

    // M and D with a number from 9000 up are looked up as SM and SD.
    bool special = false;
    if (!text.empty() && (text[0] == 'M' || text[0] == 'D')) {
        int32_t number = 0;
        if (uint32_t result = RadixTextConvert(numberAfterLetter, 10, &number); result != 0) {
            return result;
        }
        special = number >= SpecialNumberBase;
    }

    // Block prefix ER<block>\ in front of R; it is kept as written for the name.
    std::string_view blockPrefix;
    uint32_t blockAddress = 0;
    if (size_t slash = text.find('\\'); slash != std::string_view::npos) {
        if (uint32_t result = ExtendFileRDeviceConvert(text.substr(0, slash), &blockAddress);
            result != 0) {
            return result;
        }
        blockPrefix = text.substr(0, slash + 1);
        text.remove_prefix(slash + 1);
        if (text.empty() || text[0] != 'R') return ResultDeviceNameError;
    }
    const bool blockForm = !blockPrefix.empty();

    const char specialKey[2] = {'S', special ? text[0] : '\0'};
    const uint8_t recordNumber =
        DeviceIndexFind(*DeviceIndexTableGet(), special ? std::string_view(specialKey, 2) : text);
    if (recordNumber == NoDevice) return ResultDeviceNameError;
    const DeviceRecord& device = DeviceTableGet()[recordNumber];
    const std::string_view deviceName(device.name);

    const int32_t form = record->deviceType >> FormShift;
    const int32_t unit = static_cast<int32_t>(device.unit);
    if ((form == DigitForm && !BitUnitIs(device.unit)) || (form == WordBitForm && unit != 2)) {
        return ResultDeviceNameError;
    }
    record->deviceType += unit;

    // The number follows the name; SM and SD reached from M and D have the S
    // in front only in the lookup.
    std::string_view numberText = numberAssumed ? numberAfterLetter
                                  : special     ? text.substr(1)
                                                : text.substr(deviceName.size());
    if (uint32_t result =
            RadixTextConvert(numberText, static_cast<int32_t>(device.radix), &record->deviceNumber);
        result != 0) {
        return result;
    }
    int64_t n = record->deviceNumber;
    if (recordNumber == SpecialRelayRecord || recordNumber == SpecialRegisterRecord) {
        n -= SpecialNumberBase;
    }

    const int64_t pointCount =
        blockForm ? BlockPointCount : DevicePointCountGet(*this, device.pointCount);
    if (n < 0 || n >= pointCount) return ResultDeviceNumberError;
    if (form == DigitForm) {
        int64_t digits = (record->deviceType >> FormParameterShift) & 0xFF;
        if (8 * ((n + 4 * digits + 7) / 8) > pointCount) return ResultDeviceNumberError;
    }

    // A plain bit device counts in words of 16 points, everything else in
    // points; 64 bits hold any count without overflow.
    const bool plainBit = PlainBitTypeIs(record->deviceType);
    if (count != NoCount) {
        const int64_t pointsPerCount = plainBit ? 16 : 1;
        if (pointsPerCount * count + n > pointCount) {
            *available = static_cast<int32_t>((pointCount - n) / pointsPerCount);
            return ResultDevicePointsError;
        }
    }

    // Addresses are 32-bit sums, as the CPU's own arithmetic is.
    if (*address != NoAddress) {
        const uint32_t number = static_cast<uint32_t>(n);
        uint32_t value = 0;
        if (blockForm) {
            value = blockAddress + 2 * number;
        } else if (BitUnitIs(static_cast<uint32_t>(record->deviceType & 0xFF))) {
            value = device.baseAddress +
                    static_cast<uint32_t>(BitDeviceOffsetGet(deviceName, static_cast<int32_t>(n)));
        } else {
            value = device.baseAddress + 2 * number;
        }
        // R lies in the file register area, below the comments at the top of
        // the cassette.
        if (!blockForm && deviceName == "R") {
            value += CasetBase + CasetSize - 2 * (FileRSize + CommentSize);
        }
        *address = static_cast<int32_t>(value);
    }

    if (record->accessMode == 0 && plainBit && n % 16 != 0) return ResultDeviceNumberError;

    record->radix = static_cast<int32_t>(device.radix);
    if (blockForm) {
        // The prefix as typed, directly followed in the text by the R.
        DeviceNameStore(record, std::string_view(blockPrefix.data(), blockPrefix.size() + 1));
    } else {
        DeviceNameStore(record, WrenFamilyDeviceNames[recordNumber]);
    }
    return 0;
}
