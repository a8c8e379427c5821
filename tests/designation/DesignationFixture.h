// Designations converted as a host converts them: DeviceConvert with its five
// pointers and DeviceCheckConvert with a host-owned record, each output primed
// with a marker so that a write on a failure shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "HostFixture.h"

constexpr int32_t Untouched = 0x5A5A5A5A;
constexpr uint8_t UntouchedByte = 0xA5;

// The refusals the designation tables name most.
inline constexpr uint32_t NameError = ResultDeviceNameError;
inline constexpr uint32_t NumberError = ResultDeviceNumberError;
inline constexpr uint32_t PointsError = ResultDevicePointsError;
inline constexpr uint32_t BlockError = ResultBlockNumberError;

// Points 2048 for X and Y and for M, L and S, 256 for the timers and
// counters, 1024 for D and W, 256 for SM and SD (which Wren forces), 1024 for
// R from the file register size, 16 for A, Z and V; a cassette of 0x4000
// bytes, no comments.
inline CpuPtr PointsCpuMake(Family family) {
    CpuPtr cpu = CpuCreate(family);
    SystemData1Record points;
    points.u16(0, 2048).u16(2, 2048).u16(4, 1024).u16(6, 1024).u16(8, 256).u16(10, 256);
    points.u16(12, 1024).u16(14, 1024).u16(18, 16).u16(20, 16).u16(22, 16);
    points.u16(35, 256).u16(37, 256);  // what Wren forces, for the other families
    SystemData1Set(cpu.get(), points.data());
    ParameterRecord parameter;
    parameter.u16(4, 1024);  // file register words, also the points of R
    ParameterWorkSet(cpu.get(), parameter.data());
    CasetTypeSet(cpu.get(), 1);  // 0x4000 bytes
    return cpu;
}

// Plover's system data: W range 1 holds 0x100 ... 0x2FF from 0x4000, W range 2
// 0x1000 ... 0x10FF from 0x6000, X range 1 0x40 ... 0xBF from 0x100; Y has no
// range.
inline Record<38> PloverSystemData() {
    Record<38> data;
    data.u16(1, 0x100 << 1).u16(3, 0x200).u16(5, 0x4000);      // W first range, start in halves
    data.u16(7, 0x40 >> 2).u8(9, 0x80 >> 4).u16(10, 0x100);    // X: start in words, size in nibbles
    data.u16(12, 0x1000 << 1).u16(14, 0x100).u16(16, 0x6000);  // W second range
    return data;
}

struct ConvertOutcome {
    uint32_t result;
    int32_t count;  // the host's count variable afterwards
    int32_t deviceType;
    int32_t deviceNumber;
    uint8_t address[4];  // three address bytes and the host's byte behind them
    uint32_t Address() const { return address[0] | address[1] << 8 | address[2] << 16; }
};

inline ConvertOutcome HostDeviceConvert(KoCommunicationCPU* cpu, const std::string& text,
                                        int32_t count = -1) {
    StringPtr designation = StringMake(text);
    KoString designationField = designation.get();
    ConvertOutcome out{0,
                       count,
                       Untouched,
                       Untouched,
                       {UntouchedByte, UntouchedByte, UntouchedByte, UntouchedByte}};
    DeviceConvertRequest request{&designationField, out.address, &out.count, &out.deviceType,
                                 &out.deviceNumber};
    out.result = DeviceConvert(cpu, &request);
    return out;
}

struct CheckOutcome {
    uint32_t result;
    std::string deviceName;
    int32_t deviceNumber;
    int32_t deviceType;
    int32_t radix;
};

inline constexpr const char* HostNameBefore = "host";

// The record's deviceName starts out holding a string of the host's, which a
// successful call replaces and a failed one leaves.
inline CheckOutcome HostDeviceCheckConvert(KoCommunicationCPU* cpu, const std::string& text,
                                           int32_t count = -1, int32_t accessMode = 1) {
    StringPtr designation = StringMake(text);
    DeviceDesignationRecord record{designation.get(), count,     accessMode, nullptr,
                                   Untouched,         Untouched, Untouched};
    record.deviceName = KoStringCreate(HostNameBefore);
    CheckOutcome out{};
    out.result = DeviceCheckConvert(cpu, &record);
    out.deviceName = KoStringTextGet(record.deviceName);
    KoStringRelease(record.deviceName);
    out.deviceNumber = record.deviceNumber;
    out.deviceType = record.deviceType;
    out.radix = record.radix;
    return out;
}

// One designation and everything a host learns from it. count and accessMode
// are the host's inputs; the rest is expected.
struct DesignationCase {
    const char* text;
    uint32_t result = 0;
    int32_t count = -1;
    int32_t accessMode = 1;
    const char* name = nullptr;  // on success
    int32_t number = 0;          // on success
    int32_t type = 0;            // on success
    int32_t radix = 0;           // on success
    uint32_t address = 0;        // on success with accessMode 1
    int32_t available = 0;       // on ResultDevicePointsError
};

// Both exports against one row. DeviceConvert never asks for word access, so
// it runs only on rows with accessMode 1.
inline void DesignationCaseCheck(KoCommunicationCPU* cpu, const DesignationCase& c) {
    SCOPED_TRACE(std::string("designation \"") + c.text + "\"");
    CheckOutcome check = HostDeviceCheckConvert(cpu, c.text, c.count, c.accessMode);
    EXPECT_EQ(check.result, c.result);
    if (c.result == 0) {
        EXPECT_EQ(check.deviceName, c.name);
        EXPECT_EQ(check.deviceNumber, c.number);
        EXPECT_EQ(check.deviceType, c.type);
        EXPECT_EQ(check.radix, c.radix);
    } else {
        EXPECT_EQ(check.deviceName, HostNameBefore) << "name written on a failure";
        EXPECT_EQ(check.radix, Untouched) << "radix written on a failure";
    }
    if (c.accessMode != 1) return;

    ConvertOutcome convert = HostDeviceConvert(cpu, c.text, c.count);
    EXPECT_EQ(convert.result, c.result);
    EXPECT_EQ(convert.address[3], UntouchedByte) << "the host's fourth byte was written";
    if (c.result == 0) {
        EXPECT_EQ(convert.Address(), c.address) << std::hex << convert.Address();
        EXPECT_EQ(convert.deviceType, c.type);
        EXPECT_EQ(convert.deviceNumber, c.number);
        EXPECT_EQ(convert.count, c.count);
    } else {
        EXPECT_EQ(convert.deviceType, Untouched);
        EXPECT_EQ(convert.deviceNumber, Untouched);
        EXPECT_EQ(convert.address[0], UntouchedByte);
        EXPECT_EQ(convert.address[2], UntouchedByte);
        EXPECT_EQ(convert.count, c.result == ResultDevicePointsError ? c.available : c.count);
    }
}
