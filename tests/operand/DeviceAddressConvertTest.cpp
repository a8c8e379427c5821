// Device address records converted to the model's device codes on every
// family, as a host calls it; the converter lock's lifetime; several threads
// converting at once.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "operand/ConverterLock.h"
#include "cpu/KoCommunicationCPUWren.h"
#include "tables/DeviceRecord.h"

namespace {

// Marks an outcome where the model knows no device: device codes fit in 16
// bits, so this is never a code.
constexpr uint32_t NoDevice = 0xFFFFFFFF;
constexpr uint32_t Untouched = 0xDEADBEEF;

struct ConvertCase {
    DeviceAddressRecord record;
    std::array<uint32_t, 7> codes;  // Wren, Finch, Lark, Heron, Egret, Plover, Robin
    const char* reason;
};

// Wren, Finch and Lark share their device codes, and Plover looks them up in
// its Finch table. Egret's index table knows only M, SM, X, Y, B, D, SD and W,
// each with code 0. Robin's table holds EM and ED and the terminator behind
// the Wren-family index, so SM, TS and CS land on records 0 to 2 with code 0
// and every other name finds nothing.
constexpr uint32_t N = NoDevice;
// record (device, qualifier, low, high, modifiers, extension),
// codes (Wren, Finch, Lark, Heron, Egret, Plover, Robin), the text looked up
const ConvertCase DeviceCases[] = {
    {{0xA8, 0, 100, 0, 0, 0}, {0x2000, 0x2000, 0x2000, 0x3400, 0, 0x2000, N}, "D100 as D"},
    {{0xA8, 0, 100, 0, 0x4001, 0}, {0x2000, 0x2000, 0x2000, 0x3400, 0, 0x2000, N}, "D100Z1"},
    {{0xA8, 0, 100, 0, 0x100A, 0}, {0x2000, 0x2000, 0x2000, 0x3400, 0, 0x2000, N}, "D100.A"},
    {{0xA8, 0xA8, 100, 0, 0, 0},
     {0x2000, 0x2000, 0x2000, 0x3400, 0, 0x2000, N},
     "qualifier equal to the device"},
    {{0x90, 0, 0, 0, 0, 0}, {0x0400, 0x0400, 0x0400, 0x0600, 0, 0x0400, N}, "M0"},
    {{0x91, 0, 9000, 0, 0, 0}, {0x09C0, 0x09C0, 0x09C0, 0x0CC0, 0, 0x09C0, 0}, "SM9000"},
    {{0x92, 0, 0, 0, 0, 0}, {0x0400, 0x0400, 0x0400, 0x0600, N, 0x0400, N}, "L0"},
    {{0x93, 0, 0, 0, 0, 0}, {0x0700, 0x0700, 0x0700, 0x0A00, N, 0x0700, N}, "F0"},
    {{0x94, 0, 0, 0, 0, 0}, {0xFF09, 0xFF09, 0xFF09, 0xFF09, N, 0xFF09, N}, "V0"},
    {{0x98, 0, 0, 0, 0, 0}, {0x0400, 0x0400, 0x0400, 0x0600, N, 0x0400, N}, "S0 as S"},
    {{0x9C, 0, 0xA0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, N}, "X0A0 as X"},
    {{0x9D, 0, 0x1F, 0, 0, 0}, {0x0200, 0x0200, 0x0200, 0x0400, 0, 0x0200, N}, "Y1F"},
    {{0xA0, 0, 0xB, 0, 0, 0}, {0x0600, 0x0600, 0x0600, 0x0800, 0, 0x0600, N}, "B0B"},
    {{0xA9, 0, 9000, 0, 0, 0}, {0x0A00, 0x0A00, 0x0A00, 0x0D00, 0, 0x0A00, N}, "SD9000"},
    {{0xAE, 0, 0, 0, 0, 0}, {0x09FE, 0x09FE, 0x09FE, 0x0CFE, N, 0x09FE, N}, "A0"},
    {{0xAF, 0, 0, 0, 0, 0}, {0x4000, 0x4000, 0x4000, 0x8000, N, 0x4000, N}, "R0"},
    {{0xB4, 0, 0x100, 0, 0, 0}, {0x1000, 0x1000, 0x1000, 0x1400, 0, 0x1000, N}, "W100"},
    {{0xCC, 0, 1, 0, 0, 0}, {0xFF01, 0xFF01, 0xFF01, 0xFF01, N, 0xFF01, N}, "Z1"},
    {{0xC0, 0, 5, 0, 0, 0}, {0x0800, 0x0800, 0x0800, 0x0B00, N, 0x0800, N}, "T5 as TC"},
    {{0xC1, 0, 5, 0, 0, 0}, {0x0780, 0x0780, 0x0780, 0x0A80, N, 0x0780, 0}, "T5 as TS"},
    {{0xC2, 0, 5, 0, 0, 0}, {0x3800, 0x3800, 0x3800, 0x5400, N, 0x3800, N}, "T5 as TN"},
    {{0xC3, 0, 5, 0, 0, 0}, {0x0940, 0x0940, 0x0940, 0x0C40, N, 0x0940, N}, "C5 as CC"},
    {{0xC4, 0, 5, 0, 0, 0}, {0x0900, 0x0900, 0x0900, 0x0C00, N, 0x0900, 0}, "C5 as CS"},
    {{0xC5, 0, 5, 0, 0, 0}, {0x0C00, 0x0C00, 0x0C00, 0x1000, N, 0x0C00, N}, "C5 as CN"},
};

// Records that convert on no model: the text is no device name of any table,
// or the formatter fails.
const DeviceAddressRecord NoDeviceRecords[] = {
    {0xC6, 0, 5, 0, 0, 0},          // ST5 gets no letter, and no model knows ST
    {0xA8, 0, 100, 0, 0x0800, 0},   // @D100
    {0x90, 0, 0, 0, 0x2300, 0},     // K4M0
    {0xB4, 0xF9, 0x100, 2, 0, 0},   // J2\W100
    {0xC0, 0xF9, 5, 2, 0, 0},       // J2\T5: no letter under a prefix
    {0xC0, 0xFC, 5, 1, 0, 0},       // BL1\T5: a C after the B was once found as device B
    {0xC3, 0xFC, 5, 1, 0, 0},       // BL1\C5: the same for counters
    {0xC1, 0xFC, 5, 1, 0, 0},       // BL1\T5 with S: BS is no device either way
    {0x90, 0xB0, 0x86A0, 1, 0, 0},  // ZR100000
    {0xB0, 0, 100, 0, 0, 0},        // ZR100 in the plain form: ZR is no device
    {0x9E, 0, 0, 0, 0, 0},          // FX0 is looked up as FX, never as F
    {0xA1, 0, 0, 0, 0, 0},          // SB0: SB is not S
    {0x90, 0xBF, 1, 0, 0, 0},       // Q1
    {0x90, 0xEB, 0xABCD, 0, 0, 0},  // H0ABCD
    {0x90, 0xEC, 0, 0x3FC0, 0, 0},  // E1.5
    {0xA8, 0, 100, 0, 0x8001, 0},   // second index kind: the formatter fails
    {0x95, 0, 0, 0, 0, 0},          // a code without a name
    {0x50, 0xB0, 0, 0, 0, 0},       // device code below 0x90
    {0xB5, 0xF9, 0xFFFF, 0xFFFF, 0x2700, 0x40FF},  // exceeds the room
};

uint32_t Convert(KoCommunicationCPU* cpu, const DeviceAddressRecord& record, uint32_t* value) {
    *value = Untouched;
    return DeviceAddressConvert(cpu, &record, value);
}

TEST(DeviceAddressConvert, DeviceCodesOfEveryFamily) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (const ConvertCase& c : DeviceCases) {
            SCOPED_TRACE(std::string(FamilyNames[family]) + " " + c.reason);
            uint32_t value = 0;
            const uint32_t result = Convert(cpu.get(), c.record, &value);
            if (c.codes[family] == NoDevice) {
                EXPECT_EQ(result, ResultDeviceNameError);
                EXPECT_EQ(value, Untouched);
            } else {
                EXPECT_EQ(result, 0u);
                EXPECT_EQ(value, c.codes[family]);
            }
        }
    }
}

