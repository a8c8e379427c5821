// The texts and macro names a host logs for result codes and diagnosis
// reasons: every code of the header has its own, an unknown one gets the
// generic text and no name.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "kocpu/kocpu.h"

namespace {

// One type serves both the table of literal codes and the list of macros, so the two can be
// compared entry by entry.
struct NamedCode {
    uint32_t code;
    const char* name;
};

// clang-format off
// code                       macro name
constexpr NamedCode ResultCodes[] = {
    {0x0000000u, "ResultSuccess"},
    {0x1800001u, "ResultNotSupported"},
    {0x1800002u, "ResultNoMemory"},
    {0x1802001u, "ResultDeviceNameError"},
    {0x1802002u, "ResultDeviceNumberError"},
    {0x1802005u, "ResultDevicePointsError"},
    {0x1802006u, "ResultBlockNumberError"},
    {0x1802008u, "ResultWriteProtected"},
    {0x1802021u, "ResultBlockAddressError"},
    {0x1802027u, "ResultAreaNotAvailable"},
};
// clang-format on

// Codes next to real ones, and values no code comes near.
constexpr uint32_t UnknownCodes[] = {0x1800000u, 0x1800003u, 0x1802000u, 0x1802003u,
                                     0x1802007u, 0x1802028u, 1u,         0xFFFFFFFFu};

TEST(ResultCodeText, EveryCodeHasItsNameAndATextOfItsOwn) {
    // 0xFFFFFFFF is one of the unknown codes, so its answer stands for the generic text the known
    // codes must differ from.
    const std::string generic = ResultCodeTextGet(0xFFFFFFFFu);
    ASSERT_FALSE(generic.empty());
    std::set<std::string> texts;
    for (const NamedCode& c : ResultCodes) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(ResultCodeNameGet(c.code), c.name);
        const char* text = ResultCodeTextGet(c.code);
        // ASSERT rather than EXPECT, because the next lines build a std::string from the pointer,
        // which must not be null.
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(std::string(text).empty());
        EXPECT_NE(text, generic) << "a known code answered with the generic text";
        // insert returns false in second when the text is already in the set, so a shared text
        // fails at the later of the two codes.
        EXPECT_TRUE(texts.insert(text).second) << "two codes share the text \"" << text << "\"";
    }
}

// The macros of the header have the values the names stand for.
TEST(ResultCodeText, MacrosCarryTheirCodes) {
    // The order must match ResultCodes, because the loop pairs entries by index. The literal
    // numbers there catch a macro whose value has changed, which a host built earlier would
    // misread.
    const NamedCode macros[] = {
        {ResultSuccess, "ResultSuccess"},
        {ResultNotSupported, "ResultNotSupported"},
        {ResultNoMemory, "ResultNoMemory"},
        {ResultDeviceNameError, "ResultDeviceNameError"},
        {ResultDeviceNumberError, "ResultDeviceNumberError"},
        {ResultDevicePointsError, "ResultDevicePointsError"},
        {ResultBlockNumberError, "ResultBlockNumberError"},
        {ResultWriteProtected, "ResultWriteProtected"},
        {ResultBlockAddressError, "ResultBlockAddressError"},
        {ResultAreaNotAvailable, "ResultAreaNotAvailable"},
    };
    for (size_t i = 0; i < std::size(macros); ++i) {
        // Only the codes are compared. The name serves as the failure message, taken from the
        // table at the same index.
        EXPECT_EQ(macros[i].code, ResultCodes[i].code) << ResultCodes[i].name;
    }
}

TEST(ResultCodeText, UnknownCodesGetTheGenericTextAndNoName) {
    const std::string generic = ResultCodeTextGet(0xFFFFFFFFu);
    // Several of these sit between real codes: 0x1802007 lies between 0x1802006 and 0x1802008. A
    // lookup by range instead of by exact value would fail on them.
    for (uint32_t code : UnknownCodes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ResultCodeTextGet(code), generic);
        // The name of an unknown code is an empty string and not null, since EXPECT_STREQ treats
        // the two as different. A host can print it without a check.
        EXPECT_STREQ(ResultCodeNameGet(code), "");
    }
}

// A host translates reasons by number, so each number keeps its name.
constexpr const char* ReasonNames[] = {
    "ReasonAccepted",         // 0
    "ReasonEmpty",            // 1
    "ReasonLowerCase",        // 2
    "ReasonDeviceUnknown",    // 3
    "ReasonNumberMissing",    // 4
    "ReasonDigitRadix",       // 5
    "ReasonNumberRange",      // 6
    "ReasonDigitCount",       // 7
    "ReasonDigitDevice",      // 8
    "ReasonDigitSpan",        // 9
    "ReasonBitNumber",        // 10
    "ReasonBitDevice",        // 11
    "ReasonFormCount",        // 12
    "ReasonWordAccess",       // 13
    "ReasonCountAvailable",   // 14
    "ReasonBlockForm",        // 15
    "ReasonBlockNotAllowed",  // 16
    "ReasonBlockNotPresent",  // 17
    "ReasonBlockDevice",      // 18
    "ReasonRangeAbsent",      // 19
    "ReasonNotSupported",     // 20
    "ReasonTextInvalid",      // 21
    "ReasonNoMemory",         // 22
};

TEST(DesignationReasonName, EveryReasonByItsMacroName) {
    // The index is the reason number, so the 23 entries cover reasons 0 to 22 and an entry
    // inserted in the middle would shift all that follow.
    for (uint32_t reason = 0; reason < std::size(ReasonNames); ++reason) {
        EXPECT_STREQ(DesignationReasonNameGet(reason), ReasonNames[reason]) << reason;
    }
    // The loop above uses plain numbers and never the macros. These three lines tie macros at the
    // start, middle and end to their numbers.
    EXPECT_EQ(ReasonNoMemory, 22u) << "the last reason moved";
    EXPECT_EQ(ReasonLowerCase, 2u);
    EXPECT_EQ(ReasonBlockNotPresent, 17u);
}

TEST(DesignationReasonName, NumbersPastTheLastReasonHaveNoName) {
    // 23 is the first number past the table. 0x100 would become 0 if cut to a byte, and 0x80000000
    // is negative if read as signed, so both test the bounds check.
    for (uint32_t reason : {23u, 24u, 0x100u, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_STREQ(DesignationReasonNameGet(reason), "") << reason;
    }
}

}  // namespace
