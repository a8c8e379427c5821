// Allocation failure is never success: every export that allocates is run
// with each of its allocations failing in turn, and must answer NULL or a
// documented result code, leave its outputs as they were and keep nothing.
// The program replaces the global allocator with one that counts the blocks
// alive and fails on demand, so it is a test program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "FailingAllocator.h"
#include "HostFixture.h"

namespace {

// What one run of an export did: whether it succeeded, and whether its
// outputs still hold what they held before the call. The run releases what
// it was handed, so that the blocks alive afterwards are what it kept.
struct RunAnswer {
    bool succeeded;
    bool outputsUntouched;
    std::string detail;
};

// Runs the export with its first, second, third ... allocation failing, until
// a run makes all its allocations; a run whose allocation failed must fail
// and leave its outputs, and no run may keep a block. Answers the number of
// allocations a whole run makes.
int64_t EachAllocationFails(const std::function<RunAnswer()>& run) {
    constexpr int64_t AllocationLimit = 1000;
    for (int64_t failing = 0; failing <= AllocationLimit; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
        TrackedCount = 0;
        TrackedOverflow = false;
        FailureInjected = false;
        AllocationsBeforeFailure = failing;
        const RunAnswer answer = run();
        AllocationsBeforeFailure = -1;
        EXPECT_FALSE(TrackedOverflow);
        EXPECT_EQ(TrackedCount, 0u) << "blocks kept: " << answer.detail;
        if (!FailureInjected) {
            EXPECT_TRUE(answer.succeeded) << answer.detail;
            return failing;
        }
        EXPECT_FALSE(answer.succeeded)
            << "an allocation failed but the call succeeded: " << answer.detail;
        EXPECT_TRUE(answer.outputsUntouched) << answer.detail;
    }
    ADD_FAILURE() << "no end to the allocations";
    return AllocationLimit;
}

TEST(AllocationFailure, KoStringCreateAnswersNullOnlyForFailure) {
    const int64_t allocations = EachAllocationFails([] {
        KoString text;
        {
            ArmedCall armed;
            text = KoStringCreate("D100");
        }
        const bool made = text != nullptr && std::string(KoStringTextGet(text)) == "D100";
        KoStringRelease(text);
        return RunAnswer{made, true, "KoStringCreate(\"D100\")"};
    });
    EXPECT_EQ(allocations, 1);
}

TEST(AllocationFailure, TheEmptyStringNeedsNoMemory) {
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        AllocationsBeforeFailure = 0;
        FailureInjected = false;
        KoString empty;
        {
            ArmedCall armed;
            empty = KoStringCreate(text);
        }
        AllocationsBeforeFailure = -1;
        EXPECT_FALSE(FailureInjected) << "no memory asked for";
        ASSERT_NE(empty, nullptr) << "an empty text is told apart from a failure";
        EXPECT_EQ(KoStringLengthGet(empty), 0u);
        EXPECT_STREQ(KoStringTextGet(empty), "");
        EXPECT_EQ(KoStringCopy(empty), empty);
        KoStringRelease(empty);
        KoStringRelease(empty);
    }
}

TEST(AllocationFailure, FactoriesAnswerNull) {
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        EachAllocationFails([family] {
            CpuPtr cpu;
            {
                ArmedCall armed;
                cpu = CpuCreate(family);
            }
            return RunAnswer{cpu != nullptr, true, "the factory"};
        });
    }
}

TEST(AllocationFailure, RadixConvert) {
    CpuPtr cpu = CpuCreate(Wren);
    StringPtr text = StringMake("1F");
    EachAllocationFails([&] {
        int32_t value = -7;
        uint32_t result;
        {
            ArmedCall armed;
            result = RadixConvert(cpu.get(), text.get(), 16, &value);
        }
        return RunAnswer{result == 0 && value == 0x1F, value == -7,
                         "RadixConvert answered " + std::to_string(result)};
    });
}

