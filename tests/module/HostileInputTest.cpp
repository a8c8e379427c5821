// Hostile input at every export that takes text or records: empty, one byte,
// a megabyte, an embedded zero byte, bytes above 0x7F, the extreme 32-bit
// values of every numeric argument, and a refused call followed by a good one.
// Every answer must be a result code, every refused call must leave the
// outputs and the object as they were, and records travel in heap blocks of
// exactly their size, so that the sanitizer builds catch a read or write past
// one.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "designation/DesignationFixture.h"

namespace {

// 2 to the power of 20, or 1048576 bytes.
constexpr size_t Megabyte = 1 << 20;

// Every family set up alike: points for every device, a 144 KB cassette with
// 1024 file register words and room for in-cassette blocks, blocks 1 to 3 in
// the block map, and Plover W ranges at 0x100 and 0x1000 and an X range at 0x40.
CpuPtr Configured(Family family) {
    CpuPtr cpu = CpuCreate(family);
    KoCommunicationCPU* c = cpu.get();
    CpuCodeSet(c, 0);
    RomRamOperationSet(c, 1);
    SystemData2Set(c, SystemData2Record().data());
    CasetTypeSet(c, 0);
    ParameterWorkSet(c, ParameterRecord().u16(4, 1024).data());
    SystemData1Record points;
    // The record is 41 bytes long and the two bytes at offset 39 are its last. The offsets fall
    // into three groups of 2048, 256 and 1024 points; the limits expected in CountCases follow
    // from these numbers, so a change here changes them too.
    for (size_t offset : {0, 2, 4, 6}) points.u16(offset, 2048);
    for (size_t offset : {8, 10, 35, 37}) points.u16(offset, 256);
    for (size_t offset : {12, 14, 39}) points.u16(offset, 1024);
    SystemData1Set(c, points.data());
    Record<38> ranges;
    ranges.u16(1, 0x200).u16(3, 0x200).u16(5, 0x4000).u16(7, 0x10).u8(9, 0x08).u16(10, 0x100);
    ranges.u16(12, 0x2000).u16(14, 0x100).u16(16, 0x6000);
    SystemDataSet(c, ranges.data());
    // 0x0E sets bits 1, 2 and 3, one for each block present; bit 0 stays clear.
    ExtendFileRSet(c, BlockMapRecord().u8(0, 0x0E).data());
    return cpu;
}

// The set is closed on purpose: ResultNotSupported and ResultNoMemory are not in it, so a family
// that did not convert at all would fail here rather than pass as a refusal.
bool ConversionResultIs(uint32_t result) {
    return result == 0 || result == ResultDeviceNameError || result == ResultDeviceNumberError ||
           result == ResultDevicePointsError || result == ResultBlockNumberError;
}

// What the object tells about itself through its getters; a refused or
// hostile call must leave all of it.
std::vector<uint8_t> ObjectState(KoCommunicationCPU* cpu) {
    // The three records and the name table lie one behind the other, each getter writing at the
    // sum of the sizes before it. The room is that of the largest family, 16 names, and what a
    // smaller family leaves unwritten stays zero, so two states can be compared byte by byte.
    std::vector<uint8_t> state(41 + 96 + 72 + 16 * sizeof(DeviceNameRecord));
    SystemData1Get(cpu, state.data());
    ParameterWorkGet(cpu, state.data() + 41);
    ExtendFileRGet(cpu, state.data() + 41 + 96);
    DeviceNameGet(cpu, state.data() + 41 + 96 + 72);
    for (uint32_t value : {CasetTypeGet(cpu), CasetSizeGet(cpu), RomRamOperationGet(cpu),
                           NestcpuCodeGet(cpu), FileRSizeGet(cpu), MainProgramSizeGet(cpu)}) {
        // Each value is appended as four bytes, the lowest first: 0x00024000 becomes 00 40 02 00.
        for (int shift = 0; shift < 32; shift += 8) state.push_back(uint8_t(value >> shift));
    }
    return state;
}

// The good designation of each family, converted after every hostile one.
constexpr const char* GoodDesignation[] = {"D100", "D100", "D100", "D100", "D100", "W180", "ED100"};

// Both exports on one text: results from the documented set, the same from
// both, nothing written on a refusal.
uint32_t BothExportsCheck(KoCommunicationCPU* cpu, const std::string& text, int32_t count = -1) {
    // The helpers fill the outputs with marker values before the call, which is how a write on a
    // refusal is recognised afterwards. A count of -1 asks for no check of the points.
    ConvertOutcome convert = HostDeviceConvert(cpu, text, count);
    // The last argument is the access mode. 1 is used because word access, mode 0, can refuse a
    // bit device that DeviceConvert accepts, and the two results could then differ.
    CheckOutcome check = HostDeviceCheckConvert(cpu, text, count, 1);
    EXPECT_TRUE(ConversionResultIs(convert.result)) << std::hex << convert.result;
    EXPECT_EQ(check.result, convert.result);
    // The address is three bytes long; the fourth is a guard and must keep its marker on success
    // and on refusal alike.
    EXPECT_EQ(convert.address[3], UntouchedByte) << "the byte after the address was written";
    if (convert.result == 0) {
        EXPECT_EQ(check.deviceType, convert.deviceType);
        EXPECT_EQ(check.deviceNumber, convert.deviceNumber);
        EXPECT_EQ(convert.count, count);
    } else {
        EXPECT_EQ(convert.deviceType, Untouched);
        EXPECT_EQ(convert.deviceNumber, Untouched);
        EXPECT_EQ(convert.address[0], UntouchedByte);
        EXPECT_EQ(check.deviceName, HostNameBefore);
        EXPECT_EQ(check.radix, Untouched);
        // A points error is the one refusal that writes an output: the count comes back as the
        // number that would have fitted, which is at least 0 and below what was asked. Every other
        // refusal returns the count as it was given.
        if (convert.result == ResultDevicePointsError) {
            EXPECT_GE(convert.count, 0);
            EXPECT_LT(convert.count, count);
        } else {
            EXPECT_EQ(convert.count, count);
        }
    }
    return convert.result;
}

// A marker for the table only, never compared with an answer: the test then asks for any nonzero
// result.
constexpr uint32_t AnyRefusal = 0xFFFFFFFF;

// The text is a std::string because some cases are a megabyte long and are built at run time.
struct TextCase {
    std::string text;
    uint32_t wren;   // the answer on Wren, or AnyRefusal where only refusing matters
    int32_t number;  // on success
    const char* reason;
};

std::vector<TextCase> HostileTexts() {
    // Leading zeros must not use up the range of a number: D, a megabyte of zeros and 100 is D100,
    // while a long run of nines is clamped. The name above 0x7F is spelled with \x31\x30\x30 since
    // a hexadecimal escape takes in every hexadecimal digit after it, so plain 100 behind \xC4
    // would become part of the escape.
    return {
        {"", ResultDeviceNameError, 0, "empty"},
        {"D", 0, 0, "one character reads as number 0"},
        {"K", ResultDeviceNameError, 0, "a digit prefix letter alone"},
        {".", ResultDeviceNameError, 0, "a bit suffix without device or bit"},
        {"\\", ResultDeviceNameError, 0, "a block prefix without ER"},
        {"\x80", ResultDeviceNameError, 0, "one byte above 0x7F"},
        {"\xFF", ResultDeviceNameError, 0, "the byte that is EOF as a signed char"},
        {"D\x80", ResultDeviceNameError, 0, "a number that starts above 0x7F"},
        {"D1\x80", ResultDeviceNumberError, 0, "a number that ends above 0x7F"},
        {"X\xFF", ResultDeviceNameError, 0, "a one-letter name before a high byte"},
        {"\xC4\x31\x30\x30", ResultDeviceNameError, 0, "a name above 0x7F"},
        {"ER1\xA5\\R0", ResultDeviceNameError, 0, "a block number with a high byte"},
        {"D99999999999999999999", ResultDeviceNumberError, 0, "clamped number, read as SD"},
        {"D" + std::string(Megabyte, '0') + "100", 0, 100, "a megabyte of leading zeros"},
        {"K4M" + std::string(Megabyte, '0'), 0, 0, "a digit designation of a megabyte"},
        {"D100." + std::string(Megabyte, 'F'), ResultDeviceNameError, 0, "a megabyte bit number"},
        {"ER" + std::string(Megabyte, '9') + "\\R0", ResultBlockNumberError, 0,
         "a megabyte block number, clamped past every block"},
        {std::string(Megabyte, '\\'), ResultDeviceNameError, 0, "a megabyte of backslashes"},
        {std::string(Megabyte, '.'), ResultDeviceNameError, 0, "a megabyte of full stops"},
        {std::string(Megabyte, 'X'), AnyRefusal, 0, "a megabyte of one letter"},
        {std::string(Megabyte, '\xFF'), ResultDeviceNameError, 0, "a megabyte of high bytes"},
        {"EM" + std::string(Megabyte, '9') + "\\EM0", AnyRefusal, 0, "a megabyte block head"},
    };
}

TEST(HostileInput, DesignationTextsOnEveryFamily) {
    // The texts are built once and shared by all families, as several of them take a megabyte.
    const std::vector<TextCase> cases = HostileTexts();
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = Configured(family);
        // The good designation is tried first, so that a later failure can be blamed on the
        // hostile text and not on the setup.
        const uint32_t good = BothExportsCheck(cpu.get(), GoodDesignation[family]);
        ASSERT_EQ(good, 0u) << "the fixture's designation must convert";
        // One snapshot serves the whole list. The object is not rebuilt between texts, so damage
        // left by one text would also show in the texts after it.
        const std::vector<uint8_t> before = ObjectState(cpu.get());
        for (const TextCase& c : cases) {
            SCOPED_TRACE(c.reason);
            const uint32_t result = BothExportsCheck(cpu.get(), c.text);
            // The exact code is asserted on Wren alone. The other families have devices and ranges
            // of their own, so for them a case is held to the rules in BothExportsCheck, and must
            // be refused only where the table says AnyRefusal. A Wren row with AnyRefusal also
            // ends in the second branch.
            if (family == Wren && c.wren != AnyRefusal) {
                EXPECT_EQ(result, c.wren);
                if (c.wren == 0) {
                    // BothExportsCheck hands back just the result, so the text is converted once
                    // more to read the number.
                    EXPECT_EQ(HostDeviceConvert(cpu.get(), c.text).deviceNumber, c.number);
                }
            } else if (c.wren == AnyRefusal) {
                EXPECT_NE(result, 0u);
            }
            EXPECT_EQ(BothExportsCheck(cpu.get(), GoodDesignation[family]), 0u)
                << "a good designation after the hostile one";
            EXPECT_EQ(ObjectState(cpu.get()), before) << "the object changed";
        }
    }
}

