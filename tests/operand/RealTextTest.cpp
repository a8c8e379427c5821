// The real constant's text: the formatter of our own writes what the C++
// library's shortest std::to_chars writes, byte for byte, in both notations,
// on the edges of the format and on a million random patterns; infinity and
// not-a-number have no text. (Every one of the 2^32 patterns is compared by
// kocpu_real_text_exhaustive, run by hand: it takes minutes.)
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "operand/RealText.h"

namespace {

std::string Mine(uint32_t bits, RealNotation notation) {
    char text[RealTextRoom];
    return {text, RealTextWrite(bits, notation, text)};
}

std::string Library(uint32_t bits, RealNotation notation) {
    char text[128];
    const auto result = std::to_chars(
        text, text + sizeof text, std::bit_cast<float>(bits),
        notation == RealNotation::Fixed ? std::chars_format::fixed : std::chars_format::scientific);
    return {text, result.ptr};
}

// Counts the patterns whose texts differ, reporting the first few.
uint64_t Differences(const std::vector<uint32_t>& patterns) {
    uint64_t differ = 0;
    for (const uint32_t bits : patterns) {
        for (const RealNotation notation : {RealNotation::Fixed, RealNotation::Scientific}) {
            const std::string mine = Mine(bits, notation), library = Library(bits, notation);
            if (mine != library && ++differ <= 5) {
                ADD_FAILURE() << std::hex << "0x" << bits << ": " << mine << " where the library "
                              << "writes " << library;
            }
        }
    }
    return differ;
}

// Each pattern with its sign bit set too.
void BothSignsAdd(std::vector<uint32_t>& patterns, uint32_t bits) {
    patterns.push_back(bits);
    patterns.push_back(bits | 0x80000000u);
}

}  // namespace

// Worked out by hand: the value of each pattern and its shortest digits.
TEST(RealText, KnownTexts) {
    struct Case {
        uint32_t bits;
        const char* fixed;
        const char* scientific;
        const char* why;
    };
    const Case cases[] = {
        {0x00000000, "0", "0e+00", "zero"},
        {0x80000000, "-0", "-0e+00", "zero keeps its sign"},
        {0x3F800000, "1", "1e+00", "one"},
        {0x3FC00000, "1.5", "1.5e+00", "a binary fraction written exactly"},
        {0x3DCCCCCD, "0.1", "1e-01", "0.100000001490116…: one digit reads back"},
        {0x42C80000, "100", "1e+02", "the whole number with its zeros"},
        {0x4B800000, "16777216", "1.6777216e+07", "2^24"},
        {0x4CEB79A3, "123456792", "1.2345679e+08",
         "fixed writes the whole number exactly, not 123456790"},
        {0x7F7FFFFF, "340282346638528859811704183484516925440", "3.4028235e+38", "the largest"},
        {0x00000001, "0.000000000000000000000000000000000000000000001", "1e-45",
         "the smallest subnormal, 1.4e-45, has one digit that reads back"},
        {0x00800000, "0.000000000000000000000000000000000000011754944", "1.1754944e-38",
         "the smallest normal"},
        {0xC0490FDB, "-3.1415927", "-3.1415927e+00", "pi, negative"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mine(c.bits, RealNotation::Fixed), c.fixed) << c.why;
        EXPECT_EQ(Mine(c.bits, RealNotation::Scientific), c.scientific) << c.why;
    }
}

TEST(RealText, InfinityAndNotANumberHaveNoText) {
    for (const uint32_t bits : {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F800001u, 0xFFFFFFFFu}) {
        char text[RealTextRoom] = {'x'};
        EXPECT_EQ(RealTextWrite(bits, RealNotation::Fixed, text), 0u) << std::hex << bits;
        EXPECT_EQ(RealTextWrite(bits, RealNotation::Scientific, text), 0u) << std::hex << bits;
        EXPECT_EQ(text[0], 'x') << "nothing written";
    }
}

// The edges: every binade's lowest, highest and next mantissa (the lowest has
// the narrower gap below), every power of two down into the subnormals, the
// reals nearest every power of ten and their neighbours, the subnormal edges.
TEST(RealText, EdgesAsTheLibraryWritesThem) {
    std::vector<uint32_t> patterns;
    for (uint32_t field = 0; field < 0xFF; ++field) {
        for (const uint32_t mantissa : {0u, 1u, 2u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) {
            BothSignsAdd(patterns, (field << 23) | mantissa);
        }
    }
    for (uint32_t bit = 0; bit < 23; ++bit) BothSignsAdd(patterns, 1u << bit);
    for (int power = -45; power <= 38; ++power) {
        // strtof, not stof: the powers below the normals are subnormals,
        // which stof refuses as out of range.
        const float nearest = std::strtof(("1e" + std::to_string(power)).c_str(), nullptr);
        const auto bits = std::bit_cast<uint32_t>(nearest);
        for (const uint32_t near : {bits - 1, bits, bits + 1}) BothSignsAdd(patterns, near);
    }
    ASSERT_GT(patterns.size(), 3000u);
    EXPECT_EQ(Differences(patterns), 0u);
}

TEST(RealText, RandomPatternsAsTheLibraryWritesThem) {
    std::mt19937 random(20);
    std::vector<uint32_t> patterns;
    while (patterns.size() < 1000000) {
        const uint32_t bits = random();
        if (((bits >> 23) & 0xFFu) != 0xFFu) patterns.push_back(bits);
    }
    EXPECT_EQ(Differences(patterns), 0u);
}
