// The operand formatter's texts, its token stream and its room rule, checked
// through its internal entries: the texts never reach the host directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "operand/OperandFormat.h"

namespace {

struct FormatCase {
    // deviceCode, qualifierCode, numberLow, numberHigh, modifiers, extensionModifiers
    DeviceAddressRecord record;
    const char* text;  // nullptr: the formatter fails
    const char* reason;
};

constexpr FormatCase PlainCases[] = {
    {{0xA8, 0, 100, 0, 0, 0}, "D100", "decimal word device"},
    {{0xA8, 0, 100, 5, 0, 0}, "D100", "the plain form ignores number high"},
    {{0xA8, 0xA8, 100, 0, 0, 0}, "D100", "a qualifier equal to the device is the plain form"},
    {{0x90, 0, 0, 0, 0, 0}, "M0", "the first named code"},
    {{0x9C, 0, 0x1F, 0, 0, 0}, "X1F", "hexadecimal number starting with a decimal digit"},
    {{0x9C, 0, 0xA0, 0, 0, 0}, "X0A0", "a leading letter digit gets a 0 in front"},
    {{0x9C, 0, 0, 0, 0, 0}, "X0", "number 0"},
    {{0xB5, 0, 0xFFFF, 0, 0, 0}, "SW0FFFF", "two-letter name, largest 16-bit number"},
    {{0xD8, 0, 0xB, 0, 0, 0}, "U0B", "hexadecimal device among the later codes"},
    {{0xDC, 0, 1, 0, 0, 0}, "BL1", "two-letter decimal device"},
    {{0xC0, 0, 5, 0, 0, 0}, "T5", "timer sub-kinds share one text"},
    {{0xC1, 0, 5, 0, 0, 0}, "T5", "timer sub-kinds share one text"},
    {{0xC2, 0, 5, 0, 0, 0}, "T5", "timer sub-kinds share one text"},
    {{0xC5, 0, 7, 0, 0, 0}, "C7", "counter sub-kinds share one text"},
    {{0xC8, 0, 5, 0, 0, 0}, "ST5", "last of the ST codes"},
    {{0xE7, 0, 9, 0, 0, 0}, "?", "a name without a number drops the value"},
    {{0xE8, 0, 0xFFFF, 0, 0, 0}, "K-1", "16-bit constant is signed"},
    {{0xE8, 0, 0x8000, 0, 0, 0}, "K-32768", "most negative 16-bit constant"},
    {{0xE8, 0, 0xFF, 0, 0, 0}, "K255", "a one-byte value is not sign-extended"},
    {{0xEA, 0, 0xFF, 0, 0, 0}, "H0FF", "hexadecimal constant"},
    {{0xDF, 0, 0x4241, 0, 0, 0}, "'AB'", "character string, bytes in stream order"},
    {{0xEE, 0, 0x41, 0, 0, 0}, "\"A\"", "character string in double quotes"},
    {{0x95, 0, 0, 0, 0, 0}, nullptr, "a code without a name"},
    {{0x8F, 0, 0, 0, 0, 0}, nullptr, "device code below 0x90"},
    {{0xF0, 0, 1, 0, 0, 0}, nullptr, "an index code as device: the stream has no device"},
    {{0xF1, 0, 1, 0, 0, 0}, nullptr, "a digit count as device"},
    {{0xF3, 0, 0, 0, 0, 0}, nullptr, "the @ mark as device"},
    {{0xF7, 0, 0, 0, 0, 0}, nullptr, "the second index kind as device"},
    {{0xF9, 0, 2, 0, 0, 0}, nullptr, "a prefix as device: nothing follows the backslash"},
    {{0xFA, 0, 0, 0, 0, 0}, nullptr, "prefix code without a name"},
};

constexpr FormatCase ModifierCases[] = {
    {{0xA8, 0, 100, 0, 0x4001, 0}, "D100Z1", "index register after the number"},
    {{0xA8, 0, 256, 0, 0x40FF, 0}, "D256Z255", "two-byte number, largest index"},
    {{0xA8, 0, 100, 0, 0x100A, 0}, "D100.A", "bit number in hexadecimal, no leading 0"},
    {{0xA8, 0, 100, 0, 0x5001, 0}, "D100Z1", "an index wins over the bit number"},
    {{0x90, 0, 0, 0, 0x2300, 0}, "K4M0", "digit count before the device"},
    {{0x90, 0, 0, 0, 0x2700, 0}, "K8M0", "largest digit count"},
    {{0x90, 0, 0, 0, 0x6301, 0}, "K4M0Z1", "digit count with an index"},
    {{0x90, 0, 0, 0, 0x3005, 0}, "K1M0", "with a digit count the bit number is not looked at"},
    {{0x90, 0, 0, 0, 0xE301, 0}, "K4M0", "digit count drops index kind 3 silently"},
    {{0x90, 0, 0, 0, 0xA301, 0}, nullptr, "digit count with the second index kind"},
    {{0xA8, 0, 100, 0, 0x0800, 0}, "@D100", "the @ mark comes first"},
    {{0x90, 0, 0, 0, 0x2B00, 0}, "@K4M0", "the @ mark before the digit count"},
    {{0xA8, 0, 100, 0, 0x8001, 0}, nullptr, "the second index kind has no rendering"},
    {{0xA8, 0, 100, 0, 0xC001, 0}, nullptr, "index kind 3 without a digit count"},
};

constexpr FormatCase ExtensionCases[] = {
    {{0xB4, 0xF9, 0x100, 2, 0, 0}, "J2\\W100", "prefix number from number high"},
    {{0xB4, 0xF9, 0x100, 2, 0, 0x4003}, "J2Z3\\W100", "the prefix's own index"},
    {{0xB4, 0xF9, 0x100, 2, 0, 0x8003}, "J2Z3\\W100", "either top bit marks the prefix index"},
    {{0xB4, 0xF9, 0x100, 2, 0, 0x0003}, "J2\\W100", "no top bit, no prefix index"},
    {{0x90, 0xF9, 0, 2, 0x2B00, 0}, "@J2\\K4M0", "@ before the prefix, digit count after it"},
    {{0xA8, 0xF8, 100, 0xA, 0x100F, 0}, "U0A\\D100.F", "hexadecimal prefix, bit number"},
    {{0xA8, 0xFC, 100, 3, 0, 0}, "BL3\\D100", "two-letter prefix"},
    {{0xC0, 0xF9, 5, 2, 0, 0}, "J2\\T5", "timer behind a prefix"},
    {{0xA8, 0xFA, 100, 2, 0, 0}, nullptr, "prefix code without a name"},
    {{0xA8, 0xFF, 100, 2, 0, 0}, nullptr, "prefix codes end at 0xFC"},
    {{0xA8, 0xF9, 100, 2, 0xC001, 0}, nullptr, "the device's modifiers fail as in the plain form"},
    {{0xB5, 0xF9, 0x0FFF, 0xFFFF, 0x2700, 0x40FF},
     "J65535Z255\\K8SW0FFF",
     "19 characters fill the room exactly"},
    {{0xB5, 0xF9, 0xFFFF, 0xFFFF, 0x2700, 0x40FF},
     nullptr,
     "SW0FFFF needs 7 characters, leading 0 included, where 6 are left"},
};

constexpr FormatCase LongNumberCases[] = {
    {{0x90, 0xB0, 0x86A0, 1, 0, 0}, "ZR100000", "32-bit number from both halves"},
    {{0xB0, 0xB0, 0x86A0, 1, 0, 0}, "ZR100000", "long form wins over qualifier equal to device"},
    {{0x50, 0xB0, 0x86A0, 1, 0, 0}, nullptr, "the device code must still be 0x90 or above"},
    {{0x90, 0xB0, 0x86A0, 1, 0x4003, 0}, "ZR100000Z3", "long number with an index"},
    {{0x90, 0xB0, 0x86A0, 1, 0x1005, 0}, "ZR100000.5", "long number with a bit number"},
    {{0x90, 0xB0, 0x86A0, 1, 0x2300, 0}, "ZR100000", "the digit count is ignored"},
    {{0x90, 0xB0, 0x86A0, 1, 0x0800, 0}, "@ZR100000", "the @ mark first"},
    {{0x90, 0xB0, 0x86A0, 1, 0x8001, 0}, nullptr, "second index kind"},
    {{0x90, 0xB0, 0x86A0, 1, 0xC001, 0}, nullptr, "index kind 3"},
    {{0x90, 0xEB, 0xABCD, 0, 0, 0}, "H0ABCD", "hexadecimal constant, leading 0"},
    {{0x90, 0xE9, 0xFFFF, 0xFFFF, 0, 0}, "K-1", "32-bit constant is signed"},
    {{0x90, 0xE9, 0, 0x8000, 0, 0}, "K-2147483648", "most negative 32-bit constant"},
    {{0x90, 0xE9, 0xFF, 0, 0, 0}, "K255", "one-byte value of a 32-bit constant"},
    {{0x90, 0xBF, 0x5678, 0x1234, 0x4001, 0}, "Q12345678", "Q takes no modifiers"},
    {{0x90, 0xE3, 0, 0, 0, 0}, nullptr, "reserved qualifier"},
    {{0x90, 0xE4, 0, 0, 0, 0}, nullptr, "reserved qualifier"},
    {{0xA8, 0xE5, 100, 0, 0, 0}, nullptr, "qualifier that is no form"},
};

constexpr FormatCase RealCases[] = {
    {{0x90, 0xEC, 0, 0x3FC0, 0, 0}, "E1.5", "fixed notation"},
    {{0x90, 0xEC, 0, 0xC000, 0, 0}, "E-2", "negative real"},
    {{0x90, 0xED, 0, 0x3FC0, 0, 0}, "E1.5e+00", "exponent notation"},
    {{0x90, 0xED, 0xFFFF, 0x7F7F, 0, 0}, "E3.4028235e+38", "largest finite real"},
    {{0x90, 0xED, 1, 0, 0, 0}, "E1e-45", "smallest subnormal"},
    {{0x90, 0xEC, 0xFFFF, 0x7F7F, 0, 0},
     nullptr,
     "largest real in fixed notation exceeds the room"},
    {{0x90, 0xEC, 0, 0x3FC0, 0x4001, 0}, "E1.5", "reals take no modifiers"},
    {{0x90, 0xEC, 0, 0x3FC0, 0x0800, 0}, "@E1.5", "but the @ mark"},
    {{0x90, 0xEC, 0, 0x7F80, 0, 0}, nullptr, "infinity"},
    {{0x90, 0xED, 0, 0xFF80, 0, 0}, nullptr, "negative infinity"},
    {{0x90, 0xEC, 0, 0x7FC0, 0, 0}, nullptr, "not a number"},
    {{0x90, 0xED, 1, 0x7F80, 0, 0}, nullptr, "signalling not a number"},
};

// Numbers are written digit by digit from small tables; every count of digits
// and the numbers on both sides of each step show an off-by-one.
constexpr FormatCase DigitCases[] = {
    {{0xA8, 0, 9, 0, 0, 0}, "D9", "largest one-digit number"},
    {{0xA8, 0, 10, 0, 0, 0}, "D10", "smallest two-digit number"},
    {{0xA8, 0, 99, 0, 0, 0}, "D99", "largest two-digit number"},
    {{0xA8, 0, 101, 0, 0, 0}, "D101", "a zero inside the number"},
    {{0xA8, 0, 999, 0, 0, 0}, "D999", "largest three-digit number"},
    {{0xA8, 0, 1000, 0, 0, 0}, "D1000", "smallest four-digit number"},
    {{0xA8, 0, 9999, 0, 0, 0}, "D9999", "largest four-digit number"},
    {{0xA8, 0, 10000, 0, 0, 0}, "D10000", "smallest five-digit number"},
    {{0xA8, 0, 65535, 0, 0, 0}, "D65535", "largest 16-bit number"},
    {{0x90, 0xB0, 0x869F, 1, 0, 0}, "ZR99999", "five digits of a long number"},
    {{0x90, 0xB0, 0xC9FF, 0x3B9A, 0, 0}, "ZR999999999", "largest nine-digit number"},
    {{0x90, 0xB0, 0xCA00, 0x3B9A, 0, 0}, "ZR1000000000", "smallest ten-digit number"},
    {{0x90, 0xB0, 0xFFFF, 0xFFFF, 0, 0}, "ZR4294967295", "largest 32-bit number"},
    {{0xE8, 0, 0x7FFF, 0, 0, 0}, "K32767", "largest 16-bit constant"},
    {{0xE8, 0, 0xFFF6, 0, 0, 0}, "K-10", "negative two-digit constant"},
    {{0x90, 0xE9, 0xFFFF, 0x7FFF, 0, 0}, "K2147483647", "largest 32-bit constant"},
    {{0xB4, 0, 0xF, 0, 0, 0}, "W0F", "one letter digit"},
    {{0xB4, 0, 0x10, 0, 0, 0}, "W10", "two hexadecimal digits"},
    {{0xB4, 0, 0x9FF, 0, 0, 0}, "W9FF", "a decimal digit leads"},
    {{0xB4, 0, 0xA00, 0, 0, 0}, "W0A00", "a letter digit leads after zeros"},
    {{0xB4, 0, 0x1000, 0, 0, 0}, "W1000", "four hexadecimal digits"},
    {{0x90, 0xBF, 0xFFFF, 0xFFFF, 0, 0}, "Q0FFFFFFFF", "eight digits and the leading 0"},
    {{0x90, 0xEB, 0, 0x1000, 0, 0}, "H10000000", "eight digits, zeros behind"},
    {{0xA8, 0, 0, 0, 0x10FF, 0}, "D0.FF", "two-digit bit number, no leading 0"},
    {{0xA8, 0, 0, 0, 0x1010, 0}, "D0.10", "bit number with a zero digit"},
};

void FormatCasesCheck(const FormatCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const FormatCase& c = cases[i];
        OperandText text;
        const bool formatted = OperandFormat(c.record, &text);
        SCOPED_TRACE(c.reason);
        if (c.text == nullptr) {
            EXPECT_FALSE(formatted) << "gave " << text.View();
            EXPECT_EQ(text.length, 0u);
        } else {
            ASSERT_TRUE(formatted) << c.text;
            EXPECT_EQ(text.View(), c.text);
            EXPECT_EQ(std::strlen(text.characters), text.length) << "zero byte after the text";
        }
    }
}

