// The floor conversion for each parser of the mix: the Wren family's letter
// pairs, Plover's ranges and Robin's blocks, in one pass over the text each.
#include "FloorConvert.h"

#include <string_view>

#include "cpu/KoCommunicationCPUPlover.h"
#include "cpu/KoCommunicationCPURobin.h"
#include "tables/DeviceRecord.h"
#include "tables/PloverRangeRecord.h"
#include "text/KoString.h"

namespace {

// M and D numbers from here on belong to SM and SD: M9000 becomes the first point of SM.
constexpr int32_t SpecialNumberBase = 9000;
constexpr int32_t RobinBlockLast = 255;
// Higher than any radix in use, so the single test digit >= radix rejects both a non-digit and a
// digit too large for the radix.
constexpr uint32_t NotADigit = 0xFF;
// The largest value that still fits the host's 32-bit device number.
constexpr int64_t NumberLimit = 0x7FFFFFFF;

// The value of a hexadecimal digit of either case; every other byte is no
// digit of any radix the tables use.
constexpr auto DigitValues = [] {
    struct {
        uint8_t values[256];
    } table{};
    // Marks all bytes as non-digits first; the three loops after it then overwrite the real
    // digits, so their order matters.
    for (int c = 0; c < 256; ++c) table.values[c] = NotADigit;
    for (int c = '0'; c <= '9'; ++c) table.values[c] = static_cast<uint8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) table.values[c] = static_cast<uint8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) table.values[c] = static_cast<uint8_t>(c - 'a' + 10);
    return table;
}();

// The cast matters where char is signed: a byte above 0x7F would otherwise be a negative index.
inline uint32_t DigitValue(char c) { return DigitValues.values[static_cast<uint8_t>(c)]; }

// Called as the last step of a successful conversion only, so a failed one leaves type, number and
// address as the host set them.
inline void OutputsWrite(DeviceConvertRequest* request, int32_t type, int64_t number,
                         uint32_t address) {
    *request->deviceType = type;
    *request->deviceNumber = static_cast<int32_t>(number);
    // Lowest byte first: 0x012345 is stored as 45 23 01. A fourth byte is never written.
    request->address[0] = static_cast<uint8_t>(address);
    request->address[1] = static_cast<uint8_t>(address >> 8);
    request->address[2] = static_cast<uint8_t>(address >> 16);
}

// The digits from p up to the end or a stop character, in radix; the first
// character must be a digit. Saturates as the library's reading does.
inline uint32_t DigitsRead(const char*& p, const char* end, char stop, uint32_t radix,
                           int64_t* value) {
    // The start is kept to tell two errors apart: in radix 16 "G0" fails on its first character, a
    // name error, while in radix 10 "10Z" fails later, a number error. An empty text gives 0 with
    // success, so callers that need a digit must check for one.
    const char* first = p;
    int64_t n = 0;
    for (; p < end && *p != stop; ++p) {
        const uint32_t digit = DigitValue(*p);
        if (digit >= radix) return p == first ? ResultDeviceNameError : ResultDeviceNumberError;
        n = n * radix + digit;
        // Clamped at each step, so the 64-bit product cannot overflow however long the text is.
        // Reading goes on after that, so a bad character further back is still found.
        if (n > NumberLimit) n = NumberLimit;
    }
    *value = n;
    return 0;
}