// The block form names the device with a string made for the record (ER01\R,
// the block prefix as typed and the device), the one allocation a conversion
// makes; the usual typing ER1\R has an immortal name and makes none. Without
// the memory the call answers ResultNoMemory and the host's record is exactly
// as it was, every field and the host's own name string.
TEST(AllocationFailure, DeviceCheckConvertBlockName) {
    CpuPtr cpu = CpuCreate(Lark);
    SystemData1Record points;
    points.u16(39, 1024);  // R
    SystemData1Set(cpu.get(), points.data());
    ParameterRecord parameter;
    parameter.u16(4, 1024);
    ParameterWorkSet(cpu.get(), parameter.data());
    CasetTypeSet(cpu.get(), 1);
    CpuCodeSet(cpu.get(), 148);
    BlockMapRecord map;
    map.u8(0, 0x02);  // block 1 present
    ExtendFileRSet(cpu.get(), map.data());
    StringPtr designation = StringMake("ER01\\R100");
    StringPtr held = StringMake("held");
    const int64_t allocations = EachAllocationFails([&] {
        // The record holds a reference of its own, which a success releases.
        DeviceDesignationRecord record{
            designation.get(), -1, 1, KoStringCopy(held.get()), -5, -6, -7};
        const DeviceDesignationRecord before = record;
        uint32_t result;
        {
            ArmedCall armed;
            result = DeviceCheckConvert(cpu.get(), &record);
        }
        const bool untouched = record.designation == designation.get() &&
                               record.deviceName == held.get() && record.deviceNumber == -5 &&
                               record.deviceType == -6 && record.radix == -7;
        if (FailureInjected) {
            EXPECT_EQ(result, ResultNoMemory);
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the record changed";
            EXPECT_STREQ(KoStringTextGet(record.deviceName), "held");
        } else {
            EXPECT_EQ(record.deviceNumber, 100);
        }
        const bool succeeded = result == 0 && record.deviceName != held.get() &&
                               std::string(KoStringTextGet(record.deviceName)) == "ER01\\R";
        KoStringRelease(record.deviceName);
        const bool documented = result == 0 || result == ResultNoMemory;
        return RunAnswer{succeeded, untouched && documented,
                         "DeviceCheckConvert answered " + std::to_string(result)};
    });
    EXPECT_GE(allocations, 1) << "the block form's name is made for the record";
}

TEST(AllocationFailure, DeviceAddressTextGet) {
    CpuPtr cpu = CpuCreate(Heron);
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0x4001, 0};
    StringPtr held = StringMake("held");
    EachAllocationFails([&] {
        KoString text = KoStringCopy(held.get());
        uint32_t result;
        {
            ArmedCall armed;
            result = DeviceAddressTextGet(cpu.get(), &d100, &text);
        }
        const bool succeeded = result == 0 && std::string(KoStringTextGet(text)) == "D100Z1";
        const bool untouched = result == ResultNoMemory && text == held.get();
        KoStringRelease(text);
        return RunAnswer{succeeded, untouched,
                         "DeviceAddressTextGet answered " + std::to_string(result)};
    });
}

// Message and suggestion are two strings; a refusal with a suggestion makes
// both (and converts the suggestion before it offers it), an acceptance the
// message only; the block form makes a name on the way.
struct DiagnosisFailureCase {
    Family family;
    const char* text;
    bool suggested;
};
constexpr DiagnosisFailureCase DiagnosisFailureCases[] = {
    {Wren, "D100", false},        // the message of an accepted designation
    {Wren, "d100", true},         // upper case, converted before it is offered
    {Wren, "k4m0", true},         // the letters that need capitals, tried one by one
    {Wren, "D1F", true},          // the same number in the device's radix
    {Wren, "D1024", false},       // a refusal with the live range
    {Wren, "XG0", false},         // a refusal without suggestion
    {Lark, "ER01\\R100", false},  // the block-form name the reading makes
};

TEST(AllocationFailure, DeviceDesignationDiagnose) {
    for (const auto& c : DiagnosisFailureCases) {
        SCOPED_TRACE(c.text);
        CpuPtr cpu = CpuCreate(c.family);
        SystemData1Record points;
        points.u16(0, 2048).u16(2, 2048).u16(12, 1024);  // X and Y, D
        SystemData1Set(cpu.get(), points.data());
        CpuCodeSet(cpu.get(), 148);
        CasetTypeSet(cpu.get(), 1);
        BlockMapRecord map;
        map.u8(0, 0x02);  // block 1 present
        ExtendFileRSet(cpu.get(), map.data());
        StringPtr designation = StringMake(c.text);
        const DeviceDesignationRecord record{designation.get(), -1, 1, nullptr, 0, 0, 0};
        const int64_t allocations = EachAllocationFails([&] {
            DeviceDesignationDiagnosis diagnosis;
            std::memset(&diagnosis, 0xA5, sizeof diagnosis);
            DeviceDesignationDiagnosis before;
            std::memcpy(&before, &diagnosis, sizeof diagnosis);
            uint32_t result;
            {
                ArmedCall armed;
                result = DeviceDesignationDiagnose(cpu.get(), &record, &diagnosis);
            }
            const bool untouched = std::memcmp(&before, &diagnosis, sizeof diagnosis) == 0;
            const bool succeeded = result != ResultNoMemory && result != ResultNotSupported &&
                                   !untouched && diagnosis.result == result &&
                                   diagnosis.message != nullptr &&
                                   KoStringLengthGet(diagnosis.message) > 0 &&
                                   (diagnosis.suggestion != nullptr) == c.suggested;
            if (!untouched) {
                KoStringRelease(diagnosis.message);
                KoStringRelease(diagnosis.suggestion);
            }
            return RunAnswer{succeeded, untouched && result == ResultNoMemory,
                             "DeviceDesignationDiagnose answered " + std::to_string(result)};
        });
        EXPECT_GE(allocations, c.suggested ? 2 : 1) << "the message, and the suggestion";
    }
}

}  // namespace
