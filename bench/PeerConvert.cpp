// The peer conversion for each parser of the mix, written the way host code
// usually reads designations: a regular expression for the shape, strings for
// the parts, the standard number parsing, a map for the names.
#include "PeerConvert.h"

#include <regex>
#include <stdexcept>
#include <string_view>

#include "cpu/KoCommunicationCPUPlover.h"
#include "designation/DesignationEnding.h"
#include "tables/DeviceRecord.h"
#include "tables/PloverRangeRecord.h"

namespace {

// Turns a designation text into a type word, a number and a three-byte address. PeerContextMake
// runs first and fills a PeerContext from the CPU object and the floor's context; PeerConvert then
// picks one of three parsers by the context's kind. Each parser matches the shape, reads the
// digits with NumberRead, checks the range, lets CountCheck test the count and calls OutputsWrite
// last. A refused request therefore has no output changed except the count, which CountCheck may
// lower.
void OutputsWrite(DeviceConvertRequest* request, int32_t type, int64_t number, uint32_t address) {
    *request->deviceType = type;
    *request->deviceNumber = static_cast<int32_t>(number);
    // Low byte first, and the top eight bits are dropped: 0x012345 is stored as 45 23 01.
    request->address[0] = static_cast<uint8_t>(address);
    request->address[1] = static_cast<uint8_t>(address >> 8);
    request->address[2] = static_cast<uint8_t>(address >> 16);
}

// A number in the device's radix: a bad first digit is a name error, a bad
// later one a number error; a value past 2^31 - 1 stays there.
uint32_t NumberRead(const std::string& text, int32_t radix, int64_t* value) {
    const std::string decimal = "0123456789";
    const std::string hexadecimal = "0123456789ABCDEFabcdef";
    const size_t bad = text.find_first_not_of(radix == 10 ? decimal : hexadecimal);
    // The empty text needs its own test, because the search finds no bad character in it. The
    // value stays unwritten on both errors.
    if (text.empty() || bad == 0) return ResultDeviceNameError;
    if (bad != std::string::npos) return ResultDeviceNumberError;
    // Only digits of the radix get this far, so the one exception left to catch is a number too
    // long for 64 bits.
    try {
        *value = std::min<int64_t>(std::stoll(text, nullptr, radix), 0x7FFFFFFF);
    } catch (const std::out_of_range&) {
        *value = 0x7FFFFFFF;
    }
    return 0;
}

// The count of a bit device is in units of 16 points, and -1 skips the check. On failure the count
// is replaced by the largest that fits: bits from 40 with an end of 64 and a count of 2 need 72,
// so 1 is written back.
uint32_t CountCheck(DeviceConvertRequest* request, bool bitDevice, int64_t n, int64_t end) {
    const int32_t count = *request->count;
    if (count == -1) return 0;
    const int64_t perCount = bitDevice ? 16 : 1;
    if (perCount * count + n <= end) return 0;
    *request->count = static_cast<int32_t>((end - n) / perCount);
    return ResultDevicePointsError;
}

uint32_t WrenFamilyPeer(const PeerContext& c, DeviceConvertRequest* request) {
    // The name group is lazy: it takes one letter if the rest still reads as hexadecimal digits.
    // XA0 gives X and A0, where a greedy group would give XA and 0; SM0 gives SM, since M is no
    // digit.
    static const std::regex shape(
        R"(^(?:K([0-9]))?(?:ER([0-9]+)\\)?([A-Z]{1,2}?)([0-9A-Fa-f]*)(?:\.([0-9A-Fa-f]+))?$)");
    const std::string text = KoStringTextGet(*request->designation);
    std::smatch match;
    if (!std::regex_match(text, match, shape)) return ResultDeviceNameError;

    const int32_t count = *request->count;
    int32_t type = 0;
    int32_t digits = 0;
    if (match[1].matched) {
        digits = std::stoi(match[1].str());
        if (count != -1 || digits < 1 || digits > 8) return ResultDeviceNameError;
        // The form goes in the upper half and its digit count or bit in the second byte; the low
        // byte stays zero for the unit added later. K4M0 with unit 1 ends as 0x10401, D0.F with
        // unit 2 as 0x20F02.
        type = 0x10000 | digits << 8;
    }
    if (match[5].matched) {
        if (count != -1 || match[5].length() > 2) return ResultDeviceNameError;
        const int32_t bit = std::stoi(match[5].str(), nullptr, 16);
        if (bit > 15) return ResultDeviceNameError;
        type = 0x20000 | bit << 8;
    }

    std::string name = match[3].str();
    std::string number = match[4].str();
    // A lone letter means number 0, so D reads as D0. A two-letter name without digits stays empty
    // and NumberRead refuses it.
    if (number.empty() && name.size() == 1) number.push_back('0');
    auto device = c.devices.find(name);
    if (device == c.devices.end()) return ResultDeviceNameError;
    int64_t n = 0;
    if (uint32_t result = NumberRead(number, device->second.radix, &n); result != 0) return result;
    // M and D from 9000 on live in SM and SD, whose number base is 9000: M9000 becomes point 0 of
    // SM, while the number written out stays 9000.
    if ((name == "M" || name == "D") && n >= 9000) {
        name = "S" + name;
        device = c.devices.find(name);
    }

    const bool block = match[2].matched;
    uint32_t blockAddress = 0;
    if (block) {
        if (name != "R") return ResultDeviceNameError;
        auto found = c.blocks.find(std::stoi(match[2].str()));
        // The map holds only usable blocks, so a block that is absent is the whole test.
        if (found == c.blocks.end()) return ResultBlockNumberError;
        blockAddress = found->second;
    }

    const PeerDevice& d = device->second;
    const int32_t form = type >> 16;
    const bool bitUnit = d.unit == 1 || d.unit == 5;
    if ((form == 1 && !bitUnit) || (form == 2 && d.unit != 2)) return ResultDeviceNameError;
    type += d.unit;
    const int64_t m = n - d.numberBase;
    const int64_t pointCount = block ? 8192 : d.pointCount;
    if (m < 0 || m >= pointCount) return ResultDeviceNumberError;
    // The end of the digit group is rounded up to a full byte. With 8192 points, K4 at 8176 ends
    // at 8192 and passes; at 8180 it rounds to 8200 and is refused.
    if (form == 1 && 8 * ((m + 4 * digits + 7) / 8) > pointCount) return ResultDeviceNumberError;
    if (uint32_t result = CountCheck(request, type == 1 || type == 5, m, pointCount); result != 0) {
        return result;
    }
    const uint32_t offset = static_cast<uint32_t>(m);
    uint32_t address = 0;
    if (block) {
        address = blockAddress + 2 * offset;
    } else if (bitUnit) {
        // The division must come before the spacing. Point 20 with a spacing of 2 is in byte 2 and
        // so at offset 4; multiplying first would give 5.
        address = d.baseAddress + offset / 8 * static_cast<uint32_t>(c.bitSpacing);
    } else {
        address = d.baseAddress + 2 * offset + (name == "R" ? c.fileRStart : 0);
    }
    OutputsWrite(request, type, n, address);
    return 0;
}

uint32_t PloverPeer(const PeerContext& c, DeviceConvertRequest* request) {
    static const std::regex shape(R"(^([A-Z])(.*)$)");
    const std::string text = KoStringTextGet(*request->designation);
    std::smatch match;
    if (!std::regex_match(text, match, shape)) return ResultDeviceNameError;
    const std::string name = match[1].str();
    auto ranges = c.ranges.find(name);
    if (ranges == c.ranges.end()) return ResultDeviceNameError;
    std::string number = match[2].str();
    if (number.empty()) number.push_back('0');
    int64_t n = 0;
    if (uint32_t result = NumberRead(number, 16, &n); result != 0) return result;
    for (const PeerRange& range : ranges->second) {
        // A start of -1 marks an unused range. The first range that holds the number decides: if
        // the count does not fit there, the points error is returned and the next range is not
        // tried.
        if (range.start == -1 || n < range.start || n >= range.start + range.size) continue;
        const bool bitDevice = name != "W";
        if (uint32_t result = CountCheck(request, bitDevice, n, range.start + range.size);
            result != 0) {
            return result;
        }
        const uint32_t offset = static_cast<uint32_t>(n - range.start);
        OutputsWrite(request, bitDevice ? 1 : 2, n,
                     bitDevice ? range.baseAddress + offset / 8 : range.baseAddress + 2 * offset);
        return 0;
    }
    return ResultDeviceNumberError;
}

uint32_t RobinPeer(const PeerContext& c, DeviceConvertRequest* request) {
    // The block prefix repeats the device name, as in ED3\ED10. Without a prefix, or with no
    // digits in it, the block is 0.
    static const std::regex shape(R"(^(?:(E[MD])([0-9]*)\\)?(E[MD])(.*)$)");
    const std::string text = KoStringTextGet(*request->designation);
    std::smatch match;
    if (!std::regex_match(text, match, shape)) return ResultDeviceNameError;
    int64_t blockNumber = 0;
    if (match[1].matched) {
        const std::string head = match[2].str();
        blockNumber = head.empty() ? 0 : std::stoll(head);
        if (blockNumber > 255) return ResultBlockNumberError;
        if (match[1].str() != match[3].str()) return ResultDeviceNameError;
    }
    const std::string name = match[3].str();
    const PeerDevice& d = c.devices.at(name);
    int64_t n = 0;
    if (uint32_t result = NumberRead(match[4].str(), 10, &n); result != 0) return result;
    if (n >= d.pointCount) return ResultDeviceNumberError;
    const bool bitDevice = name == "EM";
    if (uint32_t result = CountCheck(request, bitDevice, n, d.pointCount); result != 0) {
        return result;
    }
    const uint32_t number = static_cast<uint32_t>(n);
    const uint32_t block = static_cast<uint32_t>(blockNumber);
    // The number written out is the one inside the block. A block is 8192 points, which is 1024
    // bytes for EM: ED3\ED10 is at base + 2 * (24576 + 10), EM3\EM20 at base + 2 + 3072.
    OutputsWrite(request, d.unit, n,
                 bitDevice ? d.baseAddress + number / 8 + 1024 * block
                           : d.baseAddress + 2 * (8192 * block + number));
    return 0;
}

}  // namespace