// Reads the optional K prefix, the optional block head, the name, the number and the optional bit
// in text order, and only then checks form, bounds and count. That order decides which error a
// text with several mistakes gets.
uint32_t WrenFamilyFloor(const FloorContext& c, DeviceConvertRequest* request) {
    const std::string_view text = KoStringView(*request->designation);
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end) return ResultDeviceNameError;
    const int32_t count = *request->count;
    int32_t type = 0;
    uint32_t digits = 0;

    if (*p == 'K') {
        if (count != -1 || end - p < 4) return ResultDeviceNameError;
        digits = static_cast<uint8_t>(p[1]) - uint32_t{'0'};
        // Unsigned, so 0 and characters below '0' wrap to large values and one comparison admits
        // just 1 to 8. "K4M0" gives type 0x10400, to which the unit is added later.
        if (digits - 1 > 7) return ResultDeviceNameError;
        type = 0x10000 | static_cast<int32_t>(digits << 8);
        p += 2;
    }

    bool block = false;
    uint32_t blockAddress = 0;
    if (*p == 'E') {
        if (end - p < 2 || p[1] != 'R') return ResultDeviceNameError;
        p += 2;
        int64_t blockNumber = 0;
        if (DigitsRead(p, end, '\\', 10, &blockNumber) != 0 || p == end) {
            return ResultDeviceNameError;
        }
        // Block numbers past the last share one slot, which keeps the lookup inside the table;
        // FloorContextMake stores an error there.
        const int64_t slot = blockNumber > BlockNumberLast ? BlockNumberLast + 1 : blockNumber;
        // The block is judged before the rest of the text is read, so an absent block wins over a
        // mistake behind it.
        if (c.blockResult[slot] != 0) return c.blockResult[slot];
        blockAddress = c.blockStart[slot];
        ++p;
        if (p == end || *p != 'R') return ResultDeviceNameError;
        block = true;
    }

    // Table read one: the letter pair.
    const uint32_t first = static_cast<uint8_t>(p[0]) - uint32_t{'A'};
    if (first > 25) return ResultDeviceNameError;
    // Column 26 stands for "no second letter": "D100" looks up row 3, column 26, and "TN5" row 19,
    // column 13.
    uint32_t second = end - p >= 2 ? static_cast<uint8_t>(p[1]) - uint32_t{'A'} : 26;
    if (second > 25) second = 26;
    uint32_t record = c.index->entries[first][second];
    if (record == NoDevice) return ResultDeviceNameError;
    // Table read two: the device record.
    const DeviceRecord* device = &c.table[record];
    // The record's own name decides how much text is skipped. If the index answers a one-letter
    // device for two letters, the second letter is read as a digit.
    const char* q = p + (device->name[1] != 0 ? 2 : 1);

    // The digit loop; a lone one-letter name stands for its number 0.
    int64_t n = 0;
    if (q != end && *q != '.') {
        if (uint32_t result = DigitsRead(q, end, '.', device->radix, &n); result != 0) {
            return result;
        }
    } else if (device->name[1] != 0) {
        // A two-letter name needs digits: "TN" alone is a name error, while "D" alone is D0.
        return ResultDeviceNameError;
    }

    if (q != end) {
        // Something after the number means a '.', and a single bit of a word cannot carry a count
        // of points.
        if (count != -1) return ResultDeviceNameError;
        ++q;
        int64_t bit = 0;
        if (q == end || DigitsRead(q, end, '\0', 16, &bit) != 0 || bit > 15) {
            return ResultDeviceNameError;
        }
        // "D100.F" gives 0x20F00: form 2 in the upper half, bit 15 in the second byte, and the low
        // byte left free for the unit.
        type = 0x20000 | static_cast<int32_t>(bit << 8);
    }

    // Comes after the digits, which are read in the radix of the name as written, and before the
    // form and bound checks, which must use the special device's unit and points.
    if (n >= SpecialNumberBase && c.specialRecord[record] != NoDevice) {
        record = c.specialRecord[record];
        device = &c.table[record];
    }
    const int32_t form = type >> 16;
    const bool bitUnit = device->unit == 1 || device->unit == 5;
    // Form 1, the K prefix, needs a bit device; form 2, the bit of a word, needs unit 2. Plain
    // designations have form 0 and pass.
    if ((form == 1 && !bitUnit) || (form == 2 && device->unit != 2)) return ResultDeviceNameError;
    type += static_cast<int32_t>(device->unit);

    // The bound check.
    const int64_t m = n - c.numberBase[record];
    // Point counts are two bytes, low byte first: 00 04 is 1024, so 1023 is the last number
    // accepted.
    const int64_t pointCount =
        block ? BlockPointCount
              : (c.points[device->pointCount] | c.points[device->pointCount + 1] << 8);
    if (m < 0 || m >= pointCount) return ResultDeviceNumberError;
    // The designated bits are rounded up to whole bytes: K4M0 needs 8 * ((0 + 16 + 7) / 8) = 16
    // points, and these must lie inside the device.
    if (form == 1 && 8 * ((m + 4 * digits + 7) / 8) > pointCount) return ResultDeviceNumberError;
    if (count != -1) {
        // A count on a bit device is in words of 16 points. Y7F0 is point 2032, so with count 1 it
        // ends exactly at 2048 and still fits.
        const int64_t perCount = type == 1 || type == 5 ? 16 : 1;
        if (perCount * count + m > pointCount) {
            *request->count = static_cast<int32_t>((pointCount - m) / perCount);
            // The count has been cut to what remains from the start point: D100 with 2000 points
            // of 1024 leaves 924.
            return ResultDevicePointsError;
        }
    }

    // The address sum.
    const uint32_t offset = static_cast<uint32_t>(m);
    // Words take two bytes each, bits eight to a byte. For X1F, point 31, the byte offset is 3, or
    // 6 when the shift spaces the bytes two apart. addressExtra moves R to the file register area.
    const uint32_t address = block     ? blockAddress + 2 * offset
                             : bitUnit ? device->baseAddress + ((offset >> 3) << c.bitSpacingShift)
                                       : device->baseAddress + 2 * offset + c.addressExtra[record];
    // Reports the number as written, not the position: M9000 stays 9000.
    OutputsWrite(request, type, n, address);
    return 0;
}

