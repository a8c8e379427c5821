// The exports a host kit asks instead of restating the module: the device
// vocabulary with its live facts, the file register area, the windows of the
// write-protect checks, and strings made from a pointer and a length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"

namespace {

// A cassette of type 0 (0x24000 bytes) with 1024 file register words and 256
// comment words, and point counts that tell the devices apart: M past 9000,
// so that its numbers stop where SM's begin.
CpuPtr Configured(Family family, uint32_t cpuCode = 0) {
    CpuPtr cpu = CpuCreate(family);
    KoCommunicationCPU* c = cpu.get();
    CpuCodeSet(c, cpuCode);
    RomRamOperationSet(c, 1);
    CasetTypeSet(c, 0);
    ParameterWorkSet(c, ParameterRecord().u16(4, 1024).u16(6, 256).data());
    SystemData1Record points;
    points.u16(0, 2048).u16(2, 10000).u16(12, 1024).u16(35, 300).u16(37, 300).u16(39, 1024);
    SystemData1Set(c, points.data());
    return cpu;
}

DeviceVocabulary EntryGet(KoCommunicationCPU* cpu, uint32_t index, uint32_t* result) {
    DeviceVocabulary entry{};
    entry.size = sizeof entry;
    *result = DeviceVocabularyGet(cpu, index, &entry);
    return entry;
}

// The entries in order, up to the first index the object refuses.
std::vector<DeviceVocabulary> EntriesGet(KoCommunicationCPU* cpu) {
    std::vector<DeviceVocabulary> entries;
    for (uint32_t index = 0; index < 64; ++index) {
        uint32_t result = 0;
        const DeviceVocabulary entry = EntryGet(cpu, index, &result);
        if (result != 0) {
            EXPECT_EQ(result, ResultDeviceNameError) << index;
            break;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::string NamesJoin(const std::vector<DeviceVocabulary>& entries) {
    std::string names;
    for (const auto& entry : entries) {
        if (!names.empty()) names += ' ';
        names += std::string(entry.name, strnlen(entry.name, sizeof entry.name));
    }
    return names;
}

const DeviceVocabulary* EntryFind(const std::vector<DeviceVocabulary>& entries,
                                  std::string_view name) {
    for (const auto& entry : entries) {
        if (name == std::string_view(entry.name, strnlen(entry.name, sizeof entry.name))) {
            return &entry;
        }
    }
    return nullptr;
}

// 0x20000 + 0x24000 - 2 * (1024 + 256): the area starts below the comments.
constexpr uint32_t FileRArea = 0x44000 - 2 * (1024 + 256);

struct VocabularyCase {
    Family family;
    const char* name;
    uint32_t unit, radix;
    int32_t firstNumber, numberEnd;
    uint32_t pointSource;
    int32_t pointCount, numberCount;
    uint32_t baseAddress;
    uint32_t blockHead;
    const char* why;
};
// clang-format off
constexpr VocabularyCase VocabularyCases[] = {
    {Wren,  "D",  2, 10, 0,    9000,       12, 1024,  1024, 0x008800, KOCPU_BLOCK_NONE,   "word device, decimal; from 9000 D names SD"},
    {Wren,  "M",  1, 10, 0,    9000,       2,  10000, 9000, 0x008400, KOCPU_BLOCK_NONE,   "the count reaches past 9000, the numbers stop there"},
    {Wren,  "SM", 1, 10, 9000, 0x7FFFFFFF, 35, 256,   256,  0x008740, KOCPU_BLOCK_NONE,   "Wren forces SM to 256 points, numbered from 9000"},
    {Wren,  "X",  5, 16, 0,    0x7FFFFFFF, 0,  2048,  2048, 0x008000, KOCPU_BLOCK_NONE,   "Wren's X has a unit of its own"},
    {Wren,  "R",  2, 10, 0,    0x7FFFFFFF, 39, 1024,  1024, FileRArea, KOCPU_BLOCK_FILE_R, "R lies in the file register area"},
    {Finch, "SM", 1, 10, 9000, 0x7FFFFFFF, 35, 300,   300,  0x008740, KOCPU_BLOCK_NONE,   "Finch keeps the stored SM count"},
    {Lark,  "X",  1, 16, 0,    0x7FFFFFFF, 0,  2048,  2048, 0x080000, KOCPU_BLOCK_NONE,   "Lark's X is a plain bit device in hexadecimal"},
    {Heron, "Y",  1, 16, 0,    0x7FFFFFFF, 0,  2048,  2048, 0x090800, KOCPU_BLOCK_NONE,   "Y shares the count of X"},
    {Egret, "SD", 2, 10, 9000, 0x7FFFFFFF, 37, 300,   300,  0x091A00, KOCPU_BLOCK_NONE,   "Egret's SD"},
    {Robin, "EM", 1, 10, 0,    0x7FFFFFFF, KOCPU_POINTS_FIXED, 8192, 8192, 0xBC0000, KOCPU_BLOCK_OWN, "a block of 8192 points, block 0 first"},
    {Robin, "ED", 2, 10, 0,    0x7FFFFFFF, KOCPU_POINTS_FIXED, 8192, 8192, 0xC00000, KOCPU_BLOCK_OWN, "the word memory"},
};
// clang-format on

TEST(DeviceVocabulary, FactsOfTheDevices) {
    for (const auto& c : VocabularyCases) {
        const CpuPtr cpu = Configured(c.family);
        const auto entries = EntriesGet(cpu.get());
        const DeviceVocabulary* entry = EntryFind(entries, c.name);
        ASSERT_NE(entry, nullptr) << c.why;
        EXPECT_EQ(entry->size, sizeof(DeviceVocabulary)) << c.why;
        EXPECT_EQ(entry->unit, c.unit) << c.why;
        EXPECT_EQ(entry->radix, c.radix) << c.why;
        EXPECT_EQ(entry->firstNumber, c.firstNumber) << c.why;
        EXPECT_EQ(entry->numberEnd, c.numberEnd) << c.why;
        EXPECT_EQ(entry->pointSource, c.pointSource) << c.why;
        EXPECT_EQ(entry->pointCount, c.pointCount) << c.why;
        EXPECT_EQ(entry->numberCount, c.numberCount) << c.why;
        EXPECT_EQ(entry->baseAddress, c.baseAddress) << c.why;
        EXPECT_EQ(entry->blockHead, c.blockHead) << c.why;
    }
}

TEST(DeviceVocabulary, TheDevicesEachFamilyNamesInOrder) {
    const char* const wrenFamily = "SM TS CS TN CN TC TB CC CB SD X Y M L S B F D W A Z V R";
    const struct {
        Family family;
        const char* names;
    } cases[] = {
        {Wren, wrenFamily},
        {Finch, wrenFamily},
        {Lark, wrenFamily},
        {Heron, wrenFamily},
        {Egret, "SM SD X Y M B D W"},  // what Egret's index reaches
        {Plover, "W X Y"},
        {Robin, "EM ED"},
    };
    for (const auto& c : cases) {
        const CpuPtr cpu = Configured(c.family);
        EXPECT_EQ(NamesJoin(EntriesGet(cpu.get())), c.names) << FamilyNames[c.family];
    }
}

// The facts agree with the designations themselves: the first and the last
// number of the run convert, the number past it does not, and the first
// number's address is the base address.
TEST(DeviceVocabulary, NumbersConvertExactlyAsTheEntrySays) {
    for (const Family family : Families) {
        const CpuPtr cpu = Configured(family);
        for (const auto& entry : EntriesGet(cpu.get())) {
            const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
            auto convert = [&](int64_t number, uint32_t* address) {
                char digits[16];
                std::snprintf(digits, sizeof digits, entry.radix == 16 ? "%llX" : "%lld",
                              static_cast<long long>(number));
                const std::string text = name + digits;
                KoString designation = KoStringCreate(text.c_str());
                uint8_t bytes[3] = {};
                int32_t count = -1, type = 0, deviceNumber = 0;
                DeviceConvertRequest request{&designation, bytes, &count, &type, &deviceNumber};
                const uint32_t result = DeviceConvert(cpu.get(), &request);
                KoStringRelease(designation);
                *address = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
                return result;
            };
            const std::string what = std::string(FamilyNames[family]) + " " + name;
            uint32_t address = 0;
            const int64_t first = entry.firstNumber;
            const int64_t last = first + entry.numberCount - 1;
            if (entry.numberCount == 0) continue;
            EXPECT_EQ(convert(first, &address), 0u) << what;
            EXPECT_EQ(address, entry.baseAddress) << what;
            EXPECT_EQ(convert(last, &address), 0u) << what;
            if (last + 1 < entry.numberEnd) {
                EXPECT_NE(convert(last + 1, &address), 0u) << what;
            }
        }
    }
}

// Plover: W from 0 through both ranges when the second starts where the first
// ends; nothing from 0 when the first range starts later.
TEST(DeviceVocabulary, PloverRunsThroughItsRanges) {
    struct {
        uint32_t w1Start, w1Size, w1Base, w2Start, w2Size, w2Base;
        int32_t pointCount, numberCount;
        uint32_t baseAddress;
        const char* why;
    } cases[] = {
        {0, 0x1000, 0x4000, 0x2000, 0x100, 0x6000, 0x1000, 0x1100, 0x4000, "range 2 from 0x1000"},
        {0, 0x1000, 0x4000, 0x4000, 0x100, 0x6000, 0x1000, 0x1000, 0x4000, "range 2 from 0x2000"},
        {0x200, 0x100, 0x4000, 0, 0, 0, 0, 0, 0, "no range holds W0"},
        {0, 0x100, 0x4000, 0, 0x80, 0x6000, 0x80, 0x100, 0x6000, "range 2 wins where both hold"},
    };
    for (const auto& c : cases) {
        const CpuPtr cpu = CpuCreate(Plover);
        Record<38> ranges;
        ranges.u16(1, c.w1Start).u16(3, c.w1Size).u16(5, c.w1Base);
        ranges.u16(12, c.w2Start).u16(14, c.w2Size).u16(16, c.w2Base);
        SystemDataSet(cpu.get(), ranges.data());
        uint32_t result = 1;
        const DeviceVocabulary w = EntryGet(cpu.get(), 0, &result);
        ASSERT_EQ(result, 0u) << c.why;
        EXPECT_EQ(w.pointSource, KOCPU_POINTS_RANGES) << c.why;
        EXPECT_EQ(w.pointCount, c.pointCount) << c.why;
        EXPECT_EQ(w.numberCount, c.numberCount) << c.why;
        EXPECT_EQ(w.baseAddress, c.baseAddress) << c.why;
    }
}

// The device code is what the device address conversion reports for the
// controller's own code of the device.
TEST(DeviceVocabulary, DeviceCodeIsTheAddressConversionsAnswer) {
    for (const Family family : {Wren, Finch, Lark, Heron, Egret}) {
        const CpuPtr cpu = Configured(family);
        const auto entries = EntriesGet(cpu.get());
        for (const auto& [name, controllerCode] :
             {std::pair{"D", 0xA8}, {"X", 0x9C}, {"W", 0xB4}, {"SM", 0x91}}) {
            const DeviceAddressRecord record{static_cast<uint8_t>(controllerCode), 0, 0, 0, 0, 0};
            uint32_t code = 0;
            ASSERT_EQ(DeviceAddressConvert(cpu.get(), &record, &code), 0u);
            const DeviceVocabulary* entry = EntryFind(entries, name);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->deviceCode, code) << FamilyNames[family] << " " << name;
        }
    }
    const CpuPtr robin = Configured(Robin);
    uint32_t result = 0;
    EXPECT_EQ(EntryGet(robin.get(), 0, &result).deviceCode, KOCPU_NO_DEVICE_CODE)
        << "Robin's lookup knows no EM";
}

TEST(DeviceVocabulary, HostileInput) {
    const CpuPtr cpu = Configured(Wren);
    // NULL asks only whether the index names a device.
    EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 0, nullptr), 0u);
    EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 22, nullptr), 0u);
    EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 23, nullptr), ResultDeviceNameError);
    EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 0xFFFFFFFF, nullptr), ResultDeviceNameError);

    // An unknown index writes nothing.
    DeviceVocabulary entry;
    std::memset(&entry, 0xA5, sizeof entry);
    entry.size = sizeof entry;
    const DeviceVocabulary before = entry;
    EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 23, &entry), ResultDeviceNameError);
    EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);

    // A size of 0, or one too small for the name, writes nothing.
    for (const uint32_t size : {0u, 4u, 7u}) {
        std::memset(&entry, 0xA5, sizeof entry);
        entry.size = size;
        const DeviceVocabulary unchanged = entry;
        EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 17, &entry), 0u) << size;
        EXPECT_EQ(std::memcmp(&entry, &unchanged, sizeof entry), 0) << size;
    }

    // A shorter record gets the whole fields that fit, and nothing past them:
    // 22 bytes hold size, name, unit, radix and firstNumber, and two bytes of
    // numberEnd that stay as they were.
    std::memset(&entry, 0xA5, sizeof entry);
    entry.size = 22;
    EXPECT_EQ(DeviceVocabularyGet(cpu.get(), 17, &entry), 0u);
    EXPECT_EQ(entry.size, 22u);
    EXPECT_STREQ(entry.name, "D");
    EXPECT_EQ(entry.unit, 2u);
    EXPECT_EQ(entry.radix, 10u);
    EXPECT_EQ(entry.firstNumber, 0);
    EXPECT_EQ(static_cast<uint32_t>(entry.numberEnd), 0xA5A5A5A5u);
    EXPECT_EQ(entry.deviceCode, 0xA5A5A5A5u);
}

