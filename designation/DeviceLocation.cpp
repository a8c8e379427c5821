// The address lookup of every family, a walk over the family's devices that
// builds each candidate designation and keeps it only when the reading would
// find the same device.
#include "designation/DeviceLocation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "layout/Blocks.h"
#include "tables/BlockGroups.h"
#include "tables/DeviceRecord.h"

namespace {

// Device addresses travel as three bytes; the parsers' 32-bit sums are
// compared in their low 24 bits, as DeviceConvert reports them.
constexpr uint32_t AddressMask = 0xFFFFFF;

// A designation built in place: text pieces and numbers, cut at 15
// characters (the longest designation listed has 12).
class DesignationText {
public:
    explicit DesignationText(char (&buffer)[16]) : buffer_(buffer) {}
    DesignationText& Add(std::string_view text) {
        for (char c : text) Put(c);
        return *this;
    }
    DesignationText& Add(int64_t number, uint32_t radix) {
        char digits[24];
        size_t count = 0;
        uint64_t value = static_cast<uint64_t>(number < 0 ? 0 : number);
        do {
            digits[count++] = "0123456789ABCDEF"[value % radix];
            value /= radix;
        } while (value != 0);
        while (count != 0) Put(digits[--count]);
        return *this;
    }
    std::string_view View() const { return {buffer_, length_}; }

private:
    void Put(char c) {
        if (length_ + 1 < sizeof(buffer_)) buffer_[length_++] = c;
    }
    char (&buffer_)[16];
    size_t length_ = 0;
};

// Counts every run and writes those the host has room for.
class LocationSink {
public:
    LocationSink(DeviceLocation* locations, int32_t capacity)
        : locations_(locations), capacity_(capacity) {}
    void Add(const DeviceLocation& entry) {
        if (found_ < capacity_) locations_[found_] = entry;
        ++found_;
    }
    int32_t Found() const { return found_; }

private:
    DeviceLocation* locations_;
    int32_t capacity_;
    int32_t found_ = 0;
};

// The points [first, end) of a device of pointCount points that the byte
// offset bytes from its base holds: eight points of a bit device, its bytes
// spacing apart (the family's bit spacing, never 0); one point of a word
// device, whose low (byteOffset 0) or high byte it is. An empty span when no
// point lies in that byte.
struct BytePoints {
    int64_t first = 0;
    int64_t end = 0;
    int32_t byteOffset = 0;
};

BytePoints PointsAtByte(bool bitDevice, uint32_t spacing, int64_t pointCount, uint32_t offset) {
    if (bitDevice) {
        if (offset % spacing != 0) return {};
        const int64_t first = int64_t{offset / spacing} * 8;
        if (first >= pointCount) return {};
        return {first, std::min(first + 8, pointCount), 0};
    }
    if (offset / 2 >= pointCount) return {};
    return {offset / 2, offset / 2 + 1, static_cast<int32_t>(offset % 2)};
}

constexpr uint32_t LocationUnitGet(uint32_t unit) { return BitUnitIs(unit) ? 1 : 2; }

// The live point count a device row names; the extension memories have a
// fixed count.
uint32_t LocationPointCountGet(const CpuSettings& settings, PointCount pointCount) {
    return pointCount == PointCountExtensionMemory ? ExtensionMemoryPointCount
                                                   : settings.PointCountGet(pointCount);
}

}  // namespace

uint32_t DeviceLocationFind(const FamilyView& family, const DesignationTables& tables,
                            const CpuSettings& settings, uint32_t address,
                            DeviceLocation* locations, int32_t capacity, int32_t* found) {
    LocationSink sink(locations, capacity);
    if (address > AddressMask) {
        *found = 0;
        return 0;
    }
    const DeviceIndexTable& index = *family.index;
    const DeviceRecord* const table = family.devices;

    for (uint8_t recordNumber = 0; table[recordNumber].name[0] != 0; ++recordNumber) {
        const DeviceRecord& device = table[recordNumber];
        const std::string_view name = RecordNameView(device);
        const DeviceNumbering& numbering = DeviceNumberingGet(name);
        const int64_t points =
            std::min<int64_t>(LocationPointCountGet(settings, device.pointCount),
                              int64_t{numbering.numberEnd} - numbering.firstNumber);
        const uint32_t base = device.baseAddress +
                              (FileRegisterRecordIs(device) ? settings.FileRAreaAddressGet() : 0);
        const uint32_t offset = (address - base) & AddressMask;

        const BytePoints span =
            PointsAtByte(BitUnitIs(device.unit), tables.rules->bitSpacing, points, offset);
        if (span.first == span.end) continue;

        DeviceLocation entry{};
        DesignationText text(entry.designation);
        const int64_t number = numbering.firstNumber + span.first;
        text.Add(name).Add(number, device.radix);
        // Only a device the family's index reaches by this text is designated.
        if (DeviceIndexFind(index, text.View()) != recordNumber) continue;
        entry.deviceNumber = static_cast<int32_t>(number);
        entry.pointCount = static_cast<int32_t>(span.end - span.first);
        entry.byteOffset = span.byteOffset;
        entry.unit = LocationUnitGet(device.unit);
        entry.radix = device.radix;
        sink.Add(entry);
    }

    // Extended file register blocks ERk\R: the R the index finds, numbered in
    // its radix, and every block whose head ERk converts.
    const uint8_t fileRegisterRecord = DeviceIndexFind(index, "R");
    if (fileRegisterRecord != NoDevice) {
        const DeviceRecord& fileRegister = table[fileRegisterRecord];
        for (int32_t block = 1; block <= BlockNumberLast; ++block) {
            uint32_t blockAddress = 0;
            uint32_t reason = ReasonAccepted;
            if (ExtendFileRBlockNumberRead(tables, settings, block, &blockAddress, &reason) != 0) {
                continue;
            }
            const uint32_t offset = (address - blockAddress) & AddressMask;
            if (offset / 2 >= BlockPointCount) continue;

            DeviceLocation entry{};
            DesignationText text(entry.designation);
            text.Add("ER").Add(block, 10).Add("\\").Add(RecordNameView(fileRegister));
            text.Add(offset / 2, fileRegister.radix);
            entry.deviceNumber = static_cast<int32_t>(offset / 2);
            entry.pointCount = 1;
            entry.byteOffset = static_cast<int32_t>(offset % 2);
            entry.unit = 2;
            entry.radix = fileRegister.radix;
            sink.Add(entry);
        }
    }
    *found = sink.Found();
    return 0;
}

