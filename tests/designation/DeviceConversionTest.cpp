// The conversion exports as a host sees them: the bytes DeviceConvert writes,
// the strings DeviceCheckConvert hands over, and the device name records with
// their live point counts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DesignationFixture.h"
#include "text/KoString.h"

namespace {

CpuPtr WrenWithDPoints(uint32_t points) {
    CpuPtr cpu = CpuCreate(Wren);
    SystemData1Record record;
    record.u16(12, points);
    SystemData1Set(cpu.get(), record.data());
    return cpu;
}

TEST(DeviceConvert, WritesThreeAddressBytesAndNothingMore) {
    CpuPtr cpu = WrenWithDPoints(1024);
    ConvertOutcome out = HostDeviceConvert(cpu.get(), "D100");
    ASSERT_EQ(out.result, 0u);
    EXPECT_EQ(out.address[0], 0xC8);
    EXPECT_EQ(out.address[1], 0x88);
    EXPECT_EQ(out.address[2], 0x00);
    EXPECT_EQ(out.address[3], UntouchedByte);
    EXPECT_EQ(out.deviceType, 2);
    EXPECT_EQ(out.deviceNumber, 100);
    EXPECT_EQ(out.count, -1);
}

TEST(DeviceConvert, AvailableCountReplacesTheHostsCount) {
    CpuPtr cpu = WrenWithDPoints(1024);
    ConvertOutcome out = HostDeviceConvert(cpu.get(), "D100", 1000);
    EXPECT_EQ(out.result, ResultDevicePointsError);
    EXPECT_EQ(out.count, 924);
    EXPECT_EQ(out.deviceType, Untouched);
    EXPECT_EQ(out.deviceNumber, Untouched);
    EXPECT_EQ(out.address[0], UntouchedByte);
}

TEST(DeviceConvert, NewObjects) {
    EXPECT_EQ(HostDeviceConvert(CpuCreate(Wren).get(), "D100").result, ResultDeviceNumberError);
    ConvertOutcome robin = HostDeviceConvert(CpuCreate(Robin).get(), "ED100");
    EXPECT_EQ(robin.result, 0u) << "Robin's counts need no setting";
    EXPECT_EQ(robin.Address(), 0xC000C8u);
}

// DeviceCheckConvert: the name the host finds in its record is a reference of
// its own, and the reference the field held before is released.
TEST(DeviceCheckConvert, NameFieldTakesANewReference) {
    CpuPtr cpu = WrenWithDPoints(1024);
    StringPtr designation = StringMake("D9000");
    SystemData1Record record;
    record.u16(12, 1024);
    SystemData1Set(cpu.get(), record.data());  // and SD is forced to 256
    KoString before = KoStringCreate("old");
    KoStringCopy(before);  // the test's own reference
    DeviceDesignationRecord host{designation.get(), -1, 1, before, 0, 0, 0};
    ASSERT_EQ(DeviceCheckConvert(cpu.get(), &host), 0u);
    EXPECT_STREQ(KoStringTextGet(host.deviceName), "D") << "SD is reported by the name D";
    EXPECT_EQ(host.deviceNumber, 9000);
    EXPECT_EQ(host.radix, 10);
    EXPECT_EQ(before->references.load(), 1u) << "the field's old reference was not released";
    KoStringRelease(before);
    KoStringRelease(host.deviceName);
}

TEST(DeviceCheckConvert, BlockNamesAreStringsOfTheirOwn) {
    CpuPtr cpu = CpuCreate(Lark);
    CpuCodeSet(cpu.get(), 148);
    BlockMapRecord map;
    map.u8(3, 0x80);  // block 31
    ExtendFileRSet(cpu.get(), map.data());
    StringPtr designation = StringMake("ER31\\R7");
    DeviceDesignationRecord host{designation.get(), -1, 1, nullptr, 0, 0, 0};
    ASSERT_EQ(DeviceCheckConvert(cpu.get(), &host), 0u);
    EXPECT_STREQ(KoStringTextGet(host.deviceName), "ER31\\R");
    EXPECT_EQ(KoStringLengthGet(host.deviceName), 6u);
    KoStringRelease(host.deviceName);
}

// ---- Device name records ----------------------------------------------------

struct NameRecord {
    std::string name;
    uint32_t unit;
    const uint16_t* pointCount;
    uint16_t Count() const {
        uint16_t value = 0;
        std::memcpy(&value, pointCount, sizeof value);
        return value;
    }
};

// The records as bytes in a buffer one record larger than the family's, so
// that a write past the end shows.
std::vector<NameRecord> DeviceNames(KoCommunicationCPU* cpu, size_t records) {
    std::vector<uint8_t> buffer((records + 1) * sizeof(DeviceNameRecord), 0xEE);
    EXPECT_EQ(DeviceNameGet(cpu, buffer.data()), 0u);
    for (size_t i = records * sizeof(DeviceNameRecord); i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], 0xEE) << "written past the records at byte " << i;
    }
    std::vector<NameRecord> out;
    for (size_t i = 0; i < records; ++i) {
        DeviceNameRecord record;
        std::memcpy(&record, buffer.data() + i * sizeof record, sizeof record);
        EXPECT_EQ(record.name[sizeof record.name - 1], 0) << "name not ended";
        const uint16_t* pointCount = nullptr;
        std::memcpy(&pointCount, buffer.data() + i * sizeof record + 14, sizeof pointCount);
        out.push_back({record.name, record.unit, pointCount});
    }
    return out;
}