TEST(OperandFormat, PlainDevicesAndConstants) {
    FormatCasesCheck(PlainCases, std::size(PlainCases));
}
TEST(OperandFormat, Modifiers) { FormatCasesCheck(ModifierCases, std::size(ModifierCases)); }
TEST(OperandFormat, ExtensionPrefixes) {
    FormatCasesCheck(ExtensionCases, std::size(ExtensionCases));
}
TEST(OperandFormat, LongNumbers) { FormatCasesCheck(LongNumberCases, std::size(LongNumberCases)); }
TEST(OperandFormat, RealNumbers) { FormatCasesCheck(RealCases, std::size(RealCases)); }
TEST(OperandFormat, NumbersOfEveryLength) { FormatCasesCheck(DigitCases, std::size(DigitCases)); }

// Every code from 0x90 renders as a plain device exactly when it names a
// device or constant below the modifier codes. With qualifier 0 the long-number
// and real codes take the plain form too, with a one-byte value.
TEST(OperandFormat, EveryCodeOfTheNameTable) {
    struct Named {
        uint8_t code;
        const char* text;
    };
    const Named named[] = {
        {0x90, "M0"},  {0x91, "SM0"},    {0x92, "L0"},   {0x93, "F0"},  {0x94, "V0"},
        {0x98, "S0"},  {0x99, "TR0"},    {0x9C, "X0"},   {0x9D, "Y0"},  {0x9E, "FX0"},
        {0x9F, "FY0"}, {0xA0, "B0"},     {0xA1, "SB0"},  {0xA2, "DX0"}, {0xA3, "DY0"},
        {0xA8, "D0"},  {0xA9, "SD0"},    {0xAA, "FD0"},  {0xAB, "G0"},  {0xAC, "SG0"},
        {0xAD, "VD0"}, {0xAE, "A0"},     {0xAF, "R0"},   {0xB0, "ZR0"}, {0xB4, "W0"},
        {0xB5, "SW0"}, {0xBF, "Q0"},     {0xC0, "T0"},   {0xC1, "T0"},  {0xC2, "T0"},
        {0xC3, "C0"},  {0xC4, "C0"},     {0xC5, "C0"},   {0xC6, "ST0"}, {0xC7, "ST0"},
        {0xC8, "ST0"}, {0xCC, "Z0"},     {0xCF, "SZ0"},  {0xD0, "P0"},  {0xD1, "I0"},
        {0xD2, "N0"},  {0xD8, "U0"},     {0xD9, "J0"},   {0xDC, "BL0"}, {0xDF, "''"},
        {0xE7, "?"},   {0xE8, "K0"},     {0xE9, "K0"},   {0xEA, "H0"},  {0xEB, "H0"},
        {0xEC, "E0"},  {0xED, "E0e+00"}, {0xEE, "\"\""},
    };
    for (uint32_t code = 0x90; code <= 0xFF; ++code) {
        const char* expected = nullptr;
        for (const Named& n : named) {
            if (n.code == code) expected = n.text;
        }
        OperandText text;
        const DeviceAddressRecord record{static_cast<uint8_t>(code), 0, 0, 0, 0, 0};
        const bool formatted = OperandFormat(record, &text);
        if (expected == nullptr) {
            EXPECT_FALSE(formatted) << std::hex << code << " gave " << text.View();
        } else {
            EXPECT_TRUE(formatted) << std::hex << code;
            EXPECT_EQ(text.View(), expected) << std::hex << code;
        }
    }
}