namespace {

struct PloverRangeView {
    int32_t start;
    uint16_t size;
    uint32_t baseAddress;
};

}  // namespace

// Each range counts its points from its own base; where the two ranges of a
// device overlap, a number converts through the second one.
uint32_t PloverLocationFind(const PloverRangeRecord (&ranges)[3], const DesignationTables& tables,
                            uint32_t address, DeviceLocation* locations, int32_t capacity,
                            int32_t* found) {
    LocationSink sink(locations, capacity);
    if (address > AddressMask) {
        *found = 0;
        return 0;
    }
    for (uint8_t rangeNumber = 0; rangeNumber < 3; ++rangeNumber) {
        const PloverRangeRecord& device = ranges[rangeNumber];
        const std::string_view name = RecordNameView(device);
        const PloverRangeView views[2] = {{device.start1, device.size1, device.baseAddress1},
                                          {device.start2, device.size2, device.baseAddress2}};
        for (int range = 0; range < 2; ++range) {
            const PloverRangeView& view = views[range];
            if (view.start == -1) continue;
            // A point converts here when a designation can write its number
            // and the second range does not take it.
            auto convertsHere = [&](int64_t i) {
                const int64_t n = int64_t{view.start} + i;
                return n >= 0 && n <= DesignationNumberLast &&
                       (range == 1 || !PloverRangeHolds(device.start2, device.size2, n));
            };
            const uint32_t offset = (address - view.baseAddress) & AddressMask;
            const BytePoints span =
                PointsAtByte(BitUnitIs(device.unit), tables.rules->bitSpacing, view.size, offset);
            // One entry for every run of points that convert here.
            for (int64_t i = span.first; i < span.end;) {
                if (!convertsHere(i)) {
                    ++i;
                    continue;
                }
                int64_t runEnd = i + 1;
                while (runEnd < span.end && convertsHere(runEnd)) ++runEnd;
                const int64_t n = int64_t{view.start} + i;
                DeviceLocation entry{};
                DesignationText text(entry.designation);
                text.Add(name).Add(n, device.radix);
                if (DeviceIndexFind(*tables.index, text.View()) == rangeNumber) {
                    entry.deviceNumber = static_cast<int32_t>(n);
                    entry.pointCount = static_cast<int32_t>(runEnd - i);
                    entry.byteOffset = span.byteOffset + static_cast<int32_t>(i - span.first);
                    entry.unit = LocationUnitGet(device.unit);
                    entry.radix = device.radix;
                    sink.Add(entry);
                }
                i = runEnd;
            }
        }
    }
    *found = sink.Found();
    return 0;
}

// A block spans the bytes of the device's points (EM: a byte per eight bits,
// ED: two bytes a word); block 0 needs no head.
uint32_t RobinLocationFind(const DesignationTables& tables, const CpuSettings& settings,
                           uint32_t address, DeviceLocation* locations, int32_t capacity,
                           int32_t* found) {
    LocationSink sink(locations, capacity);
    if (address > AddressMask) {
        *found = 0;
        return 0;
    }
    const DeviceRecord* const table = tables.devices;
    for (uint32_t recordNumber = 0; table[recordNumber].name[0] != 0; ++recordNumber) {
        const DeviceRecord& device = table[recordNumber];
        const std::string_view name = RecordNameView(device);
        const int64_t points = LocationPointCountGet(settings, device.pointCount);
        const bool bitDevice = BitUnitIs(device.unit);
        const int64_t blockBytes = bitDevice ? points / 8 : 2 * points;
        if (blockBytes == 0) continue;
        const int64_t offset = (address - device.baseAddress) & AddressMask;
        const int64_t block = offset / blockBytes;
        const uint32_t inBlock = static_cast<uint32_t>(offset % blockBytes);
        if (block > OwnBlockNumberLast) continue;

        const BytePoints span = PointsAtByte(bitDevice, tables.rules->bitSpacing, points, inBlock);
        if (span.first == span.end) continue;

        DeviceLocation entry{};
        DesignationText text(entry.designation);
        if (block != 0) text.Add(name).Add(block, 10).Add("\\");
        const size_t deviceStart = text.View().size();
        text.Add(name).Add(span.first, device.radix);
        // Only the device the parser finds behind the head is designated.
        if (DeviceFind(tables, text.View().substr(deviceStart)) != recordNumber) continue;
        entry.deviceNumber = static_cast<int32_t>(span.first);
        entry.pointCount = static_cast<int32_t>(span.end - span.first);
        entry.byteOffset = span.byteOffset;
        entry.unit = LocationUnitGet(device.unit);
        entry.radix = device.radix;
        sink.Add(entry);
    }
    *found = sink.Found();
    return 0;
}