// A host string cannot carry a zero byte: KoStringCreate stops there, and the
// text the module converts is what came before it.
TEST(HostileInput, EmbeddedZeroByteEndsTheText) {
    // The literal is in two pieces because an octal escape takes up to three digits: \0 followed
    // directly by 00 would be the single escape \000 and the two zeros behind it would be lost.
    const char text[] =
        "D1\0"
        "00";
    StringPtr designation(KoStringCreate(text));
    EXPECT_EQ(KoStringLengthGet(designation.get()), 2u);
    EXPECT_STREQ(KoStringTextGet(designation.get()), "D1");

    CpuPtr cpu = Configured(Wren);
    EXPECT_EQ(HostDeviceConvert(cpu.get(), text).deviceNumber, 1);
    int32_t value = Untouched;
    // Split for the same reason: \02 would be one character of value 2. The string must end after
    // the 1, so the value is 1 and not 12.
    StringPtr digits(
        KoStringCreate("1\0"
                       "2"));
    EXPECT_EQ(RadixConvert(cpu.get(), digits.get(), 10, &value), 0u);
    EXPECT_EQ(value, 1);
}

TEST(HostileInput, KoStringKeepsEveryByteAndAnyLength) {
    // 0x80 is negative where char is signed, so a length or copy loop that compared characters by
    // sign would stop or go astray on it.
    const std::string big(Megabyte, '\x80');
    StringPtr string(KoStringCreate(big.c_str()));
    // The length has to be right before the next line reads a megabyte from the string, hence an
    // assertion that ends the test.
    ASSERT_EQ(KoStringLengthGet(string.get()), Megabyte);
    EXPECT_EQ(std::memcmp(KoStringTextGet(string.get()), big.data(), Megabyte), 0);
    EXPECT_EQ(KoStringTextGet(string.get())[Megabyte], '\0');
    StringPtr empty(KoStringCreate(nullptr));
    EXPECT_EQ(KoStringLengthGet(empty.get()), 0u);
    EXPECT_STREQ(KoStringTextGet(empty.get()), "");
}