TEST(FileRAddress, FollowsTheCassetteLayout) {
    for (const Family family : Families) {
        const CpuPtr cpu = Configured(family);
        EXPECT_EQ(FileRAddressGet(cpu.get()), FileRArea) << FamilyNames[family];
    }
    // Without the comments, and on a 0x4000-byte cassette.
    const CpuPtr cpu = CpuCreate(Lark);
    CasetTypeSet(cpu.get(), 1);
    ParameterWorkSet(cpu.get(), ParameterRecord().u16(4, 100).data());
    EXPECT_EQ(FileRAddressGet(cpu.get()), 0x20000u + 0x4000 - 200);
}

struct WindowCase {
    Family family;
    uint32_t cpuCode;
    std::vector<WriteProtectWindow> windows;
    const char* why;
};

TEST(WriteProtectWindows, ByCpuCodeAndFamily) {
    const WriteProtectWindow fixed{KOCPU_CHECK_WRITE_PROTECT, 0x10000, 0x13FFF};
    const WriteProtectWindow cassette{KOCPU_CHECK_WRITE_PROTECT, 0x20000, 0x43FFF};
    const WriteProtectWindow handed{KOCPU_CHECK_WRITE_PROTECT, 0x10000, 0xBBFFFF};
    const WriteProtectWindow kite{KOCPU_CHECK_KITE, 0x10000, 0xBBFFFF};
    const WindowCase cases[] = {
        {Wren, 161, {fixed}, "161: one fixed range"},
        {Wren, 0, {cassette}, "the cassette ranges"},
        {Wren, 130, {cassette, handed}, "130 to 133 hand on to the Kite check"},
        {Lark, 133, {cassette, handed}, "on a family without one too"},
        {Wren, 134, {cassette}, "134 hands nothing on"},
        {Heron, 0, {cassette, kite}, "the Heron families have the Kite check"},
        {Robin, 131, {cassette, handed, kite}, "both ask the Kite memories"},
        {Egret, 161, {fixed, kite}, "161 keeps the Kite check of its family"},
    };
    for (const auto& c : cases) {
        const CpuPtr cpu = Configured(c.family, c.cpuCode);
        std::vector<WriteProtectWindow> windows;
        WriteProtectWindow window{};
        uint32_t index = 0;
        while (WriteProtectWindowGet(cpu.get(), index++, &window) == 0) windows.push_back(window);
        ASSERT_EQ(windows.size(), c.windows.size()) << c.why;
        for (size_t i = 0; i < windows.size(); ++i) {
            EXPECT_EQ(windows[i].check, c.windows[i].check) << c.why;
            EXPECT_EQ(windows[i].first, c.windows[i].first) << c.why;
            EXPECT_EQ(windows[i].last, c.windows[i].last) << c.why;
        }
        EXPECT_EQ(WriteProtectWindowGet(cpu.get(), index, nullptr), ResultAreaNotAvailable);
    }
}