// Number 0 reads the same in every form; 0x4A does not (decimal 74,
// hexadecimal 4A), so each named code shows its own number form here. The
// real-number codes are left out: their text is this formatter's choice.
TEST(OperandFormat, EveryNamedCodeWritesItsNumberForm) {
    struct Named {
        uint8_t code;
        const char* text;
    };
    const Named named[] = {
        {0x90, "M74"},   {0x91, "SM74"}, {0x92, "L74"},  {0x93, "F74"},  {0x94, "V74"},
        {0x98, "S74"},   {0x99, "TR74"}, {0x9C, "X4A"},  {0x9D, "Y4A"},  {0x9E, "FX4A"},
        {0x9F, "FY4A"},  {0xA0, "B4A"},  {0xA1, "SB4A"}, {0xA2, "DX4A"}, {0xA3, "DY4A"},
        {0xA8, "D74"},   {0xA9, "SD74"}, {0xAA, "FD74"}, {0xAB, "G74"},  {0xAC, "SG74"},
        {0xAD, "VD74"},  {0xAE, "A74"},  {0xAF, "R74"},  {0xB0, "ZR74"}, {0xB4, "W4A"},
        {0xB5, "SW4A"},  {0xBF, "Q4A"},  {0xC0, "T74"},  {0xC1, "T74"},  {0xC2, "T74"},
        {0xC3, "C74"},   {0xC4, "C74"},  {0xC5, "C74"},  {0xC6, "ST74"}, {0xC7, "ST74"},
        {0xC8, "ST74"},  {0xCC, "Z74"},  {0xCF, "SZ74"}, {0xD0, "P74"},  {0xD1, "I74"},
        {0xD2, "N74"},   {0xD8, "U4A"},  {0xD9, "J74"},  {0xDC, "BL74"}, {0xDF, "'J'"},
        {0xE7, "?"},     {0xE8, "K74"},  {0xE9, "K74"},  {0xEA, "H4A"},  {0xEB, "H4A"},
        {0xEE, "\"J\""},
    };
    for (const Named& n : named) {
        OperandText text;
        const DeviceAddressRecord record{n.code, 0, 0x4A, 0, 0, 0};
        EXPECT_TRUE(OperandFormat(record, &text)) << std::hex << int{n.code};
        EXPECT_EQ(text.View(), n.text) << std::hex << int{n.code};
    }
    // The prefixes write their numbers in their own forms too.
    const Named prefixes[] = {{0xF8, "U4A\\D100"}, {0xF9, "J74\\D100"}, {0xFC, "BL74\\D100"}};
    for (const Named& n : prefixes) {
        OperandText text;
        const DeviceAddressRecord record{0xA8, n.code, 100, 0x4A, 0, 0};
        EXPECT_TRUE(OperandFormat(record, &text)) << std::hex << int{n.code};
        EXPECT_EQ(text.View(), n.text) << std::hex << int{n.code};
    }
}