// Counts at the 32-bit extremes: the points behind them are computed without
// overflow, so a huge count never wraps into one that fits.
struct CountCase {
    const char* text;
    int32_t count;
    uint32_t result;
    // The count handed back with ResultDevicePointsError; the test does not read it for other
    // results, where it is 0.
    int32_t available;
    const char* reason;
};
// D has 1024 points, so from D100 there are 1024 - 100 = 924 left. M counts in words of 16 points,
// and 2048 / 16 = 128 fit from M0. A count of 0x10000000 times 16 is 2^32, which is 0 in 32 bits
// and would seem to fit if the product were not formed in a wider type.
constexpr CountCase CountCases[] = {
    {"D100", INT32_MAX, ResultDevicePointsError, 924, "the largest count of points"},
    {"D100", INT32_MIN, 0, 0, "a negative count never runs past the end"},
    {"D100", -2, 0, 0, "only -1 means no count"},
    {"D100", 0, 0, 0, "nothing to fit"},
    {"M0", INT32_MAX, ResultDevicePointsError, 128, "16 x count overflows 32 bits"},
    {"M0", 0x08000000, ResultDevicePointsError, 128, "16 x count is exactly 2^31"},
    {"M0", 0x10000000, ResultDevicePointsError, 128, "16 x count wraps to 0 in 32 bits"},
    {"M0", 128, 0, 0, "the whole of M in words"},
    {"ER1\\R100", INT32_MAX, ResultDevicePointsError, 8092, "block form counts in points"},
    {"ER1\\R100", INT32_MIN, 0, 0, "block form, negative count"},
};

