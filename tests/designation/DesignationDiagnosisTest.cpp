// The designation diagnosis through the C API: why a wrong designation is
// refused, where, what would be right with the object's live facts, and a
// suggestion that converts; what an accepted one is; and that its result is
// DeviceCheckConvert's on every family.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DesignationFixture.h"

namespace {

struct DiagnosisOutcome {
    uint32_t answer;
    DeviceDesignationDiagnosis fields;
    std::string message;
    bool suggested;
    std::string suggestion;
};

// The host's record is primed with its own name string; the diagnosis must
// leave every field of it as it was.
DiagnosisOutcome HostDiagnose(KoCommunicationCPU* cpu, const std::string& text, int32_t count = -1,
                              int32_t accessMode = 1) {
    StringPtr designation = StringMake(text);
    StringPtr hostName = StringMake(HostNameBefore);
    DeviceDesignationRecord record{designation.get(), count,     accessMode, hostName.get(),
                                   Untouched,         Untouched, Untouched};
    const DeviceDesignationRecord before = record;
    DiagnosisOutcome out{};
    out.answer = DeviceDesignationDiagnose(cpu, &record, &out.fields);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the host's record changed";
    EXPECT_STREQ(KoStringTextGet(record.deviceName), HostNameBefore);
    out.message = KoStringTextGet(out.fields.message);
    out.suggested = out.fields.suggestion != nullptr;
    out.suggestion = KoStringTextGet(out.fields.suggestion);
    KoStringRelease(out.fields.message);
    KoStringRelease(out.fields.suggestion);
    return out;
}

// The points of the documented examples: 2048 for X and Y and for M, L and S,
// 256 for the timers and counters, 1024 for D and W, 256 for SM and SD, 1024
// for R; a 0x4000-byte cassette without comments.
CpuPtr DiagnosisCpuMake(Family family) {
    CpuPtr cpu = PointsCpuMake(family);
    if (family == Plover) {
        // W 0x100 to 0x2FF at 0x4000 and 0x1000 to 0x10FF at 0x6000, X 0x40 to 0xBF.
        const Record<38> data = PloverSystemData();
        SystemDataSet(cpu.get(), data.data());
    }
    if (family == Lark) {
        // Every block number allowed (CPU code 148); blocks 1, 2, 3 and 10 present.
        CpuCodeSet(cpu.get(), 148);
        BlockMapRecord map;
        map.u8(0, 0x0E).u8(1, 0x04);
        ExtendFileRSet(cpu.get(), map.data());
    }
    return cpu;
}

// A wrong designation and what its diagnosis must say. position -1 with
// length 0: no bytes at fault. facts: substrings the message must carry.
struct WrongCase {
    Family family;
    const char* text;
    uint32_t result;
    uint32_t reason;
    int32_t position;
    int32_t length;
    const char* suggestion;  // nullptr: none
    std::vector<const char*> facts;
    int32_t count = -1;
    int32_t accessMode = 1;
};

const WrongCase WrongCases[] = {
    // Names are case-sensitive; the upper-cased text is offered when it converts.
    {Wren, "d100", NameError, ReasonLowerCase, 0, 1, "D100", {"\"d\""}},
    {Wren, "xA0", NameError, ReasonLowerCase, 0, 1, "XA0", {}},
    {Plover, "w180", NameError, ReasonLowerCase, 0, 1, "W180", {}},
    {Plover, "w10", NameError, ReasonLowerCase, 0, 1, nullptr, {}},  // W10 lies in no range
    {Robin, "em100", NameError, ReasonLowerCase, 0, 2, "EM100", {}},
    // A block head or digit prefix in lower case is lower case too: the span
    // runs from the first letter that needs its capital to the last.
    {Lark,
     "er1\\r47",
     NameError,
     ReasonLowerCase,
     0,
     5,
     "ER1\\R47",
     {"Designations are written in capitals: \"er1\\r\" should be \"ER1\\R\"."}},
    {Lark, "er1\\r8192", NameError, ReasonLowerCase, 0, 5, nullptr, {}},  // past block 1's R
    {Wren, "k4m0", NameError, ReasonLowerCase, 0, 3, "K4M0", {"\"k4m\" should be \"K4M\""}},
    {Wren, "k4mg0", NameError, ReasonLowerCase, 0, 3, nullptr, {}},  // K4MG0 fails on the G
    {Wren, "k4x1f", NameError, ReasonLowerCase, 0, 3, "K4X1F", {}},  // f is a digit of X
    {Wren, "d100.f", NameError, ReasonLowerCase, 0, 1, "D100.F", {}},
    {Wren, "sm9000", NameError, ReasonLowerCase, 0, 2, "SM9000", {"\"sm\" should be \"SM\""}},
    {Wren, "x1f", NameError, ReasonLowerCase, 0, 1, "X1F", {}},
    // The leftmost fault of the result's code is named, though the bit
    // suffix behind the full stop is read first.
    {Wren, "QQ5.G", NameError, ReasonDeviceUnknown, 0, 2, nullptr, {"\"QQ\""}},
    {Wren, "d100.x", NameError, ReasonLowerCase, 0, 1, nullptr, {"\"d\" should be \"D\""}},
    // Capitals that change nothing leave the fault as the reading found it.
    {Wren, "Dx100", NameError, ReasonDigitRadix, 1, 1, nullptr, {}},
    {Wren, "X1f", PointsError, ReasonCountAvailable, -1, 0, nullptr, {}, 200},  // 16 x 200 points
    // Digits outside the radix, and the same number in the device's radix.
    {Wren, "XG0", NameError, ReasonDigitRadix, 1, 1, nullptr, {"hexadecimal", "X0 to X7FF"}},
    {Wren, "D1F", NumberError, ReasonDigitRadix, 2, 1, "D31", {"decimal", "D0 to D1023"}},
    {Plover,
     "XG0",
     NameError,
     ReasonDigitRadix,
     1,
     1,
     nullptr,
     {"\"G\" is not a digit here: X numbers are hexadecimal: X is X40 to XBF here."}},
    {Wren, "X2000", NumberError, ReasonNumberRange, 1, 4, "X7D0", {"X0 to X7FF"}},
    // Numbers past the live point count; SM and SD count from 9000.
    {Wren, "D1024", NumberError, ReasonNumberRange, 1, 4, nullptr, {"D is D0 to D1023 here"}},
    // M and D from 9000 up stand for SM and SD: the message names the letter
    // that was written.
    {Wren,
     "D10000",
     NumberError,
     ReasonNumberRange,
     1,
     5,
     nullptr,
     {"\"D10000\" lies past the special registers SD: D9000 and up are SD9000 to SD9255 here."}},
    {Wren,
     "M9256",
     NumberError,
     ReasonNumberRange,
     1,
     4,
     nullptr,
     {"\"M9256\" lies past the special relays SM: M9000 and up are SM9000 to SM9255 here."}},
    {Wren, "K4M9300", NumberError, ReasonNumberRange, 3, 4, nullptr, {"\"M9300\" lies past"}},
    {Wren,
     "SM9256",
     NumberError,
     ReasonNumberRange,
     2,
     4,
     nullptr,
     {"\"9256\" lies past the last point of SM: SM is SM9000 to SM9255 here."}},
    {Wren,
     "SD100",
     NumberError,
     ReasonNumberRange,
     2,
     3,
     nullptr,
     {"\"100\" lies before the first point of SD: SD is SD9000 to SD9255 here."}},
    {Robin, "EM8192", NumberError, ReasonNumberRange, 2, 4, nullptr, {"EM0 to EM8191"}},
    {Plover,
     "W300",
     NumberError,
     ReasonRangeAbsent,
     1,
     3,
     nullptr,
     {"\"300\" lies in neither range of W: W is W100 to W2FF and W1000 to W10FF here."}},
    // The ranges are counted: X has one, Y none.
    {Plover,
     "XC0",
     NumberError,
     ReasonRangeAbsent,
     1,
     2,
     nullptr,
     {"\"C0\" lies outside the range of X: X is X40 to XBF here."}},
    {Plover,
     "Y5",
     NumberError,
     ReasonRangeAbsent,
     1,
     1,
     nullptr,
     {"\"5\" lies in no range of Y: Y has no numbers set here."}},
    // The digit and word-bit forms: the prefix or suffix is at fault.
    {Wren, "K9M0", NameError, ReasonDigitCount, 1, 1, nullptr, {"K1 to K8"}},
    {Wren, "K0M0", NameError, ReasonDigitCount, 1, 1, nullptr, {"K1 to K8"}},
    {Wren, "D100.G", NameError, ReasonBitNumber, 5, 1, nullptr, {".0 to .F"}},
    {Wren, "D100.10", NameError, ReasonBitNumber, 5, 2, nullptr, {".0 to .F"}},
    {Wren, "K4D0", NameError, ReasonDigitDevice, 0, 2, nullptr, {"D is a word device"}},
    {Wren, "M0.1", NameError, ReasonBitDevice, 2, 2, nullptr, {"M is a bit device"}},
    {Wren, "K4M2040", NumberError, ReasonDigitSpan, 3, 4, nullptr, {"M0 to M2047"}},
    {Wren, "K4X0", NameError, ReasonFormCount, 0, 2, nullptr, {"count"}, 1},
    // A digit count with a lone letter: the letter's device, or no device.
    {Wren,
     "K4M",
     NameError,
     ReasonNumberMissing,
     2,
     1,
     nullptr,
     {"M needs a number behind its name: M is M0 to M2047 here."}},
    {Wren, "K4G", NameError, ReasonDeviceUnknown, 2, 1, nullptr, {"\"G\" names no device"}},
    // Counts and word access.
    {Wren, "D100", PointsError, ReasonCountAvailable, -1, 0, nullptr, {"1000", "924"}, 1000},
    {Plover, "W2F0", PointsError, ReasonCountAvailable, -1, 0, nullptr, {"16"}, 32},
    {Wren, "M5", NumberError, ReasonWordAccess, 1, 1, nullptr, {"multiple of 16"}, -1, 0},
    // The number is named in its device's radix.
    {Wren, "X7F1", NumberError, ReasonWordAccess, 1, 3, nullptr, {"and X7F1 is not"}, -1, 0},
    // Blocks: the present ones are listed from the object's block map.
    {Lark, "ER5\\R0", BlockError, ReasonBlockNotPresent, 0, 3, nullptr, {"1-3, 10"}},
    {Lark, "ER1\\D0", NameError, ReasonBlockDevice, 4, 1, nullptr, {}},
    {Robin,
     "EM256\\EM0",
     BlockError,
     ReasonBlockNotAllowed,
     2,
     3,
     nullptr,
     {"0 to 255", "\"256\""}},
    // Devices the family does not know.
    {Egret, "TN0", NameError, ReasonDeviceUnknown, 0, 2, nullptr, {"\"TN\""}},
    {Wren, "", NameError, ReasonEmpty, -1, 0, nullptr, {"empty"}},
    // A character past ASCII is at fault with all its bytes and named; a
    // byte that begins no UTF-8 character is at fault alone.
    {Wren,
     "D\xC3\xA9"
     "100",
     NameError,
     ReasonTextInvalid,
     1,
     2,
     nullptr,
     {"\"\\xC3\\xA9\" (U+00E9) is a character that no designation holds."}},
    {Wren, "D\xE2\x82\xAC", NameError, ReasonTextInvalid, 1, 3, nullptr, {"(U+20AC)"}},
    {Wren, "D\xF0\x9F\x98\x80", NameError, ReasonTextInvalid, 1, 4, nullptr, {"(U+1F600)"}},
    {Wren, "D100.\xC3\xA9", NameError, ReasonBitNumber, 5, 2, nullptr, {"(U+00E9) is no bit"}},
    {Wren, "D\xC3Z", NameError, ReasonTextInvalid, 1, 1, nullptr, {"\"\\xC3\" is"}},  // cut short
    {Wren, "D\xC0\x80", NameError, ReasonTextInvalid, 1, 1, nullptr, {"\"\\xC0\" is"}},  // overlong
    {Wren,
     "D\xED\xA0\x80",
     NameError,
     ReasonTextInvalid,
     1,
     1,
     nullptr,
     {"\"\\xED\" is"}},  // surrogate
    {Wren,
     "D\xF4\x90\x80\x80",
     NameError,
     ReasonTextInvalid,
     1,
     1,
     nullptr,
     {"\"\\xF4\" is"}},  // past U+10FFFF
};

TEST(DesignationDiagnosis, WrongDesignationsSayWhyAndWhatIsRight) {
    CpuPtr cpus[std::size(Families)];
    for (Family family : Families) cpus[family] = DiagnosisCpuMake(family);
    for (const auto& c : WrongCases) {
        SCOPED_TRACE(std::string(FamilyNames[c.family]) + " \"" + c.text + "\"");
        DiagnosisOutcome out = HostDiagnose(cpus[c.family].get(), c.text, c.count, c.accessMode);
        EXPECT_EQ(out.answer, c.result);
        EXPECT_EQ(out.fields.result, c.result);
        EXPECT_EQ(out.fields.reason, c.reason) << DesignationReasonNameGet(out.fields.reason);
        EXPECT_EQ(out.fields.position, c.position);
        EXPECT_EQ(out.fields.length, c.length);
        EXPECT_EQ(out.suggested, c.suggestion != nullptr) << out.suggestion;
        if (c.suggestion != nullptr) {
            EXPECT_EQ(out.suggestion, c.suggestion);
        }
        for (const char* fact : c.facts) {
            EXPECT_NE(out.message.find(fact), std::string::npos) << out.message;
        }
        EXPECT_EQ(out.message.back(), '.') << out.message;
    }
}

// The limits a message names follow the object's settings at the time of the
// call, not a table of defaults.
TEST(DesignationDiagnosis, RangesFollowTheLivePointCount) {
    CpuPtr cpu = DiagnosisCpuMake(Wren);
    SystemData1Record points;
    points.u16(12, 512);  // D
    SystemData1Set(cpu.get(), points.data());
    DiagnosisOutcome out = HostDiagnose(cpu.get(), "D1000");
    EXPECT_NE(out.message.find("D0 to D511"), std::string::npos) << out.message;

    CpuPtr fresh = CpuCreate(Wren);  // every point count still 0
    out = HostDiagnose(fresh.get(), "D0");
    EXPECT_EQ(out.fields.result, NumberError);
    EXPECT_NE(out.message.find("no points"), std::string::npos) << out.message;
    out = HostDiagnose(fresh.get(), "D9000");
    EXPECT_EQ(out.fields.result, NumberError);
    EXPECT_NE(out.message.find("D9000 and up are SD, which has no points here."), std::string::npos)
        << out.message;
}

// A Wren CPU of code 160 has no extended file register blocks at all.
TEST(DesignationDiagnosis, NoBlockAllowedIsSaid) {
    CpuPtr cpu = DiagnosisCpuMake(Wren);
    CpuCodeSet(cpu.get(), 160);
    DiagnosisOutcome out = HostDiagnose(cpu.get(), "ER1\\R0");
    EXPECT_EQ(out.fields.result, NameError);
    EXPECT_EQ(out.fields.reason, ReasonBlockNotAllowed);
    EXPECT_NE(out.message.find("no block is allowed"), std::string::npos) << out.message;
}

// Bytes outside printable ASCII never reach the message as they are.
TEST(DesignationDiagnosis, MessagesAreAlwaysPlainText) {
    CpuPtr cpu = DiagnosisCpuMake(Wren);
    const std::string texts[] = {"D\x01\xFF", "\x80\x80", std::string(5000, 'D'), "D1\nX"};
    for (const auto& text : texts) {
        DiagnosisOutcome out = HostDiagnose(cpu.get(), text);
        EXPECT_NE(out.fields.result, 0u);
        ASSERT_FALSE(out.message.empty());
        EXPECT_LT(out.message.size(), 600u) << "a long text is quoted by its start";
        for (char c : out.message) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << out.message;
    }
}

struct AcceptedCase {
    Family family;
    const char* text;
    const char* message;  // the whole message, or a part of it when partial
    bool partial = false;
};

// Addresses worked out from the device bases: D at 0x8800 two bytes a word,
// Wren's X two bytes per eight bits, R above the cassette's file registers.
const AcceptedCase AcceptedCases[] = {
    {Wren, "D100", "D100: word device D, number 100, address 0x0088C8"},
    {Finch, "X1F", "X1F: bit device X, number 1F hexadecimal, address 0x008003"},
    {Wren, "X1F", "address 0x008006", true},
    {Wren, "K4M0", "16 bits of bit device M", true},
    {Wren, "D100.F", "bit F of word device D", true},
    {Wren, "M9000", "address 0x008740", true},  // SM's base
    {Wren, "R5", "address 0x02380A", true},     // 0x20000 + 0x4000 - 2 * 1024 + 10
    {Egret, "D100", "address 0x0968C8", true},
    {Plover, "W1010", "address 0x006020", true},
    {Robin, "EM3\\EM100", "address 0xBC0C0C", true},  // 0xBC0000 + 3 * 1024 + 100 / 8
};

TEST(DesignationDiagnosis, AcceptedDesignationsSayWhatTheyAre) {
    for (const auto& c : AcceptedCases) {
        SCOPED_TRACE(std::string(FamilyNames[c.family]) + " \"" + c.text + "\"");
        CpuPtr cpu = DiagnosisCpuMake(c.family);
        DiagnosisOutcome out = HostDiagnose(cpu.get(), c.text);
        EXPECT_EQ(out.answer, 0u);
        EXPECT_EQ(out.fields.result, 0u);
        EXPECT_EQ(out.fields.reason, ReasonAccepted);
        EXPECT_EQ(out.fields.position, -1);
        EXPECT_EQ(out.fields.length, 0);
        EXPECT_FALSE(out.suggested);
        if (c.partial) {
            EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
        } else {
            EXPECT_EQ(out.message, c.message);
        }
    }
}

// Texts of every shape the families read, and some they do not.
std::vector<std::string> CorpusMake() {
    const char* heads[] = {
        "",       "X",      "Y",      "M",        "L",       "S",       "B",        "F",   "D",
        "W",      "A",      "Z",      "V",        "R",       "SM",      "SD",       "TN",  "TS",
        "TC",     "CB",     "EM",     "ED",       "K4M",     "K8X",     "K0M",      "K2Y", "ER1\\R",
        "ER2\\R", "ER0\\R", "ER5\\R", "ER300\\R", "EM3\\EM", "ED3\\EM", "EM-1\\EM", "d",   "xa",
        "em",     "DA",     "ER1\\D", "\\",       "T"};
    const char* numbers[] = {"",     "0",    "5",    "16",   "1F",   "G",    "7FF", "800",
                             "1023", "1024", "2000", "8191", "9000", "9256", "-1",  "99999999999"};
    const char* tails[] = {"", ".F", ".G", ".1", " "};
    std::vector<std::string> texts;
    for (const char* head : heads) {
        for (const char* number : numbers) {
            for (const char* tail : tails) texts.push_back(std::string(head) + number + tail);
        }
    }
    return texts;
}

// The diagnosis reads as DeviceCheckConvert reads: the same result on every
// text, count and access mode, and a reason exactly when refused.
TEST(DesignationDiagnosis, ResultIsDeviceCheckConvertsOnEveryFamily) {
    const std::vector<std::string> texts = CorpusMake();
    for (Family family : Families) {
        CpuPtr cpu = DiagnosisCpuMake(family);
        uint32_t accepted = 0;
        for (const auto& text : texts) {
            for (int32_t count : {-1, 1, 300}) {
                for (int32_t accessMode : {0, 1}) {
                    SCOPED_TRACE(std::string(FamilyNames[family]) + " \"" + text + "\" count " +
                                 std::to_string(count) + " mode " + std::to_string(accessMode));
                    const uint32_t check =
                        HostDeviceCheckConvert(cpu.get(), text, count, accessMode).result;
                    DiagnosisOutcome out = HostDiagnose(cpu.get(), text, count, accessMode);
                    ASSERT_EQ(out.fields.result, check) << out.message;
                    ASSERT_EQ(out.answer, check);
                    ASSERT_EQ(out.fields.reason == ReasonAccepted, check == 0) << out.message;
                    ASSERT_FALSE(out.message.empty());
                    if (out.fields.position == -1) {
                        ASSERT_EQ(out.fields.length, 0);
                    } else {
                        ASSERT_GE(out.fields.position, 0);
                        ASSERT_GT(out.fields.length, 0);
                        ASSERT_LE(static_cast<size_t>(out.fields.position + out.fields.length),
                                  text.size());
                    }
                    if (out.suggested) {
                        EXPECT_EQ(
                            HostDeviceCheckConvert(cpu.get(), out.suggestion, count, accessMode)
                                .result,
                            0u)
                            << "suggested " << out.suggestion;
                    }
                    if (check == 0) ++accepted;
                }
            }
        }
        EXPECT_GT(accepted, 0u) << FamilyNames[family] << ": the corpus must reach success";
    }
}

}  // namespace