// A stream built token by token, and the bytes it must hold.
struct StreamCase {
    DeviceAddressRecord record;
    std::vector<uint8_t> bytes;
    const char* reason;
};

TEST(OperandEncode, TokensAreFramedByTheirLengthAtBothEnds) {
    const StreamCase cases[] = {
        {{0xA8, 0, 100, 0, 0, 0}, {4, 0xA8, 100, 4}, "a value below 256 takes one byte"},
        {{0xA8, 0, 256, 0, 0, 0}, {5, 0xA8, 0x00, 0x01, 5}, "from 256 two bytes"},
        {{0xA8, 0, 100, 0, 0x4801, 0},
         {4, 0xF3, 0, 4, 4, 0xF0, 1, 4, 4, 0xA8, 100, 4},
         "@ first, the index before the device"},
        {{0x90, 0xB0, 0xFF, 0, 0, 0}, {4, 0xB0, 0xFF, 4}, "32-bit number below 0x100"},
        {{0x90, 0xB0, 0, 1, 0, 0}, {6, 0xB0, 0, 0, 1, 6}, "three bytes from 0x10000"},
        {{0x90, 0xB0, 0, 0x100, 0, 0}, {7, 0xB0, 0, 0, 0, 1, 7}, "four bytes from 0x1000000"},
        {{0x90, 0xEC, 0, 0, 0, 0}, {7, 0xEC, 0, 0, 0, 0, 7}, "a real always takes four bytes"},
        {{0xA8, 0xF9, 0x100, 0xFFFF, 0x6F05, 0x4003},
         {4, 0xF3, 0, 4, 4, 0xF0, 3, 4, 5, 0xF9, 0xFF, 0xFF, 5,
          4, 0xF1, 8, 4, 4, 0xF0, 5, 4, 5, 0xA8, 0x00, 0x01, 5},
         "the longest stream: 26 bytes"},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.reason);
        OperandTokenStream stream;
        ASSERT_TRUE(OperandEncode(c.record, &stream));
        ASSERT_EQ(stream.length, c.bytes.size());
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), stream.bytes));
        for (uint32_t i = stream.length; i < OperandTokenStreamSize; ++i) {
            EXPECT_EQ(stream.bytes[i], 0) << "byte " << i << " after the stream";
        }
    }
    OperandText text;
    EXPECT_TRUE(OperandFormat(cases[std::size(cases) - 1].record, &text));
    EXPECT_EQ(text.View(), "@J65535Z3\\K8D256Z5");
}