TEST(HostileInput, ExtremeCounts) {
    CpuPtr cpu = Configured(Wren);
    const std::vector<uint8_t> before = ObjectState(cpu.get());
    for (const CountCase& c : CountCases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(BothExportsCheck(cpu.get(), c.text, c.count), c.result);
        if (c.result == ResultDevicePointsError) {
            // The conversion is repeated to read the count it hands back, as BothExportsCheck only
            // holds it between 0 and the count asked for.
            EXPECT_EQ(HostDeviceConvert(cpu.get(), c.text, c.count).count, c.available);
        }
    }
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr other = Configured(family);
        // The limits differ from family to family, so no result is expected by value here; the
        // checks inside BothExportsCheck do the work, above all that both exports agree.
        for (int32_t count : {INT32_MIN, -2, 0, 1, 0x08000000, 0x10000000, INT32_MAX}) {
            BothExportsCheck(other.get(), GoodDesignation[family], count);
        }
    }
    EXPECT_EQ(ObjectState(cpu.get()), before);
}

// Only 0 asks for word access; every other value, the extremes included,
// behaves as 1.
TEST(HostileInput, ExtremeAccessModes) {
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = Configured(family);
        // Mode 1 on the same object is the yardstick, so the test needs no table of expected names
        // per family.
        const CheckOutcome one = HostDeviceCheckConvert(cpu.get(), GoodDesignation[family], -1, 1);
        for (int32_t mode : {INT32_MIN, -1, 2, INT32_MAX}) {
            const CheckOutcome other =
                HostDeviceCheckConvert(cpu.get(), GoodDesignation[family], -1, mode);
            EXPECT_EQ(other.result, one.result) << mode;
            EXPECT_EQ(other.deviceName, one.deviceName) << mode;
        }
    }
    CpuPtr wren = Configured(Wren);
    EXPECT_EQ(HostDeviceCheckConvert(wren.get(), "M5", -1, INT32_MIN).result, 0u);
    // With word access a bit device must start on a word. 5 is no multiple of 16, so M5 is refused
    // here, while the line before takes it as a single point. The pair shows that INT32_MIN is not
    // taken for 0.
    EXPECT_EQ(HostDeviceCheckConvert(wren.get(), "M5", -1, 0).result, ResultDeviceNumberError);
}

struct RadixCase {
    std::string text;
    int32_t radix;
    uint32_t result;
    int32_t value;
    const char* reason;
};