uint32_t PloverFloor(const FloorContext& c, DeviceConvertRequest* request) {
    const std::string_view text = KoStringView(*request->designation);
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end) return ResultDeviceNameError;
    const uint32_t first = static_cast<uint8_t>(p[0]) - uint32_t{'A'};
    if (first > 25) return ResultDeviceNameError;
    uint32_t second = end - p >= 2 ? static_cast<uint8_t>(p[1]) - uint32_t{'A'} : 26;
    if (second > 25) second = 26;
    const uint32_t record = PloverIndexTable.entries[first][second];
    if (record == NoDevice) return ResultDeviceNameError;
    const PloverRangeRecord& range = c.ranges[record];
    // Names are one letter here, so a second letter is read as a hexadecimal digit; a name with
    // nothing behind it means number 0.
    ++p;
    int64_t n = 0;
    if (p != end) {
        if (uint32_t result = DigitsRead(p, end, '\0', 16, &n); result != 0) return result;
    }

    int64_t start = 0;
    int64_t size = 0;
    uint32_t base = 0;
    // Range 2 is tried first and wins where the two overlap; a start of -1 marks an unused range.
    // The sum is made in 64 bits so that start plus size cannot overflow. With the mix's ranges
    // W300 lies past 0x2FF and below 0x1000, so neither takes it.
    if (range.start2 != -1 && n >= range.start2 && n < int64_t{range.start2} + range.size2) {
        start = range.start2, size = range.size2, base = range.baseAddress2;
    } else if (range.start1 != -1 && n >= range.start1 && n < int64_t{range.start1} + range.size1) {
        start = range.start1, size = range.size1, base = range.baseAddress1;
    } else {
        return ResultDeviceNumberError;
    }
    const bool bitDevice = range.unit == 1;
    const int32_t count = *request->count;
    if (count != -1) {
        const int64_t perCount = bitDevice ? 16 : 1;
        // Measured against the end of the chosen range: points may not run on from range 1 into
        // range 2.
        if (perCount * count + n > start + size) {
            *request->count = static_cast<int32_t>((start + size - n) / perCount);
            return ResultDevicePointsError;
        }
    }
    const uint32_t offset = static_cast<uint32_t>(n - start);
    // The offset counts from the range's start: W1ff in a range from 0x100 is word 0xFF, at base +
    // 0x1FE, and X48 in a range from 0x40 is bit 8, at base + 1.
    OutputsWrite(request, static_cast<int32_t>(range.unit), n,
                 bitDevice ? base + offset / 8 : base + 2 * offset);
    return 0;
}