std::unique_ptr<PeerContext> PeerContextMake(KoCommunicationCPU* cpu, const FloorContext& floor) {
    auto context = std::make_unique<PeerContext>();
    auto* wren = dynamic_cast<KoCommunicationCPUWren*>(cpu);
    context->kind = floor.kind == FloorKind::Plover  ? PeerKind::Plover
                    : floor.kind == FloorKind::Robin ? PeerKind::Robin
                                                     : PeerKind::WrenFamily;
    context->bitSpacing = 1 << floor.bitSpacingShift;
    if (auto* plover = dynamic_cast<KoCommunicationCPUPlover*>(cpu)) {
        // The second range wins where the two overlap, so it is tried first.
        for (int r = 0; r < 3; ++r) {
            const PloverRangeRecord& range = plover->PloverRangeTableGet()[r];
            context->ranges[range.name] = {
                {range.start2, range.size2, range.baseAddress2},
                {range.start1, range.size1, range.baseAddress1},
            };
        }
        return context;
    }
    const DeviceRecord* table = wren->DeviceTableGet();
    for (int r = 0; table[r].name[0] != 0; ++r) {
        const DeviceRecord& device = table[r];
        const std::string name = device.name;
        context->devices[name] = {
            device.baseAddress, static_cast<int32_t>(device.unit),
            static_cast<int32_t>(device.radix),
            static_cast<int32_t>(DevicePointCountGet(wren->SettingsGet(), device.pointCount)),
            floor.numberBase[r]};
    }
    if (floor.kind == FloorKind::WrenFamily) {
        for (int r = 0; table[r].name[0] != 0; ++r) {
            if (std::string_view(table[r].name) == "R") context->fileRStart = floor.addressExtra[r];
        }
        for (int32_t block = 0; block < FloorContext::BlockRoom - 1; ++block) {
            if (floor.blockResult[block] == 0) context->blocks[block] = floor.blockStart[block];
        }
    }
    return context;
}

uint32_t PeerConvert(const MixCall& call, DeviceConvertRequest* request) {
    const PeerContext& context = *call.peer;
    switch (context.kind) {
        case PeerKind::WrenFamily:
            return WrenFamilyPeer(context, request);
        case PeerKind::Plover:
            return PloverPeer(context, request);
        case PeerKind::Robin:
            return RobinPeer(context, request);
    }
    return ResultDeviceNameError;
}