TEST(HostileInput, RadixConvertTextsAndRadixes) {
    // The characters are checked as hexadecimal digits whatever the radix, so zz is refused even
    // in radix 36. A bad first character is a name error and a bad later one a number error. Past
    // that check the radix decides: 010 in radix 0 is 8, a radix outside the usable ones gives 0
    // with success, and a number too large ends at INT32_MAX.
    const RadixCase cases[] = {
        {"", 10, ResultDeviceNameError, 0, "empty"},
        {"7", 10, 0, 7, "one digit"},
        {"\x80", 16, ResultDeviceNameError, 0, "one byte above 0x7F"},
        {"1\xFF", 16, ResultDeviceNumberError, 0, "a later byte above 0x7F"},
        {std::string(Megabyte, '9'), 10, 0, INT32_MAX, "a megabyte of nines, clamped"},
        {std::string(Megabyte, '0') + "1", 10, 0, 1, "a megabyte of leading zeros"},
        {std::string(Megabyte, 'f'), 16, 0, INT32_MAX, "a megabyte of hexadecimal digits"},
        {"10", INT32_MIN, 0, 0, "a radix strtol refuses reads as 0"},
        {"10", -1, 0, 0, "a negative radix"},
        {"10", 0, 0, 10, "radix 0 reads decimal without a leading 0"},
        {"010", 0, 0, 8, "radix 0 reads octal after a leading 0"},
        {"10", 1, 0, 0, "radix 1"},
        {"10", 37, 0, 0, "the first radix past 36"},
        {"10", INT32_MAX, 0, 0, "the largest radix"},
        {"zz", 36, ResultDeviceNameError, 0, "z is no hexadecimal digit"},
    };
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        // No settings are made, since the conversion depends on the text and the radix alone.
        CpuPtr cpu = CpuCreate(family);
        for (const RadixCase& c : cases) {
            SCOPED_TRACE(c.reason);
            StringPtr text = StringMake(c.text);
            int32_t value = Untouched;
            EXPECT_EQ(RadixConvert(cpu.get(), text.get(), c.radix, &value), c.result);
            // On a refusal the expected value is the marker, so the value column of a refused row
            // has no meaning.
            EXPECT_EQ(value, c.result == 0 ? c.value : Untouched);
            EXPECT_EQ(KoStringLengthGet(text.get()), c.text.size()) << "the host's string changed";
        }
    }
}

// The settings records in blocks of exactly their size, filled with patterns
// no host would send; the queries that read them afterwards answer with
// result codes and the object stays usable.
template <typename Setter>
void RecordStore(KoCommunicationCPU* cpu, Setter setter, size_t size, uint8_t fill) {
    // The block is freed when this function returns. An object that had kept the pointer would
    // read freed memory in the queries that follow, which a sanitizer build reports.
    std::vector<uint8_t> record(size, fill);
    setter(cpu, record.data());
}

// The queries are grouped by the shape of their outputs, because each loop needs pointers of one
// type. A new query belongs in the group whose address and flag widths match its own. Not every
// family provides each of them, so ResultNotSupported is as good as 0.
void QueriesRun(KoCommunicationCPU* cpu) {
    using Address3Flag8 = uint32_t (*)(KoCommunicationCPU*, uint8_t*, uint8_t*) noexcept;
    for (Address3Flag8 query :
         {MemoryCasetInfomation1AddressGet, MemoryCasetInfomation2AddressGet,
          ParameterWorkAddressGet, FileRSegmentAddressGet, RunFlagAddressGet, RunWriteAddressGet,
          ParameterDefaultAddressGet, ExtendFileRAddressGet, BreakdownHistoryAddressGet,
          OnlineSamplingTraceAddressGet, OnlineStatusLatchAddressGet, SubProgramMemoryAddressGet,
          QuillParameterAddressGet, NewLinkInfomationAddressGet, RootingParameterAddressGet,
          PIWorkAreaAddressGet, RefreshParameterAddressGet, MemoryCasetInfomation3AddressGet}) {
        // A vector of three bytes puts the address in a heap block of its own, so a fourth byte
        // written, as by a 32-bit store, is a write past the block.
        std::vector<uint8_t> address(3);
        std::vector<uint8_t> flag(1);
        const uint32_t result = query(cpu, address.data(), flag.data());
        EXPECT_TRUE(result == 0 || result == ResultNotSupported) << std::hex << result;
    }
    using Out32Flag32 = uint32_t (*)(KoCommunicationCPU*, uint32_t*, uint32_t*) noexcept;
    for (Out32Flag32 query : {MainMiconAddressGet, Sub1MiconAddressGet, ProperCodeAddressGet,
                              StepRunAddressGet, SfcWorkAddressGet, CardInformationAddressGet}) {
        std::vector<uint32_t> address(1);
        std::vector<uint32_t> flag(1);
        const uint32_t result = query(cpu, address.data(), flag.data());
        EXPECT_TRUE(result == 0 || result == ResultNotSupported) << std::hex << result;
    }
    // These two mix the shapes: a three-byte address with a 32-bit flag.
    for (auto query : {StepRunBreakAddressGet, StepRunDeviceBreakAddressGet}) {
        std::vector<uint8_t> address(3);
        std::vector<uint32_t> flag(1);
        const uint32_t result = query(cpu, address.data(), flag.data());
        EXPECT_TRUE(result == 0 || result == ResultNotSupported) << std::hex << result;
    }
    for (auto query : {QuillParameterSizeGet, QuillUnitequipSheetsGet, DataBlockNumberGet}) {
        std::vector<uint8_t> value(1);
        const uint32_t result = query(cpu, value.data());
        EXPECT_TRUE(result == 0 || result == ResultNotSupported) << std::hex << result;
    }
    // These answer the value itself and not a result code, so there is nothing to compare; they
    // are called to show that they survive the settings.
    for (auto query : {MainProgramSizeGet, Sub1ProgramSizeGet, CommentAddressGet,
                       SamplingTraceAddressGet, StatusLatchDataAddressGet, Sub1ProgramAddressGet,
                       SedgeParameterSizeGet, MoniterWorkAddressGet, ExtendCommentAddressGet}) {
        query(cpu);
    }
}

