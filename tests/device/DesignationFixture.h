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