TEST(DeviceAddressConvert, NoModelKnowsTheseRecords) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        for (const DeviceAddressRecord& record : NoDeviceRecords) {
            uint32_t value = 0;
            EXPECT_EQ(Convert(cpu.get(), record, &value), ResultDeviceNameError)
                << FamilyNames[family] << " device " << std::hex << int{record.deviceCode}
                << " qualifier " << int{record.qualifierCode};
            EXPECT_EQ(value, Untouched);
        }
    }
}

// The lookup that ends the conversion reads only one row of the device table
// besides the record, trusting that every table either holds all the records
// the index tables name or is as short as Robin's. A walk up to the
// terminator, which never reads past a table, must give the same answer for
// every name on every family; a table of another length would break this.
TEST(DeviceAddressConvert, DeviceCodeLookupStaysInsideEveryTable) {
    for (Family family : Families) {
        CpuPtr cpu = CpuCreate(family);
        auto* model = static_cast<KoCommunicationCPUWren*>(cpu.get());
        const DeviceRecord* table = model->DeviceTableGet();
        for (char first = 'A'; first <= 'Z'; ++first) {
            for (char second : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0")) {
                const char name[] = {first, second, 0};
                const uint8_t record = DeviceIndexFind(*model->DeviceIndexTableGet(), name);
                uint32_t walked = NoDevice;  // this file's marker; ::NoDevice is the index's
                if (record != ::NoDevice) {
                    uint8_t row = 0;
                    while (row < record && table[row].name[0] != 0) ++row;
                    if (row == record) walked = table[record].deviceCode;
                }
                uint32_t code = Untouched;
                const uint32_t result = model->DeviceCodeGet(name, &code);
                SCOPED_TRACE(std::string(FamilyNames[family]) + " " + name);
                EXPECT_EQ(result, walked == NoDevice ? ResultDeviceNameError : 0u);
                EXPECT_EQ(code, walked == NoDevice ? Untouched : walked);
            }
        }
    }
}