// The buffers of the getters, exactly as large as each family's record.
void GettersRun(KoCommunicationCPU* cpu, Family family) {
    // The record read back is shorter than the 41 bytes SystemData1Set takes, and Plover's is one
    // byte shorter still.
    std::vector<uint8_t> systemData1(family == Plover ? 38 : 39);
    EXPECT_EQ(SystemData1Get(cpu, systemData1.data()), 0u);
    std::vector<uint8_t> parameter(96);
    ParameterWorkGet(cpu, parameter.data());
    std::vector<uint8_t> blockMap(72);
    ExtendFileRGet(cpu, blockMap.data());
    std::vector<DeviceNameRecord> names(family == Egret || family == Plover ? 2 : 16);
    EXPECT_EQ(DeviceNameGet(cpu, names.data()), 0u);
    for (const DeviceNameRecord& record : names) {
        // The search stays inside the field, so a name without its closing zero fails the test
        // instead of being read past its end.
        EXPECT_NE(std::memchr(record.name, 0, sizeof record.name), nullptr);
    }
}

TEST(HostileInput, SettingsRecordsOfExtremeBytes) {
    using RecordSetter = void (*)(KoCommunicationCPU*, const void*) noexcept;
    struct RecordCase {
        RecordSetter setter;
        size_t size;
    };
    const RecordCase records[] = {
        {SystemData2Set, 96}, {ParameterWorkSet, 96}, {SystemData1Set, 41}, {SystemDataSet, 38},
        {SystemData3Set, 56}, {SystemData6Set, 16},   {ExtendFileRSet, 72},
    };
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        // All bits clear, the largest and smallest signed byte, and all bits set: every 16-bit
        // field becomes 0, 0x7F7F, 0x8080 or 0xFFFF.
        for (uint8_t fill : {0x00, 0x7F, 0x80, 0xFF}) {
            SCOPED_TRACE(fill);
            CpuPtr cpu = CpuCreate(family);
            CpuCodeSet(cpu.get(), 146);
            for (const RecordCase& r : records) {
                // Plover's system data 1 is its own 38-byte record.
                const size_t size = family == Plover && r.setter == SystemData1Set ? 38 : r.size;
                RecordStore(cpu.get(), r.setter, size, fill);
            }
            // The fill also serves as the cassette type, so apart from 0 the types are 127, 128
            // and 255, all above 9 and without a cassette.
            CasetTypeSet(cpu.get(), fill);
            QueriesRun(cpu.get());
            GettersRun(cpu.get(), family);
            // Which of these convert depends on the family and the fill, so the results are not
            // fixed; both exports must still agree and keep to the documented codes.
            for (const char* text : {"D100", "M0", "ER1\\R0", "W0", "X0", "EM0", "K8M0"}) {
                BothExportsCheck(cpu.get(), text);
            }
        }
    }
}