// Every window is where its check compares: with every switch on, the whole
// window answers non-zero, and one byte more on either side answers 0 unless
// another window of the same check holds that range.
TEST(WriteProtectWindows, TheChecksCompareInsideOnly) {
    for (const Family family : Families) {
        for (const uint32_t cpuCode : {0u, 130u, 161u}) {
            const CpuPtr cpu = Configured(family, cpuCode);
            CasetProtectSet(cpu.get(), cpuCode == 161 ? 1 : 0xFF);
            KiteCasetProtectSet(cpu.get(), 0xFF);
            Record<56> systemData3;
            systemData3.u8(51, 1);  // arms the Kite check
            SystemData3Set(cpu.get(), systemData3.data());
            std::vector<WriteProtectWindow> windows;
            WriteProtectWindow window{};
            while (WriteProtectWindowGet(cpu.get(), static_cast<uint32_t>(windows.size()),
                                         &window) == 0) {
                windows.push_back(window);
            }
            ASSERT_FALSE(windows.empty());
            for (const auto& w : windows) {
                auto ask = [&](int32_t first, int32_t last) {
                    return w.check == KOCPU_CHECK_KITE
                               ? KiteWriteProtectCheck(cpu.get(), first, last)
                               : WriteProtectCheck(cpu.get(), first, last);
                };
                auto held = [&](int32_t first, int32_t last) {
                    for (const auto& other : windows) {
                        if (other.check == w.check && other.first <= first && last <= other.last) {
                            return true;
                        }
                    }
                    return false;
                };
                const std::string what = std::string(FamilyNames[family]) + " " +
                                         std::to_string(cpuCode) + " window " +
                                         std::to_string(w.first);
                EXPECT_NE(ask(w.first, w.last), 0u) << what;
                // Handed on to a Kite check the family lacks, every range
                // answers that check's ResultNotSupported.
                const bool handedToNone = w.check == KOCPU_CHECK_WRITE_PROTECT &&
                                          w.last == 0xBBFFFF &&
                                          KiteWriteProtectCheck(cpu.get(), 0, 0) != 0;
                const uint32_t outside = handedToNone ? ResultNotSupported : 0;
                if (!held(w.first - 1, w.last)) {
                    EXPECT_EQ(ask(w.first - 1, w.last), outside) << what;
                }
                if (!held(w.first, w.last + 1)) {
                    EXPECT_EQ(ask(w.first, w.last + 1), outside) << what;
                }
            }
        }
    }
}