TEST(DeviceNameGet, WrenFamilyTableWithLiveCounts) {
    for (Family family : {Wren, Finch, Lark, Heron, Robin}) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = CpuCreate(family);
        SystemData1Record points;
        points.u16(2, 2048).u16(8, 512).u16(10, 384).u16(12, 1024).u16(22, 7);
        SystemData1Set(cpu.get(), points.data());
        std::vector<NameRecord> names = DeviceNames(cpu.get(), 16);
        const char* expected[] = {"TS0", "CS0", "TN0", "CN0", "TC0", "TB0", "CC0", "CB0",
                                  "M0",  "B0",  "F0",  "D0",  "W0",  "A0",  "Z0",  "V0"};
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(names[i].name, expected[i]);
        EXPECT_EQ(names[11].unit, 2u);
        EXPECT_EQ(names[11].Count(), 1024) << "D0 reads the points of D";
        EXPECT_EQ(names[8].unit, 1u);
        EXPECT_EQ(names[8].Count(), 2048) << "M0 reads the points of M, L and S";
        EXPECT_EQ(names[2].Count(), 512) << "TN0 reads the timers";
        EXPECT_EQ(names[7].Count(), 384) << "CB0 reads the counters";
        EXPECT_EQ(names[15].Count(), 7) << "V0 reads the points of V";
        // The pointer stays on the object's count: a new setting shows at once.
        points.u16(12, 4096);
        SystemData1Set(cpu.get(), points.data());
        EXPECT_EQ(names[11].Count(), 4096);
    }
}

TEST(DeviceNameGet, EgretListsBAndW) {
    CpuPtr cpu = CpuCreate(Egret);
    SystemData1Record points;
    points.u16(4, 0x300).u16(14, 0x500);
    SystemData1Set(cpu.get(), points.data());
    std::vector<NameRecord> names = DeviceNames(cpu.get(), 2);
    EXPECT_EQ(names[0].name, "B0");
    EXPECT_EQ(names[0].unit, 1u);
    EXPECT_EQ(names[0].Count(), 0x300);
    EXPECT_EQ(names[1].name, "W0");
    EXPECT_EQ(names[1].unit, 2u);
    EXPECT_EQ(names[1].Count(), 0x500);
}

TEST(DeviceNameGet, PloverNamesCarryTheRangeStarts) {
    CpuPtr cpu = CpuCreate(Plover);
    std::vector<NameRecord> fresh = DeviceNames(cpu.get(), 2);
    EXPECT_EQ(fresh[0].name, "W0");
    EXPECT_EQ(fresh[1].name, "W0");
    EXPECT_EQ(fresh[0].Count(), 0);

    Record<38> data;
    data.u16(1, 0x100 << 1).u16(3, 0x200);
    data.u16(12, 0x1A00 << 1).u16(14, 0x180);
    SystemDataSet(cpu.get(), data.data());
    std::vector<NameRecord> names = DeviceNames(cpu.get(), 2);
    EXPECT_EQ(names[0].name, "W100");
    EXPECT_EQ(names[1].name, "W1a00") << "lowercase hexadecimal";
    EXPECT_EQ(names[0].unit, 2u);
    EXPECT_EQ(names[1].unit, 2u);
    EXPECT_EQ(names[0].Count(), 0x200) << "the size of W range 1";
    EXPECT_EQ(names[1].Count(), 0x180) << "the size of W range 2";
    EXPECT_NE(names[0].pointCount, names[1].pointCount);
    // Every call starts from the bare name.
    EXPECT_EQ(DeviceNames(cpu.get(), 2)[0].name, "W100");
}

}  // namespace