// Every numeric setting at the 32-bit extremes, then every query.
TEST(HostileInput, ExtremeSettingValues) {
    using ValueSetter = void (*)(KoCommunicationCPU*, uint32_t) noexcept;
    const ValueSetter setters[] = {CpuCodeSet,           NestcpuCodeSet,      CasetTypeSet,
                                   CasetProtectSet,      KiteCasetProtectSet, RomRamOperationSet,
                                   E2RomRamOperationSet, FileRSegmentSet,     StatusLatchSizeSet,
                                   ExtendCasetSizeSet};
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        for (uint32_t value : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
            // A new object for each value, as the setters would otherwise pile up the effects of
            // the values before.
            CpuPtr cpu = Configured(family);
            // All settings take the same extreme together before the first query, so sums and
            // products of several settings meet their worst case as well.
            for (ValueSetter setter : setters) setter(cpu.get(), value);
            QueriesRun(cpu.get());
            GettersRun(cpu.get(), family);
            BothExportsCheck(cpu.get(), GoodDesignation[family]);
            // The code comes back with all 32 bits, so it is neither cut short nor altered by the
            // setters called after it.
            EXPECT_EQ(NestcpuCodeGet(cpu.get()), value);
        }
    }
    CpuPtr cpu = CpuCreate(Lark);
    CasetTypeSet(cpu.get(), 0xFFFFFFFF);
    EXPECT_EQ(CasetSizeGet(cpu.get()), 0u) << "a type above 9 has no cassette";
    RomRamOperationSet(cpu.get(), 0xFFFFFFFF);
    // The setting is kept as 0 or 1, so 0xFFFFFFFF reads back as 1.
    EXPECT_EQ(RomRamOperationGet(cpu.get()), 1u);
}

// Indices, block numbers and addresses the tables do not cover: refused with
// the output untouched, never read past a table.
TEST(HostileInput, ExtremeQueryArguments) {
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = Configured(family);
        const std::vector<uint8_t> before = ObjectState(cpu.get());
        for (int32_t index : {INT32_MIN, -1, 4, INT32_MAX}) {
            uint32_t value = Untouched;
            // Any nonzero answer will do, because a family may refuse the index or lack the query
            // altogether.
            EXPECT_NE(PITableAddressGet(cpu.get(), index, &value), 0u) << index;
            EXPECT_EQ(value, uint32_t(Untouched)) << index;
        }
        // Only the families in LarkOn look at the argument. The others must answer
        // ResultNotSupported, and in both cases the output keeps its marker.
        const bool blocks = (LarkOn & FamilyBit(family)) != 0;
        for (int32_t block : {INT32_MIN, -1, 0, 257, INT32_MAX}) {
            uint32_t address = Untouched;
            EXPECT_EQ(ExtendFileRBlockNumberAddressGet(cpu.get(), block, &address),
                      blocks ? ResultBlockNumberError : ResultNotSupported)
                << block;
            EXPECT_EQ(address, uint32_t(Untouched));
        }
        for (int32_t address : {INT32_MIN, -1, 0, 0x1FFFF, 0x800001, INT32_MAX}) {
            uint32_t block = Untouched;
            EXPECT_EQ(ExtendFileRBlockNumberGet(cpu.get(), address, &block),
                      blocks ? ResultBlockAddressError : ResultNotSupported)
                << address;
            EXPECT_EQ(block, uint32_t(Untouched));
        }
        // With every protection bit set, the range comparisons in the two checks have something to
        // compare with.
        CasetProtectSet(cpu.get(), 0xFFFFFFFF);
        KiteCasetProtectSet(cpu.get(), 0xFFFFFFFF);
        const int32_t extremes[] = {INT32_MIN, -1, 0, 0x20000, 0x43FFF, INT32_MAX};
        // Each value is paired with each, 36 ranges in all, among them reversed ones such as
        // INT32_MAX to INT32_MIN and the single address 0 to 0. No result is tied to a range; the
        // answer must be one of the three codes.
        for (int32_t first : extremes) {
            for (int32_t last : extremes) {
                for (auto check : {WriteProtectCheck, KiteWriteProtectCheck}) {
                    const uint32_t result = check(cpu.get(), first, last);
                    EXPECT_TRUE(result == 0 || result == ResultWriteProtected ||
                                result == ResultNotSupported)
                        << std::hex << first << " " << last << " " << result;
                }
            }
        }
        CasetProtectSet(cpu.get(), 0);
        KiteCasetProtectSet(cpu.get(), 0);
        EXPECT_EQ(ObjectState(cpu.get()), before);
    }
}

