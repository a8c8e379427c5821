// Digit text to number through the exported RadixConvert, on every family.
#include <gtest/gtest.h>

#include "HostFixture.h"

namespace {

struct RadixCase {
    const char* text;
    int32_t radix;
    uint32_t result;
    int32_t value;  // expected when result is 0
};

constexpr RadixCase RadixCases[] = {
    {"", 10, ResultDeviceNameError, 0},                         // empty text
    {"", 16, ResultDeviceNameError, 0},                         //
    {"100", 10, 0, 100},                                        //
    {"100", 16, 0, 256},                                        //
    {"ff", 16, 0, 255},                                         // lower-case hex
    {"FF", 16, 0, 255},                                         // upper-case hex
    {"-1", 10, ResultDeviceNameError, 0},                       // a sign is never a digit
    {"+1", 16, ResultDeviceNameError, 0},                       //
    {" 1", 10, ResultDeviceNameError, 0},                       // nor a blank
    {"12a", 10, ResultDeviceNumberError, 0},                    // later character outside the class
    {"12a", 16, 0, 298},                                        //
    {"0x10", 16, ResultDeviceNumberError, 0},                   // no prefix is recognised
    {"A1", 10, ResultDeviceNameError, 0},                       // first character fails
    {"1A", 10, ResultDeviceNumberError, 0},                     //
    {"2147483647", 10, 0, 2147483647},                          // the largest value
    {"2147483648", 10, 0, 2147483647},                          // clamped, not wrapped
    {"99999999999999999999", 10, 0, 2147483647},                // far past 64 bits too
    {"99999999999999999999Z", 10, ResultDeviceNumberError, 0},  // checked on past saturation
    {"FFFFFFFFFFG", 16, ResultDeviceNumberError, 0},            //
    {"7FFFFFFF", 16, 0, 2147483647},                            //
    {"FFFFFFFF", 16, 0, 2147483647},                            // no wrap to negative numbers
    {"000000000010", 10, 0, 10},                                // leading zeros, no length limit
    {"19", 8, 0, 1},                            // hex check, octal reading stops at 9
    {"9", 8, 0, 0},                             // nothing read gives 0
    {"017", 0, 0, 15},                          // radix 0: leading zero is octal
    {"17", 0, 0, 17},                           // otherwise decimal
    {"11", 2, 0, 3},                            //
    {"11", 36, 0, 37},                          // the largest radix strtol reads
    {"ff", 36, 0, 15 * 36 + 15},                //
    {"FFFFFFF", 36, 0, 2147483647},             // seven digits of radix 36 pass the limit
    {"z1", 36, ResultDeviceNameError, 0},       // z is no hexadecimal digit
    {"11", 1, 0, 0},                            // a radix strtol rejects gives 0
    {"11", 37, 0, 0},                           //
    {"11", -16, 0, 0},                          //
    {"\x80", 16, ResultDeviceNameError, 0},     // high bytes are no digits
    {"1\xB9", 10, ResultDeviceNumberError, 0},  //
    {"1\xFF", 16, ResultDeviceNumberError, 0},  // 0xFF is not EOF's digit either
};

TEST(RadixConvert, ConvertsTextAsTheTableSays) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (const auto& c : RadixCases) {
            StringPtr text = StringMake(c.text);
            int32_t value = -7;
            EXPECT_EQ(RadixConvert(cpu.get(), text.get(), c.radix, &value), c.result)
                << FamilyNames[family] << " '" << c.text << "' radix " << c.radix;
            EXPECT_EQ(value, c.result == 0 ? c.value : -7)
                << FamilyNames[family] << " '" << c.text << "' radix " << c.radix;
            EXPECT_STREQ(KoStringTextGet(text.get()), c.text) << "the host's string is borrowed";
        }
    }
}

TEST(RadixConvert, NullStringIsTheEmptyText) {
    CpuPtr cpu = CpuCreate(Wren);
    int32_t value = 5;
    EXPECT_EQ(RadixConvert(cpu.get(), nullptr, 10, &value), ResultDeviceNameError);
    EXPECT_EQ(value, 5);
}

TEST(RadixConvert, EmbeddedNulEndsNothingButIsNoDigit) {
    CpuPtr cpu = CpuCreate(Wren);
    // KoStringCreate reads up to the NUL, so "12" is what arrives.
    StringPtr text(
        KoStringCreate("12\0"
                       "34"));
    int32_t value = 0;
    EXPECT_EQ(RadixConvert(cpu.get(), text.get(), 10, &value), 0u);
    EXPECT_EQ(value, 12);
}

}  // namespace