// A NUL inside the text is part of it: D100 and a NUL is no designation.
TEST(Strings, FromAPointerAndALength) {
    const char bytes[] = {'D', '1', '0', '0', '\0', 'X'};
    const CpuPtr cpu = Configured(Wren);
    auto check = [&](KoString text) {
        DeviceDesignationRecord record{text, -1, 1, nullptr, 0, 0, 0};
        const uint32_t result = DeviceCheckConvert(cpu.get(), &record);
        KoStringRelease(record.deviceName);
        return result;
    };
    KoString made = KoStringBytesCreate(bytes, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(KoStringLengthGet(made), 5u);
    EXPECT_EQ(std::memcmp(KoStringTextGet(made), bytes, 5), 0);
    EXPECT_EQ(KoStringTextGet(made)[5], '\0') << "a copy ends in a NUL of its own";
    EXPECT_NE(check(made), 0u);
    KoStringRelease(made);

    KoStringBorrowed holder;
    EXPECT_NE(check(KoStringBorrow(&holder, bytes, 5)), 0u);
    const KoString borrowed = KoStringBorrow(&holder, bytes, 4);
    EXPECT_EQ(KoStringLengthGet(borrowed), 4u);
    EXPECT_EQ(KoStringTextGet(borrowed), bytes) << "nothing copied";
    EXPECT_EQ(check(borrowed), 0u) << "the four bytes D100, the rest unread";
    // References are not counted: a copy is the same string, and releasing
    // the copy and the string frees nothing of the holder.
    const KoString copy = KoStringCopy(borrowed);
    EXPECT_EQ(copy, borrowed);
    KoStringRelease(copy);
    KoStringRelease(borrowed);
    EXPECT_EQ(KoStringLengthGet(borrowed), 4u);
    EXPECT_EQ(check(borrowed), 0u);

    for (KoString empty : {KoStringBytesCreate(nullptr, 5), KoStringBytesCreate(bytes, 0),
                           KoStringBorrow(nullptr, bytes, 4), KoStringBorrow(&holder, nullptr, 4),
                           KoStringBorrow(&holder, bytes, 0)}) {
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(KoStringLengthGet(empty), 0u);
        EXPECT_STREQ(KoStringTextGet(empty), "");
        KoStringRelease(empty);
    }
}

}  // namespace