// Ends the converter lock's lifetime as the exit-time teardown does, and
// brings it back however the test ends.
struct LockEnded {
    LockEnded() { ConverterLockEnd(); }
    ~LockEnded() { ConverterLockRestore(); }
};

TEST(ConverterLockLifetime, ConversionOutsideTheLifetimeFailsAtOnce) {
    CpuPtr cpu = CpuCreate(Heron);
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    uint32_t value = 0;
    ASSERT_EQ(Convert(cpu.get(), d100, &value), 0u);
    {
        LockEnded ended;
        EXPECT_EQ(Convert(cpu.get(), d100, &value), 0x1802001u);
        EXPECT_EQ(value, Untouched);
        ConverterSettings state;
        state.mode = ConverterOperandMode;
        OperandText text;
        EXPECT_EQ(ConverterRun(state, d100, &text), ConverterAnswerNoLock);
        EXPECT_EQ(text.length, 0u);
    }
    EXPECT_EQ(Convert(cpu.get(), d100, &value), 0u);
    EXPECT_EQ(value, 0x3400u);
}

// The converter renders by the mode loaded from the caller's state; 16 is the
// only mode with rules.
TEST(ConverterLockLifetime, ConverterRendersOnlyInMode16) {
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    ConverterSettings state;
    OperandText text;
    EXPECT_EQ(ConverterRun(state, d100, &text), ConverterAnswerFailed);
    state.mode = ConverterOperandMode;
    EXPECT_EQ(ConverterRun(state, d100, &text), ConverterAnswerDone);
    EXPECT_EQ(text.View(), "D100");
}

