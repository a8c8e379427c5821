// The rendered text of a device address record handed to the host as a string
// object: the same text on every family, the host's field replaced only on
// success, the converter lock's lifetime respected.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "operand/ConverterLock.h"

namespace {

struct TextCase {
    DeviceAddressRecord record;  // device, qualifier, low, high, modifiers, extension
    const char* text;            // nullptr: the record does not render
    const char* reason;
};

const TextCase TextCases[] = {
    {{0xA8, 0, 100, 5, 0, 0}, "D100", "the plain form ignores number high"},
    {{0x9C, 0, 0xA0, 0, 0, 0}, "X0A0", "a hexadecimal number starting with a letter gets a 0"},
    {{0xC1, 0, 5, 0, 0, 0}, "T5", "a timer renders without its sub-kind letter"},
    {{0xC5, 0, 5, 0, 0, 0}, "C5", "a counter likewise"},
    {{0xC6, 0, 5, 0, 0, 0}, "ST5", "renders although no model has ST"},
    {{0x90, 0, 0, 0, 0x2300, 0}, "K4M0", "digit count; no model looks it up"},
    {{0xB4, 0xF9, 0x100, 2, 0, 0x4003}, "J2Z3\\W100", "extension prefix with its index"},
    {{0xA8, 0xB0, 0x86A0, 1, 0, 0}, "ZR100000", "long number"},
    {{0xA8, 0, 100, 0, 0x8001, 0}, nullptr, "the second index kind has no rendering"},
    {{0x95, 0, 0, 0, 0, 0}, nullptr, "a code without a name"},
    {{0xA8, 0xE5, 0, 0, 0, 0}, nullptr, "a qualifier that is no form"},
};

TEST(DeviceAddressTextGet, RenderedTextOnEveryFamily) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (const TextCase& c : TextCases) {
            SCOPED_TRACE(std::string(FamilyNames[family]) + ": " + c.reason);
            StringPtr before = StringMake("before");
            KoString text = KoStringCopy(before.get());
            const uint32_t result = DeviceAddressTextGet(cpu.get(), &c.record, &text);
            if (c.text == nullptr) {
                EXPECT_EQ(result, ResultDeviceNameError);
                EXPECT_EQ(text, before.get()) << "the field keeps what it held";
            } else {
                EXPECT_EQ(result, 0u);
                EXPECT_STREQ(KoStringTextGet(text), c.text);
                EXPECT_EQ(KoStringLengthGet(text), std::string(c.text).size());
                EXPECT_NE(text, before.get());
            }
            KoStringRelease(text);
        }
    }
}

// The old value of the field is released: with the only reference handed to
// the field, a second call must free the first text, and the host's release
// of the second is the last one. A leak or a double release shows under the
// sanitizer and valgrind runs; here the field must hold the newest text.
TEST(DeviceAddressTextGet, FieldTakesTheNewReferenceAndDropsTheOld) {
    CpuPtr cpu = CpuCreate(Wren);
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    const DeviceAddressRecord w1f{0xB4, 0, 0x1F, 0, 0, 0};
    KoString text = KoStringCreate("held by the field");
    ASSERT_EQ(DeviceAddressTextGet(cpu.get(), &d100, &text), 0u);
    ASSERT_EQ(DeviceAddressTextGet(cpu.get(), &w1f, &text), 0u);
    EXPECT_STREQ(KoStringTextGet(text), "W1F");
    KoStringRelease(text);
}

TEST(DeviceAddressTextGet, OutsideTheLockLifetimeNothingRenders) {
    CpuPtr cpu = CpuCreate(Heron);
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    KoString text = nullptr;
    ConverterLockEnd();
    const uint32_t result = DeviceAddressTextGet(cpu.get(), &d100, &text);
    ConverterLockRestore();
    EXPECT_EQ(result, ResultDeviceNameError);
    EXPECT_EQ(text, nullptr);
    ASSERT_EQ(DeviceAddressTextGet(cpu.get(), &d100, &text), 0u);
    EXPECT_STREQ(KoStringTextGet(text), "D100");
    KoStringRelease(text);
}

}  // namespace