// The shared card information table: a code whose low byte names no group
// changes nothing, whatever its high bytes.
TEST(HostileInput, CardInformationCodesOutsideTheGroups) {
    CpuPtr cpu = Configured(Heron);
    CpuCodeSet(cpu.get(), 147);
    uint32_t before = 0;
    uint32_t flag = 0;
    // The address read here is what the loop compares with, so the test cannot go on without it.
    ASSERT_EQ(CardInformationAddressGet(cpu.get(), &before, &flag), 0u);
    // The low bytes are 0x00, 0xFF, 134 and 165. 0xFFFFFF00 and 0x7FFFFFFF have their high bytes
    // set as well, which must make no difference.
    for (uint32_t code : {0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xFFFFFF00u, 134u, 165u}) {
        EXPECT_EQ(CardInformationAddressChange(cpu.get(), code), 0u) << code;
        // The change call answers 0 although it does nothing, so the address has to be read back
        // to see that.
        uint32_t address = 0;
        CardInformationAddressGet(cpu.get(), &address, &flag);
        EXPECT_EQ(address, before) << code;
    }
}

// Device address records of extreme bytes on every family: a name error or a
// device code, and the value untouched on the error.
TEST(HostileInput, DeviceAddressRecordsOfExtremeBytes) {
    std::vector<DeviceAddressRecord> records;
    for (uint8_t fill : {0x00, 0x7F, 0x80, 0xFF}) {
        DeviceAddressRecord record;
        std::memset(&record, fill, sizeof record);
        records.push_back(record);
    }
    // The numbers lie on both sides of the sign bit of a 16-bit value, so a field widened with its
    // sign would give a different number.
    for (uint16_t number : {0x0000, 0x7FFF, 0x8000, 0xFFFF}) {
        records.push_back({0xA8, 0x00, number, number, 0x0000, 0xFFFF});  // D, plain
        records.push_back({0xA8, 0xE9, number, number, 0x0000, 0x0000});  // K, 32 bits
        records.push_back({0xB5, 0xF9, number, number, 0x27FF, 0xFFFF});  // J\K8SW, long
        records.push_back({0xEC, 0xEC, number, 0x7F80, 0x0000, 0x0000});  // E, infinite
    }
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = Configured(family);
        for (const DeviceAddressRecord& record : records) {
            // The copy lives in a heap block of exactly its size, which an element in the middle
            // of the vector does not.
            auto exact = std::make_unique<DeviceAddressRecord>(record);
            uint32_t value = Untouched;
            const uint32_t result = DeviceAddressConvert(cpu.get(), exact.get(), &value);
            EXPECT_TRUE(result == 0 || result == ResultDeviceNameError) << std::hex << result;
            if (result != 0) {
                EXPECT_EQ(value, uint32_t(Untouched));
            }
        }
        // D65535 is still D: only the name decides.
        const DeviceAddressRecord d{0xA8, 0, 0xFFFF, 0xFFFF, 0, 0};
        uint32_t extreme = Untouched;
        uint32_t plain = Untouched;
        const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
        // Result and value are compared between the two records rather than with fixed codes, so
        // the check holds for any family, whatever code it has for D.
        EXPECT_EQ(DeviceAddressConvert(cpu.get(), &d, &extreme),
                  DeviceAddressConvert(cpu.get(), &d100, &plain));
        EXPECT_EQ(extreme, plain);
    }
}

// SetCpuData with request codes next to the known ones and at the extremes
// writes nothing into the host's 32 bytes.
TEST(HostileInput, SetCpuDataUnknownRequests) {
    CpuPtr cpu = CpuCreate(Wren);
    for (uint32_t request : {0u, 0xFFFFFFFFu, 0x4B430000u, 0x4B430004u, 0x80000000u}) {
        // A nonzero fill also shows zeros written into the record, and a 33rd byte would lie past
        // the block.
        std::vector<uint8_t> record(32, 0xA5);
        // An unknown request is answered with 0 like a known one, so only the bytes tell that it
        // was ignored.
        EXPECT_EQ(SetCpuData(cpu.get(), request, record.data()), 0u);
        EXPECT_EQ(record, std::vector<uint8_t>(32, 0xA5)) << std::hex << request;
    }
}

// Every code, known or not, has a text.
TEST(HostileInput, ResultCodeTextForExtremeCodes) {
    for (uint32_t code : {0u, 1u, 0x1800000u, 0x1802003u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        const char* text = ResultCodeTextGet(code);
        // A null text ends the test here, before strlen would read through it.
        ASSERT_NE(text, nullptr) << std::hex << code;
        EXPECT_GT(std::strlen(text), 0u) << std::hex << code;
    }
}

}  // namespace