// No wait in these tests spins without a bound: a fault makes a test fail
// within its time limit, never hang. The threads start together when they can,
// and start anyway once the bound has passed.
constexpr auto WaitBound = std::chrono::seconds(20);

template <typename Condition>
bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + WaitBound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Every thread converts on an object of its own, through the one lock, and
// must see its own family's answers throughout.
TEST(ConverterConcurrency, ThreadsOnDifferentObjectsGetTheirOwnResults) {
    constexpr int ThreadCount = 14;  // every family twice
    constexpr int Rounds = 300;
    std::atomic<int> mismatches{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            const Family family = Families[t % Families.size()];
            CpuPtr cpu = CpuCreate(family);
            ready.fetch_add(1);
            WaitFor([&] { return ready.load() >= ThreadCount; });
            for (int round = 0; round < Rounds; ++round) {
                for (const ConvertCase& c : DeviceCases) {
                    uint32_t value = Untouched;
                    const uint32_t result = DeviceAddressConvert(cpu.get(), &c.record, &value);
                    const bool right = c.codes[family] == NoDevice
                                           ? result == ResultDeviceNameError && value == Untouched
                                           : result == 0 && value == c.codes[family];
                    if (!right) mismatches.fetch_add(1);
                }
                const DeviceAddressRecord& failing =
                    NoDeviceRecords[round % std::size(NoDeviceRecords)];
                uint32_t value = Untouched;
                if (DeviceAddressConvert(cpu.get(), &failing, &value) != ResultDeviceNameError ||
                    value != Untouched) {
                    mismatches.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// The shared settings are loaded and read under the lock: with threads that
// load mode 16 and threads that load mode 0 at once, a rendering that ran
// beside another would see the other's mode and answer wrongly.
TEST(ConverterConcurrency, OneRenderingAtATime) {
    constexpr int ThreadCount = 8;
    constexpr int Rounds = 20000;
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    std::atomic<int> mismatches{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            ConverterSettings state;
            const bool rendering = t % 2 == 0;
            if (rendering) state.mode = ConverterOperandMode;
            ready.fetch_add(1);
            WaitFor([&] { return ready.load() >= ThreadCount; });
            for (int round = 0; round < Rounds; ++round) {
                OperandText text;
                const int32_t answer = ConverterRun(state, d100, &text);
                const bool right = rendering
                                       ? answer == ConverterAnswerDone && text.View() == "D100"
                                       : answer == ConverterAnswerFailed && text.length == 0;
                if (!right) mismatches.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// Threads that wait for the lock when its lifetime ends, asleep or watching
// it, all come out with the answer for a missing lock instead of hanging or
// rendering.
TEST(ConverterConcurrency, WaitersLeaveWhenTheLifetimeEnds) {
    constexpr int ThreadCount = 8;
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    std::atomic<int> converted{0};
    std::atomic<int> wrong{0};
    std::atomic<int> stayed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&] {
            ConverterSettings state;
            state.mode = ConverterOperandMode;
            // Back to back, so that the others wait for the lock, asleep or
            // watching it, when its lifetime ends.
            const auto deadline = std::chrono::steady_clock::now() + WaitBound;
            for (;;) {
                OperandText text;
                const int32_t answer = ConverterRun(state, d100, &text);
                if (answer == ConverterAnswerNoLock) break;
                if (answer != ConverterAnswerDone || text.View() != "D100") wrong.fetch_add(1);
                converted.fetch_add(1);
                if (std::chrono::steady_clock::now() > deadline) {
                    stayed.fetch_add(1);
                    break;
                }
            }
        });
    }
    EXPECT_TRUE(WaitFor([&] { return converted.load() >= 10000; }));
    ConverterLockEnd();
    for (std::thread& thread : threads) thread.join();
    ConverterLockRestore();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(stayed.load(), 0) << "converters kept rendering after the lifetime ended";
    ConverterSettings state;
    state.mode = ConverterOperandMode;
    OperandText text;
    EXPECT_EQ(ConverterRun(state, d100, &text), ConverterAnswerDone) << "the lock is usable again";
}

}  // namespace
