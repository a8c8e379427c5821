// Objects from their factories to DeleteCPU, the string object, the
// identification exchange and the result code texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HostFixture.h"
#include "operand/ConverterState.h"

namespace {

// There is no expectation here: the test passes when the call returns without crashing.
TEST(Lifecycle, DeleteCpuWithNullDoesNothing) { DeleteCPU(nullptr); }

TEST(Lifecycle, DeleteCpuRunsEveryDestructorOfEveryFamily) {
    // The count is compared with its value at the start, not with zero, so settings objects that
    // exist outside this test do not disturb it.
    uint32_t before = ConverterSettingsLiveCount();
    for (Family family : Families) {
        // release() takes the pointer away from the smart pointer, so the DeleteCPU below is the
        // one deletion. With get() the object would be deleted twice.
        KoCommunicationCPU* cpu = CpuCreate(family).release();
        ASSERT_NE(cpu, nullptr) << FamilyNames[family];
        EXPECT_EQ(ConverterSettingsLiveCount(), before + 1) << FamilyNames[family];
        DeleteCPU(cpu);
        // The converter settings are a member of the first model class: they
        // are gone only if deletion ran down the whole chain of destructors.
        EXPECT_EQ(ConverterSettingsLiveCount(), before) << FamilyNames[family];
    }
}

TEST(Lifecycle, ObjectsAreIndependent) {
    CpuPtr first = CpuCreate(Heron);
    CpuPtr second = CpuCreate(Heron);
    ASSERT_NE(first.get(), second.get());
    // Both objects are of one family, so a setting kept per family or per process would show. The
    // second must still read 130, the code a new object starts with.
    NestcpuCodeSet(first.get(), 112);
    EXPECT_EQ(NestcpuCodeGet(second.get()), 130u);
}

TEST(SetCpuData, KnownRequestsWriteTheirBytesAndNothingElse) {
    struct Expected {
        uint32_t request;
        // The elements are int and not uint8_t so that -1 lies outside the byte values 0 to 255
        // and can mark an untouched byte.
        std::array<int, 32> bytes;  // -1: left as it was
    };
    // Each array starts as all -1, and the lines below fill in just the bytes the request writes.
    // Version byte 3 and layouts bytes 4 to 7 therefore stay marked as untouched.
    std::array<int, 32> identify, version, layouts;
    identify.fill(-1), version.fill(-1), layouts.fill(-1);
    int identifyBytes[] = {0x55, 0x43, 0x4F, 0x4B, 1, 0, 7};
    for (int i = 0; i < 7; ++i) identify[i] = identifyBytes[i];
    version[0] = KOCPU_VERSION_MAJOR, version[1] = KOCPU_VERSION_MINOR;
    version[2] = KOCPU_VERSION_PATCH, version[4] = 124, version[5] = version[6] = version[7] = 0;
    layouts[0] = 28, layouts[1] = 20, layouts[2] = 18, layouts[3] = 10;
    // Two 16-bit numbers, low byte first: 96, 0 reads as 96 and 72, 0 as 72.
    layouts[8] = 96, layouts[9] = 0, layouts[10] = 72, layouts[11] = 0;
    const Expected cases[] = {{KOCPU_CPUDATA_IDENTIFY, identify},
                              {KOCPU_CPUDATA_VERSION, version},
                              {KOCPU_CPUDATA_LAYOUTS, layouts}};
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (const auto& c : cases) {
            std::array<uint8_t, 32> record;
            record.fill(0xEE);
            EXPECT_EQ(SetCpuData(cpu.get(), c.request, record.data()), 0u);
            for (size_t i = 0; i < 32; ++i) {
                // An untouched byte must still hold the 0xEE filler. For the version request, byte
                // 3 expects 0xEE and byte 4 expects 124.
                int expected = c.bytes[i] < 0 ? 0xEE : c.bytes[i];
                EXPECT_EQ(record[i], expected)
                    << FamilyNames[family] << " request " << std::hex << c.request << " byte " << i;
            }
        }
    }
}

TEST(SetCpuData, OtherRequestsWriteNothing) {
    CpuPtr cpu = CpuCreate(Robin);
    // IDENTIFY - 1 and LAYOUTS + 1 are the direct neighbours of known requests, so a range check
    // that is off by one fails here.
    for (uint32_t request :
         {0u, 1u, KOCPU_CPUDATA_IDENTIFY - 1, KOCPU_CPUDATA_LAYOUTS + 1, 0xFFFFFFFFu}) {
        std::array<uint8_t, 32> record;
        record.fill(0x5C);
        EXPECT_EQ(SetCpuData(cpu.get(), request, record.data()), 0u);
        for (uint8_t byte : record) EXPECT_EQ(byte, 0x5C) << request;
    }
}

TEST(KoString, ReferencesAndText) {
    KoString text = KoStringCreate("D100");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(KoStringTextGet(text), "D100");
    EXPECT_EQ(KoStringLengthGet(text), 4u);
    KoString copy = KoStringCopy(text);
    // EXPECT_EQ on two KoString values compares the pointers, not the characters.
    EXPECT_EQ(copy, text) << "a copy is another reference to the same string";
    KoStringRelease(text);
    EXPECT_STREQ(KoStringTextGet(copy), "D100") << "the copy keeps it alive";
    KoStringRelease(copy);
}

TEST(KoString, NullIsTheEmptyString) {
    EXPECT_STREQ(KoStringTextGet(nullptr), "");
    EXPECT_EQ(KoStringLengthGet(nullptr), 0u);
    EXPECT_EQ(KoStringCopy(nullptr), nullptr);
    KoStringRelease(nullptr);
    // Whether creating from null gives a null handle is left open. The test asks only that the
    // result reads as empty and can be released.
    KoString empty = KoStringCreate(nullptr);
    EXPECT_STREQ(KoStringTextGet(empty), "");
    KoStringRelease(empty);
}

TEST(KoString, LongTextAndHighBytes) {
    std::string text(1 << 20, 'A');
    // 0xFF is -1 where char is signed, so this byte shows whether length or copy treats a high
    // byte as an end mark.
    text[5] = '\xFF';
    KoString string = KoStringCreate(text.c_str());
    EXPECT_EQ(KoStringLengthGet(string), text.size());
    // The size plus one takes in the closing NUL, so the text must also be terminated at the right
    // place.
    EXPECT_EQ(std::memcmp(KoStringTextGet(string), text.c_str(), text.size() + 1), 0);
    KoStringRelease(string);
}

TEST(ResultCodeText, EveryCodeHasItsOwnText) {
    const uint32_t codes[] = {0,
                              ResultNotSupported,
                              ResultDeviceNameError,
                              ResultDeviceNumberError,
                              ResultDevicePointsError,
                              ResultBlockNumberError,
                              ResultWriteProtected,
                              ResultBlockAddressError,
                              ResultAreaNotAvailable};
    std::string unknown = ResultCodeTextGet(0x12345678);
    EXPECT_FALSE(unknown.empty());
    for (size_t i = 0; i < std::size(codes); ++i) {
        std::string text = ResultCodeTextGet(codes[i]);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, unknown) << std::hex << codes[i];
        // text is a std::string, so this compares characters and not addresses. Looking back at
        // earlier codes covers each pair once, 36 pairs for nine codes.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(text, ResultCodeTextGet(codes[j]));
    }
}

}  // namespace