// Streams the encoder never produces, to show how rendering walks a stream.
struct Token {
    uint8_t code;
    uint32_t value;
};
OperandTokenStream StreamMake(std::initializer_list<Token> tokens) {
    OperandTokenStream stream;
    for (const Token& t : tokens) {
        EXPECT_TRUE(OperandTokenAppend(&stream, t.code, t.value, t.value < 0x100 ? 1 : 2));
    }
    return stream;
}

std::string Rendered(const OperandTokenStream& stream) {
    OperandText text;
    if (!OperandRender(stream, &text)) {
        EXPECT_EQ(text.length, 0u) << "a failed rendering leaves no text";
        return "(fails)";
    }
    return std::string(text.View());
}

TEST(OperandRender, IndexThenBitNumberWhateverTheirOrder) {
    EXPECT_EQ(Rendered(StreamMake({{0xF2, 0xA}, {0xF0, 1}, {0xA8, 100}})), "D100Z1.A");
    // The last index of two waits in the slot.
    EXPECT_EQ(Rendered(StreamMake({{0xF0, 1}, {0xF0, 2}, {0xA8, 100}})), "D100Z2");
    // A device token completes the text; what follows is not read.
    EXPECT_EQ(Rendered(StreamMake({{0xA8, 100}, {0xF5, 0}})), "D100");
}