uint32_t RobinFloor(const FloorContext& c, DeviceConvertRequest* request) {
    const std::string_view text = KoStringView(*request->designation);
    const char* p = text.data();
    const char* const end = p + text.size();
    // EM or ED, as the table's two records; anything else names no device.
    auto recordFind = [&](const char* at) -> int {
        // The answer is also the record's index in the device table, so it depends on EM being
        // record 0 and ED record 1.
        if (end - at < 2 || at[0] != 'E') return -1;
        return at[1] == 'M' ? 0 : at[1] == 'D' ? 1 : -1;
    };
    int record = recordFind(p);
    if (record < 0) return ResultDeviceNameError;
    p += 2;
    int64_t n = 0;
    if (uint32_t result = DigitsRead(p, end, '\\', 10, &n); result != 0) return result;
    int64_t blockNumber = 0;
    if (p != end) {
        // What was read is the block head's number; the device follows.
        if (n > RobinBlockLast) return ResultBlockNumberError;
        blockNumber = n;
        ++p;
        // The head and the device must carry the same name: "EM3\EM100" is accepted, "EM3\ED100"
        // is a name error.
        if (recordFind(p) != record) return ResultDeviceNameError;
        p += 2;
        if (uint32_t result = DigitsRead(p, end, '\0', 10, &n); result != 0) return result;
    } else if (p == text.data() + 2) {
        // No digit followed the name: a bare "EM" is refused here, because DigitsRead accepts an
        // empty text.
        return ResultDeviceNameError;
    }
    const DeviceRecord& device = c.table[record];
    if (n >= BlockPointCount) return ResultDeviceNumberError;
    const bool bitDevice = device.unit == 1;
    const int32_t count = *request->count;
    if (count != -1) {
        const int64_t perCount = bitDevice ? 16 : 1;
        if (perCount * count + n > BlockPointCount) {
            *request->count = static_cast<int32_t>((BlockPointCount - n) / perCount);
            return ResultDevicePointsError;
        }
    }
    const uint32_t number = static_cast<uint32_t>(n);
    const uint32_t block = static_cast<uint32_t>(blockNumber);
    // A block of 8192 points is 1024 bytes of bits or 16384 bytes of words. Number 100 in block 3
    // of a bit device lies at base + 12 + 3072; number 100 in block 0 of a word device at base +
    // 200.
    OutputsWrite(request, static_cast<int32_t>(device.unit), n,
                 bitDevice ? device.baseAddress + number / 8 + 1024 * block
                           : device.baseAddress + 2 * (8192 * block + number));
    return 0;
}

// The start of the file register area, read once from the library's own
// answer for R0.
uint32_t FileRStartGet(KoCommunicationCPU* cpu) {
    // Needs the file register settings on the CPU beforehand. If the conversion fails, 0 is
    // returned; the text is released either way.
    KoString text = KoStringCreate("R0");
    uint8_t address[3] = {};
    int32_t count = -1, type = 0, number = 0;
    DeviceConvertRequest request{&text, address, &count, &type, &number};
    const uint32_t result = DeviceConvert(cpu, &request);
    KoStringRelease(text);
    return result == 0 ? Bytes24Read(address) : 0;
}

}  // namespace

