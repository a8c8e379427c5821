// The Plover system data lays out the W, X and Y ranges of the object's range
// table; nothing outside the twelve fields it names changes.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "cpu/KoCommunicationCPUPlover.h"

namespace {

TEST(PloverRanges, SystemDataFillsTheRangeFields) {
    KoCommunicationCPUPlover plover;
    Record<38> data;
    data.u16(1, 0x0101).u16(3, 0x0200).u16(5, 0x4000);     // W first range
    data.u16(7, 0xFFFF).u8(9, 0xFF).u16(10, 0x1000);       // X: start in words, size in nibbles
    data.u16(12, 0xFFFF).u16(14, 0x0300).u16(16, 0x6000);  // W second range
    data.u16(18, 0x0010).u8(20, 0x02).u16(21, 0x2000);     // Y
    plover.SystemDataSet(data.data());
    const PloverRangeRecord* table = plover.PloverRangeTableGet();
    const PloverRangeRecord& w = table[PloverRangeW];
    const PloverRangeRecord& x = table[PloverRangeX];
    const PloverRangeRecord& y = table[PloverRangeY];
    EXPECT_EQ(w.start1, 0x80) << "shifted right by one";
    EXPECT_EQ(w.size1, 0x200);
    EXPECT_EQ(w.baseAddress1, 0x4000u);
    EXPECT_EQ(w.start2, 0x7FFF) << "unsigned shift, no sign";
    EXPECT_EQ(w.size2, 0x300);
    EXPECT_EQ(w.baseAddress2, 0x6000u);
    EXPECT_EQ(x.start1, 0x3FFFC) << "shifted left by two into 32 bits";
    EXPECT_EQ(x.size1, 0xFF0) << "a byte shifted in 16 bits";
    EXPECT_EQ(x.baseAddress1, 0x1000u);
    EXPECT_EQ(y.start1, 0x40);
    EXPECT_EQ(y.size1, 0x20);
    EXPECT_EQ(y.baseAddress1, 0x2000u);
    // The second ranges of X and Y are never set.
    EXPECT_EQ(x.baseAddress2, 0xFFFFFFFFu);
    EXPECT_EQ(x.start2, 0);
    EXPECT_EQ(x.size2, 0);
    EXPECT_EQ(y.baseAddress2, 0xFFFFFFFFu);
    EXPECT_EQ(x.unit, 1u);
    EXPECT_EQ(w.unit, 2u);
    EXPECT_EQ(w.radix, 16u);
}

}  // namespace
