// Queries on one CPU object from several threads at once, which the interface
// allows while no setter runs: every thread must get the answers one thread
// gets alone. Built under ThreadSanitizer too, where a query that writes the
// object it reads shows as a race even when the answers happen to agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "designation/DesignationFixture.h"

namespace {

// Records of every form the formatter knows: plain devices, the sub-kind
// letters of timers and counters, a digit count, a prefix, a long number and
// one that renders nowhere.
const DeviceAddressRecord AddressRecords[] = {
    {0xA8, 0, 100, 0, 0, 0},        // D100
    {0xA8, 0, 100, 0, 0x4001, 0},   // D100Z1
    {0x9C, 0, 0xA0, 0, 0, 0},       // X0A0
    {0xC0, 0, 5, 0, 0, 0},          // T5, looked up as TC5
    {0xC4, 0, 5, 0, 0, 0},          // C5, looked up as CS5
    {0x90, 0, 0, 0, 0x2300, 0},     // K4M0
    {0xB4, 0xF9, 0x100, 2, 0, 0},   // J2\W100
    {0x90, 0xB0, 0x86A0, 1, 0, 0},  // ZR100000
    {0xA8, 0, 100, 0, 0x8001, 0},   // the second index kind renders nowhere
};

// Accepted and refused designations of every family's shapes.
const char* const Designations[] = {
    "D100", "X1F",  "M9000", "SD9000", "K4M0", "D100.F", "ER1\\R100", "R0",  "W100",
    "TN5",  "d100", "D1024", "QQ5.G",  "W1F",  "X40",    "EM0\\EM1",  "ED5", "",
};

// Byte addresses that hold points on some family, and one that holds none.
const uint32_t LookupAddresses[] = {0x0088C8, 0x008006, 0x004000, 0x006002,
                                    0x000100, 0x020000, 0xFFFFFF};

// Everything a host reads back from the five queries, compared whole.
struct Answers {
    std::vector<uint32_t> results;   // every result code in call order
    std::vector<int64_t> values;     // every number the queries wrote
    std::vector<std::string> texts;  // every text they handed out
    bool operator==(const Answers&) const = default;
};

std::string TextTake(KoString text) {
    std::string taken = text != nullptr ? KoStringTextGet(text) : "(null)";
    KoStringRelease(text);
    return taken;
}

Answers AnswersGet(KoCommunicationCPU* cpu) {
    Answers answers;
    for (const DeviceAddressRecord& record : AddressRecords) {
        uint32_t value = 0xDEADBEEF;
        answers.results.push_back(DeviceAddressConvert(cpu, &record, &value));
        answers.values.push_back(value);
        KoString text = nullptr;
        answers.results.push_back(DeviceAddressTextGet(cpu, &record, &text));
        answers.texts.push_back(TextTake(text));
    }
    for (const char* designation : Designations) {
        const ConvertOutcome convert = HostDeviceConvert(cpu, designation, 8);
        answers.results.push_back(convert.result);
        answers.values.insert(answers.values.end(), {convert.count, convert.deviceType,
                                                     convert.deviceNumber, convert.Address()});

        StringPtr text = StringMake(designation);
        const DeviceDesignationRecord record{text.get(), 8, 1, nullptr, 0, 0, 0};
        DeviceDesignationDiagnosis diagnosis{};
        answers.results.push_back(DeviceDesignationDiagnose(cpu, &record, &diagnosis));
        answers.results.insert(answers.results.end(), {diagnosis.result, diagnosis.reason});
        answers.values.insert(answers.values.end(), {diagnosis.position, diagnosis.length});
        answers.texts.push_back(TextTake(diagnosis.message));
        answers.texts.push_back(TextTake(diagnosis.suggestion));
    }
    for (uint32_t address : LookupAddresses) {
        DeviceLocation locations[8] = {};
        int32_t found = -1;
        answers.results.push_back(DeviceLocationGet(cpu, address, locations, 8, &found));
        answers.values.push_back(found);
        for (int32_t i = 0; i < found && i < 8; ++i) {
            answers.texts.emplace_back(locations[i].designation);
            answers.values.insert(answers.values.end(),
                                  {locations[i].deviceNumber, locations[i].pointCount,
                                   locations[i].byteOffset, locations[i].unit, locations[i].radix});
        }
    }
    return answers;
}

// Point counts, Plover's ranges and two blocks present, so that the queries
// take their accepting paths as well as their refusing ones.
CpuPtr SharedCpuMake(Family family) {
    CpuPtr cpu = PointsCpuMake(family);
    SystemDataSet(cpu.get(), PloverSystemData().data());
    BlockMapRecord blocks;
    BlockPresentSet(blocks, 0);
    BlockPresentSet(blocks, 1);
    ExtendFileRSet(cpu.get(), blocks.data());
    return cpu;
}

TEST(SharedObjectConcurrency, ThreadsQueryingOneObjectGetTheSingleThreadedAnswers) {
    constexpr int ThreadCount = 4;
    constexpr int Rounds = 25;
    for (Family family : Families) {
        SCOPED_TRACE(FamilyNames[family]);
        CpuPtr cpu = SharedCpuMake(family);
        const Answers alone = AnswersGet(cpu.get());
        // The fixture must reach both kinds of answer, or agreement shows little.
        ASSERT_NE(std::count(alone.results.begin(), alone.results.end(), 0u), 0);
        ASSERT_NE(std::count(alone.results.begin(), alone.results.end(), 0u),
                  static_cast<std::ptrdiff_t>(alone.results.size()));

        std::atomic<int> ready{0};
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < ThreadCount; ++t) {
            threads.emplace_back([&] {
                // Start together when they can, and anyway after a bound, so
                // that a fault fails the test rather than hangs it.
                ready.fetch_add(1);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (ready.load() < ThreadCount && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::yield();
                }
                for (int round = 0; round < Rounds; ++round) {
                    if (!(AnswersGet(cpu.get()) == alone)) mismatches.fetch_add(1);
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(mismatches.load(), 0);
    }
}

}  // namespace