std::unique_ptr<FloorContext> FloorContextMake(KoCommunicationCPU* cpu) {
    // The CPU must be fully set up before this call: block results, block starts and the offset of
    // R are read once here, and a setting changed later does not reach them.
    auto context = std::make_unique<FloorContext>();
    // Each family's class must derive from KoCommunicationCPUWren, since the pointer is used at
    // once without a test.
    auto* wren = dynamic_cast<KoCommunicationCPUWren*>(cpu);
    context->index = wren->DeviceIndexTableGet();
    context->table = wren->DeviceTableGet();
    context->points = wren->SystemData1Bytes();
    // Asks where X point 8 lies: two bytes in means the bytes are spaced two apart, which is a
    // shift of 1.
    context->bitSpacingShift = wren->BitDeviceOffsetGet("X", 8) == 2 ? 1 : 0;
    // Plover and Robin return early, as their conversions use none of the special, file register
    // or block tables filled below.
    if (auto* plover = dynamic_cast<KoCommunicationCPUPlover*>(cpu)) {
        context->kind = FloorKind::Plover;
        context->ranges = plover->PloverRangeTableGet();
        return context;
    }
    if (dynamic_cast<KoCommunicationCPURobin*>(cpu) != nullptr) {
        context->kind = FloorKind::Robin;
        return context;
    }

    // The table ends with a record whose name is empty.
    int recordCount = 0;
    while (context->table[recordCount].name[0] != 0) ++recordCount;
    auto recordOf = [&](std::string_view name) {
        for (int r = 0; r < recordCount; ++r) {
            if (name == context->table[r].name) return static_cast<uint8_t>(r);
        }
        return NoDevice;
    };
    // NoDevice in each slot first, so that only M and D ever switch to a special device in
    // WrenFamilyFloor.
    for (int r = 0; r < FloorContext::RecordRoom; ++r) context->specialRecord[r] = NoDevice;
    for (auto [name, special] : {std::pair{"M", "SM"}, std::pair{"D", "SD"}}) {
        if (uint8_t record = recordOf(name); record != NoDevice) {
            // Where the family has no such special device this stores NoDevice again, and numbers
            // from 9000 stay with M or D.
            context->specialRecord[record] = recordOf(special);
        }
    }
    for (const char* special : {"SM", "SD"}) {
        if (uint8_t record = recordOf(special); record != NoDevice) {
            context->numberBase[record] = SpecialNumberBase;
        }
    }
    if (uint8_t record = recordOf("R"); record != NoDevice) {
        // The difference may wrap below zero in unsigned arithmetic; adding the base address back
        // in WrenFamilyFloor gives the right address all the same.
        context->addressExtra[record] = FileRStartGet(cpu) - context->table[record].baseAddress;
    }
    for (int32_t block = 0; block < FloorContext::BlockRoom; ++block) {
        // The first check that fails decides the stored answer, so these steps keep their order.
        // Slots past the last number and block 0 get a block error even when the CPU's own checks
        // pass.
        uint32_t result = wren->ExtendFileRBlockNumberCheck(block);
        if (result == 0 && block > BlockNumberLast) result = ResultBlockNumberError;
        if (result == 0) result = wren->ExtendFileRBlockCheck(block);
        if (result == 0 && block == 0) result = ResultBlockNumberError;
        context->blockResult[block] = result;
        // Only usable blocks get a start address; WrenFamilyFloor returns the stored error before
        // it reads one.
        if (result != 0) continue;
        // The block number selects one of three address rules: up to 9, 10 to 28, and 29 upward.
        context->blockStart[block] = block <= 9    ? wren->ExtendFileRBlockAddress1Get(block)
                                     : block <= 28 ? wren->ExtendFileRBlockAddress2Get(block)
                                                   : wren->ExtendFileRBlockAddress3Get(block);
    }
    return context;
}

uint32_t FloorConvert(const MixCall& call, DeviceConvertRequest* request) {
    const FloorContext& context = *call.floor;
    // Chosen by the kind stored in the context, so the timed path needs no dynamic_cast. Wren and
    // Lark share the first case.
    switch (context.kind) {
        case FloorKind::WrenFamily:
            return WrenFamilyFloor(context, request);
        case FloorKind::Plover:
            return PloverFloor(context, request);
        case FloorKind::Robin:
            return RobinFloor(context, request);
    }
    return ResultDeviceNameError;
}