TEST(OperandRender, MalformedStreamsFail) {
    EXPECT_EQ(Rendered(StreamMake({{0xF0, 1}})), "(fails)") << "ends before a device";
    EXPECT_EQ(Rendered(StreamMake({{0x50, 1}})), "(fails)") << "code below 0x90";
    EXPECT_EQ(Rendered(StreamMake({{0xF5, 0}, {0xA8, 1}})), "(fails)") << "code 0xF4 to 0xF7";

    OperandTokenStream shortToken;
    shortToken.bytes[0] = 2, shortToken.bytes[1] = 0xA8, shortToken.bytes[2] = 2;
    shortToken.length = 3;
    EXPECT_EQ(Rendered(shortToken), "(fails)") << "length byte of 2";

    OperandTokenStream cut = StreamMake({{0xA8, 100}});
    cut.length = 3;
    EXPECT_EQ(Rendered(cut), "(fails)") << "token runs past the counted length";

    OperandTokenStream zeroLength = StreamMake({{0xF0, 1}});
    zeroLength.length = 8;
    EXPECT_EQ(Rendered(zeroLength), "(fails)") << "zero length byte where a token should start";

    OperandTokenStream wide;
    const uint8_t bytes[] = {8, 0xA8, 1, 0, 0, 0, 0, 8};
    std::memcpy(wide.bytes, bytes, sizeof bytes);
    wide.length = sizeof bytes;
    EXPECT_EQ(Rendered(wide), "(fails)") << "value wider than four bytes";
}

// A name without a number needs one character more than it writes.
TEST(OperandRender, RoomRule) {
    EXPECT_EQ(Rendered(StreamMake(
                  {{0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF1, 1}, {0xE7, 0}})),
              "J1\\J1\\J1\\J1\\J1\\K1?");
    EXPECT_EQ(Rendered(StreamMake(
                  {{0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF1, 10}, {0xE7, 0}})),
              "(fails)")
        << "? after 18 characters: 19 would fit, but it needs 2";
    EXPECT_EQ(Rendered(StreamMake(
                  {{0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF1, 1}, {0x90, 0}})),
              "J1\\J1\\J1\\J1\\J1\\K1M0")
        << "a name with its number fills the room to the last character";
    EXPECT_EQ(Rendered(StreamMake(
                  {{0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF9, 1}, {0xF1, 1}, {0x90, 10}})),
              "(fails)")
        << "one character past the room";
}

}  // namespace
