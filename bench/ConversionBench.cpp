// The conversion benchmark: DeviceConvert, DeviceCheckConvert,
// DeviceAddressConvert, RadixConvert (and the area queries, once they answer)
// over the fixed mix, beside the floor and the peer, in one run; then the
// ratios that hold on a noisy machine, and a threads run on separate objects.
//
//   kocpu_bench [benchmark flags]          measure and print the ratios
//   kocpu_bench --count=PATH --rounds=N [--entry=I]
//                                          only run N rounds of one path over
//                                          the mix (or its entry I), for
//                                          instruction counting
//                                          (bench/instructions.sh)
//   kocpu_bench --list                     the designations of the mix
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchMix.h"
#include "FloorConvert.h"
#include "PeerConvert.h"

namespace {

// ---- The paths ----------------------------------------------------------------

uint32_t LibraryPath(const MixCall& call, DeviceConvertRequest* request) {
    // Gives DeviceConvert the ConvertPath signature so that it can be a template argument beside
    // FloorConvert and PeerConvert; of the call only the CPU is used, since the request already
    // points at the designation and count.
    return DeviceConvert(call.cpu, request);
}

// Where the paths write; one per thread.
struct Outputs {
    // Four bytes, as in ConvertOutcome: a conversion fills three, and AgreementCheck tests that
    // the fourth keeps its value.
    uint8_t address[4] = {};
    int32_t deviceType = 0;
    int32_t deviceNumber = 0;
};

// One pass of a DeviceConvert-shaped path over calls, as a host makes them.
template <ConvertPath Path>
void ConvertRun(const std::vector<MixCall>& calls, Outputs& out) {
    // Designation and count are copied afresh for each call because a path may write the count
    // back. "D100" with count 2000 fails and leaves 924; if that value stayed, the next pass would
    // convert 924 points with success and time different work.
    for (const MixCall& call : calls) {
        KoString designation = call.designation;
        int32_t count = call.count;
        DeviceConvertRequest request{&designation, out.address, &count, &out.deviceType,
                                     &out.deviceNumber};
        uint32_t result = Path(call, &request);
        // Keeps the result in use, so that the optimizer cannot drop the call being timed.
        benchmark::DoNotOptimize(result);
    }
}

// The host's own records for DeviceCheckConvert, reused call after call as a
// host reuses its tag records; the names they receive are released at the end.
struct CheckRecords {
    // Runs parallel to records: cpus[i] is the CPU that records[i] is converted on.
    std::vector<KoCommunicationCPU*> cpus;
    std::vector<DeviceDesignationRecord> records;
    explicit CheckRecords(const std::vector<MixCall>& calls) {
        for (const MixCall& call : calls) {
            cpus.push_back(call.cpu);
            // The designation is borrowed from the Mix, so the Mix must outlive these records; the
            // name starts as null and is filled in by DeviceCheckConvert.
            records.push_back({call.designation, call.count, 1, nullptr, 0, 0, 0});
        }
    }
    // The records own only the names they received. The designations are released by the Mix, so
    // releasing them here would release them twice.
    ~CheckRecords() {
        for (DeviceDesignationRecord& record : records) KoStringRelease(record.deviceName);
    }
    // Nothing is reset between passes: a second pass hands DeviceCheckConvert the records as the
    // first one left them, received names included.
    void Run() {
        for (size_t i = 0; i < records.size(); ++i) {
            uint32_t result = DeviceCheckConvert(cpus[i], &records[i]);
            benchmark::DoNotOptimize(result);
        }
    }
};

// Expects the Wren CPU, because the device codes in the address mix are those of Wren's table. The
// failing records run too, so the figure is an average over successes and errors.
void AddressRun(KoCommunicationCPU* cpu) {
    for (const AddressMixEntry& entry : AddressMixEntries()) {
        uint32_t value = 0;
        uint32_t result = DeviceAddressConvert(cpu, &entry.record, &value);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(value);
    }
}

// Text i belongs to entry i: Mix builds its radix texts from the same table in the same order, and
// the radix comes from the entry.
void RadixRun(const Mix& mix) {
    KoCommunicationCPU* cpu = mix.Cpu(MixWren);
    const auto entries = RadixMixEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        int32_t value = 0;
        uint32_t result = RadixConvert(cpu, mix.RadixTexts()[i], entries[i].radix, &value);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(value);
    }
}

// The area queries a host makes after its set-up, on every family of the mix.
constexpr int AreaQueriesPerObject = 8;
// Makes eight queries on each of the four CPUs, 32 calls a pass. AreaQueriesPerObject must change
// together with the list of queries here, or the time per call is divided by the wrong number.
void AreaRun(const Mix& mix) {
    for (int family = 0; family < MixFamilyCount; ++family) {
        KoCommunicationCPU* cpu = mix.Cpu(static_cast<MixFamily>(family));
        uint8_t address[4] = {};
        uint8_t flag = 0;
        benchmark::DoNotOptimize(MainProgramSizeGet(cpu));
        benchmark::DoNotOptimize(FileRSizeGet(cpu));
        benchmark::DoNotOptimize(CommentSizeGet(cpu));
        benchmark::DoNotOptimize(CasetSizeGet(cpu));
        benchmark::DoNotOptimize(ParameterAddressGet(cpu));
        benchmark::DoNotOptimize(CommentAddressGet(cpu));
        benchmark::DoNotOptimize(ParameterWorkAddressGet(cpu, address, &flag));
        benchmark::DoNotOptimize(MemoryCasetInfomation1AddressGet(cpu, address, &flag));
        // The last two queries deliver through the pointer, so the buffer itself has to count as
        // used as well as their return values.
        benchmark::DoNotOptimize(address);
    }
}

// The loop alone, with a call that does nothing but is made like the others
// (not inlined, not dropped): what every path's count includes besides its
// own work.
[[gnu::noinline]] uint32_t NothingPath(const MixCall&, DeviceConvertRequest* request) {
    // Marks the request as used, so that the loop still has to build it for each call as it does
    // for a real path.
    benchmark::DoNotOptimize(request);
    return 0;
}

// ---- What is real yet -------------------------------------------------------

bool AddressConvertReal() {
    // Probes with a plain D100 on a set-up CPU. Anything but ResultNotSupported counts as real,
    // even an error, so that a wrong answer is caught by AgreementCheck and not skipped.
    Mix mix;
    uint32_t value = 0;
    const DeviceAddressRecord d100{0xA8, 0, 100, 0, 0, 0};
    return DeviceAddressConvert(mix.Cpu(MixWren), &d100, &value) != ResultNotSupported;
}

// Two of the eight queries stand for the whole group; if either is unsupported, the group is left
// out of the run.
bool AreaQueriesReal() {
    Mix mix;
    return CasetSizeGet(mix.Cpu(MixWren)) != ResultNotSupported &&
           FileRSizeGet(mix.Cpu(MixWren)) != ResultNotSupported;
}

// ---- Start-up agreement -------------------------------------------------------

void Fail(const std::string& what) {
    // Does not return: abort ends the process, so callers carry on without a return of their own
    // and no figures are printed after a disagreement.
    std::fprintf(stderr, "kocpu_bench: %s\n", what.c_str());
    std::abort();
}

// Shows the address bytes in memory order, lowest first, with the host's own byte in parentheses.
// snprintf cuts the text at the buffer's size.
std::string OutcomeText(const ConvertOutcome& o) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "result %#x count %d type %#x number %d address %02x %02x %02x (%02x)", o.result,
                  o.count, static_cast<uint32_t>(o.deviceType), o.deviceNumber, o.address[0],
                  o.address[1], o.address[2], o.address[3]);
    return text;
}

// The three paths must give the host the same answers on every call of the
// mix, and DeviceConvert the answer the mix expects, or the ratios compare
// different work.
void AgreementCheck(bool addressReal) {
    // Works on a Mix of its own, so the CPUs and strings of the benchmarks are not touched by the
    // check.
    Mix mix;
    for (const MixCall& call : mix.Calls()) {
        const std::string where = std::string(MixFamilyNames[call.entry->family]) + " \"" +
                                  call.entry->text + "\" count " +
                                  std::to_string(call.entry->count) + ": ";
        // OutcomeGet starts each path from the same filler values and the entry's count. An output
        // that one path writes and another leaves alone therefore shows up as a difference, on
        // failing calls too.
        const ConvertOutcome library = OutcomeGet(LibraryPath, call);
        const ConvertOutcome floor = OutcomeGet(FloorConvert, call);
        const ConvertOutcome peer = OutcomeGet(PeerConvert, call);
        if (library.result != call.entry->result) {
            Fail(where + "DeviceConvert gave " + OutcomeText(library));
        }
        // 0xA5 is the filler OutcomeGet puts in all four address bytes; any other value here means
        // the conversion wrote past its three.
        if (library.address[3] != 0xA5) Fail(where + "the fourth address byte was written");
        // Compares the whole outcome, including the count written back: for "D100" with count 2000
        // both must leave 924, not merely return the same error.
        if (!(floor == library)) {
            Fail(where + "floor " + OutcomeText(floor) + " but DeviceConvert " +
                 OutcomeText(library));
        }
        if (!(peer == library)) {
            Fail(where + "peer " + OutcomeText(peer) + " but DeviceConvert " +
                 OutcomeText(library));
        }
        // A fresh record for each call, so nothing carries over from the call before; its name is
        // released at once because only the result, number and type are compared.
        DeviceDesignationRecord record{call.designation, call.count, 1, nullptr, 0, 0, 0};
        const uint32_t result = DeviceCheckConvert(call.cpu, &record);
        KoStringRelease(record.deviceName);
        // Number and type are compared only on success. After an error the library's outcome may
        // still hold OutcomeGet's filler, which this record never had.
        if (result != library.result ||
            (result == 0 && (record.deviceNumber != library.deviceNumber ||
                             record.deviceType != library.deviceType))) {
            Fail(where + "DeviceCheckConvert differs from DeviceConvert");
        }
    }
    if (addressReal) {
        for (const AddressMixEntry& entry : AddressMixEntries()) {
            // A start value that is none of the expected codes, so a call that reports success
            // without storing a code is caught.
            uint32_t value = 0xDEADBEEF;
            const uint32_t result = DeviceAddressConvert(mix.Cpu(MixWren), &entry.record, &value);
            if (result != entry.result || (result == 0 && value != entry.deviceCode)) {
                char text[120];
                std::snprintf(text, sizeof text, "DeviceAddressConvert %s gave %#x, code %#x",
                              entry.reason, result, value);
                Fail(text);
            }
        }
    }
    const auto radix = RadixMixEntries();
    for (size_t i = 0; i < radix.size(); ++i) {
        int32_t value = 0;
        // Only the result code is checked, not the converted value: "1F" must succeed, "G0" must
        // give a name error and "10Z" a number error.
        if (RadixConvert(mix.Cpu(MixWren), mix.RadixTexts()[i], radix[i].radix, &value) !=
            radix[i].result) {
            Fail(std::string("RadixConvert \"") + radix[i].text + "\"");
        }
    }
}

// ---- Benchmarks ---------------------------------------------------------------

void CallsCount(benchmark::State& state, size_t callsPerPass) {
    // Must be called after the timed loop, when iterations() holds the final number. The counter
    // divides calls by time and inverts that, giving seconds per call: 1000 passes of 22 calls in
    // 2.2 ms are 22000 calls, so 1e-7 s, or 100 ns each.
    const double calls = static_cast<double>(state.iterations() * callsPerPass);
    state.SetItemsProcessed(static_cast<int64_t>(calls));
    state.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The set-up stands before the state loop and is not timed. In a threads run the function is
// entered once per thread, so each thread has its own Mix and Outputs. The copied calls point into
// mix, which must live as long as they do.
template <ConvertPath Path>
void ConvertBench(benchmark::State& state, int group) {
    Mix mix;
    // A negative group takes the whole mix; otherwise the number is a MixFamily value.
    const std::vector<MixCall> calls =
        group < 0 ? mix.Calls() : mix.FamilyCalls(static_cast<MixFamily>(group));
    Outputs out;
    for (auto _ : state) ConvertRun<Path>(calls, out);
    CallsCount(state, calls.size());
}

void CheckBench(benchmark::State& state) {
    Mix mix;
    // Declared after mix and so destroyed before it, while the designations and CPUs it points to
    // still exist.
    CheckRecords records(mix.Calls());
    for (auto _ : state) records.Run();
    CallsCount(state, records.records.size());
}

// Also registered for the threads run, where the Mix made here gives each thread a Wren CPU of its
// own.
void AddressBench(benchmark::State& state) {
    Mix mix;
    for (auto _ : state) AddressRun(mix.Cpu(MixWren));
    CallsCount(state, AddressMixEntries().size());
}

void RadixBench(benchmark::State& state) {
    Mix mix;
    for (auto _ : state) RadixRun(mix);
    CallsCount(state, RadixMixEntries().size());
}

void AreaBench(benchmark::State& state) {
    Mix mix;
    for (auto _ : state) AreaRun(mix);
    // 8 queries on 4 CPUs: 32 calls for each pass of AreaRun.
    CallsCount(state, AreaQueriesPerObject * MixFamilyCount);
}

// Wall time is needed for the scaling: with more threads the CPU time grows along with the work.
// These settings also add "/real_time/threads:N" to the name, which SummaryPrint looks up letter
// for letter.
void ThreadsRegister(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Threads(1)
        ->Threads(2)
        ->Threads(4)
        ->Threads(8)
        ->UseRealTime();
}

// ---- Collecting the medians ------------------------------------------------------

// The console shows one line per benchmark, its median over the repetitions
// (or the one run when there are none); the medians are kept for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // The key is the run name without the "_median" ending, so that a median and a single run are
    // stored under the same name.
    std::map<std::string, double> nsPerCall;  // by benchmark name

    // Google Benchmark hands over single repetitions and aggregates alike. Single repetitions must
    // be dropped, or they would be stored under the key meant for the median.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            shown.push_back(run);
            auto counter = run.counters.find("per_call");
            // A run that ended in an error has no usable figure and gets no entry, so the summary
            // shows a dash for it.
            if (counter != run.counters.end() && !run.error_occurred) {
                // The counter is in seconds per call; the summary works in nanoseconds.
                nsPerCall[run.run_name.str()] = counter->second.value * 1e9;
            }
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
};

// Zero stands for a missing figure. Ratios built from it become zero, infinite or not a number,
// and FigurePrint turns each of these into a dash.
double Get(const std::map<std::string, double>& values, const std::string& name) {
    auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
}

// A figure, or a dash where its benchmark did not run (a filtered run).
void FigurePrint(double value, int precision, int width = 10) {
    // The first test is false for zero and for not-a-number, the second for infinity, so a
    // division by a missing figure needs no check of its own.
    if (value > 0 && value < 1e300) {
        std::printf("%*.*f", width, precision, value);
    } else {
        std::printf("%*s", width, "-");
    }
}

// Finds its figures by benchmark name alone. A name changed in main but not here does not fail;
// its column just turns into dashes.
void SummaryPrint(const std::map<std::string, double>& ns, bool addressReal, bool areasReal) {
    std::printf("\n== ns per call (median) ==\n%-22s", "path");
    const char* groups[] = {"Mix", "Wren", "Lark", "Plover", "Robin"};
    for (const char* group : groups) std::printf("%10s", group);
    std::printf("\n");
    for (const char* path : {"DeviceConvert", "Floor", "Peer"}) {
        std::printf("%-22s", path);
        for (const char* group : groups) {
            FigurePrint(Get(ns, std::string(path) + "/" + group), 1);
        }
        std::printf("\n");
    }
    // For calls measured over the whole mix only, so the one figure goes into the first column.
    auto single = [&](const char* label, const char* name) {
        std::printf("%-22s", label);
        FigurePrint(Get(ns, name), 1);
        std::printf("\n");
    };
    single("DeviceCheckConvert", "DeviceCheckConvert/Mix");
    if (addressReal) single("DeviceAddressConvert", "DeviceAddressConvert/Mix");
    single("RadixConvert", "RadixConvert/Mix");
    if (areasReal) single("AreaQueries", "AreaQueries/Mix");

    std::printf("\n== ratios ==\n%-22s", "");
    for (const char* group : groups) std::printf("%10s", group);
    std::printf("%10s\n", "target");
    const double deviceMix = Get(ns, "DeviceConvert/Mix");
    const double peerRatio = Get(ns, "Peer/Mix") / deviceMix;
    // Every family is held to its own floor: the worst ratio of the run decides.
    double worstRatio = 0;
    std::printf("%-22s", "DeviceConvert / floor");
    for (const char* group : groups) {
        const std::string g = std::string("/") + group;
        // Below 1 would mean faster than the floor; 120 ns against a floor of 100 ns gives 1.20,
        // inside the 1.3 allowed.
        const double ratio = Get(ns, "DeviceConvert" + g) / Get(ns, "Floor" + g);
        FigurePrint(ratio, 2);
        // A missing floor gives infinity and must not decide the verdict; not-a-number already
        // fails the first comparison. If no ratio is left, worstRatio stays 0 and the verdict is a
        // dash.
        if (ratio > worstRatio && ratio < 1e300) worstRatio = ratio;
    }
    auto verdict = [](double ratio, bool met) {
        return ratio > 0 ? (met ? "met" : "MISSED") : "-";
    };
    std::printf("%10s  %s\n", "<= 1.3", verdict(worstRatio, worstRatio <= 1.3));
    std::printf("%-22s", "peer / DeviceConvert");
    for (const char* group : groups) {
        const std::string g = std::string("/") + group;
        // The other way round from the floor ratio: here a larger number favours DeviceConvert. A
        // peer at 1500 ns against 100 ns gives 15.0.
        FigurePrint(Get(ns, "Peer" + g) / Get(ns, "DeviceConvert" + g), 1);
    }
    std::printf("%10s  %s\n", ">= 10", verdict(peerRatio, peerRatio >= 10));

    std::printf("\n== threads, separate objects (%u hardware threads): calls per us, scaling ==\n",
                std::thread::hardware_concurrency());
    std::printf("%-8s%16s%9s%10s%9s", "threads", "DeviceConvert", "scaling", "floor", "scaling");
    if (addressReal) std::printf("%22s%9s", "DeviceAddressConvert", "scaling");
    std::printf("\n");
    for (int threads : {1, 2, 4, 8}) {
        const std::string suffix = "/real_time/threads:" + std::to_string(threads);
        const std::string one = "/real_time/threads:1";
        auto rate = [&](const char* name, const std::string& s) {
            const double value = Get(ns, std::string(name) + s);
            // 1000 divided by nanoseconds per call is calls per microsecond: 50 ns gives 20. The
            // calls of all threads are counted together, so this is the rate of the whole run.
            return value > 0 ? 1000.0 / value : 0;
        };
        std::printf("%-8d", threads);
        for (const char* name :
             {"DeviceConvert/Threads", "Floor/Threads", "DeviceAddressConvert/Threads"}) {
            // The heading leaves out these two columns under the same condition; both must agree
            // or the table shifts.
            if (!addressReal && std::string_view(name).starts_with("DeviceAddress")) continue;
            // The widths 22, 10 and 16 repeat those of the heading above, and the 9 is the width
            // of its scaling columns.
            const int width = std::string_view(name).starts_with("DeviceAddress") ? 22
                              : std::string_view(name).starts_with("Floor")       ? 10
                                                                                  : 16;
            FigurePrint(rate(name, suffix), 1, width);
            // The gain over one thread: from 20 to 76 calls per microsecond at four threads is
            // 3.80, where 4.00 would be perfect.
            FigurePrint(rate(name, suffix) / rate(name, one), 2, 9);
        }
        std::printf("\n");
    }
}

// ---- Counting mode ---------------------------------------------------------------

int CountRun(const std::string& path, long rounds, long entry) {
    // Returns the process's exit code: 0 after a run, 2 for an unknown path, 3 for a path whose
    // calls answer ResultNotSupported.
    Mix mix;
    std::vector<MixCall> calls = mix.Calls();
    // Narrows the run to one call; at() throws if the index is past the mix. This has to come
    // before records is built, which copies from calls. The address, radix and area paths use
    // tables of their own and ignore the entry.
    if (entry >= 0) calls = {calls.at(static_cast<size_t>(entry))};
    Outputs out;
    CheckRecords records(calls);
    std::function<void()> pass;
    // Right for the paths that walk calls; the branches with their own tables replace it.
    size_t perRound = calls.size();
    if (path == "DeviceConvert") {
        pass = [&] { ConvertRun<LibraryPath>(calls, out); };
    } else if (path == "Floor") {
        pass = [&] { ConvertRun<FloorConvert>(calls, out); };
    } else if (path == "Peer") {
        pass = [&] { ConvertRun<PeerConvert>(calls, out); };
    } else if (path == "Loop") {
        // Counts the bare loop, so that its instructions can be subtracted from another path's.
        pass = [&] { ConvertRun<NothingPath>(calls, out); };
    } else if (path == "DeviceCheckConvert") {
        pass = [&] { records.Run(); };
    } else if (path == "DeviceAddressConvert") {
        if (!AddressConvertReal()) return 3;
        pass = [&] { AddressRun(mix.Cpu(MixWren)); };
        perRound = AddressMixEntries().size();
    } else if (path == "RadixConvert") {
        pass = [&] { RadixRun(mix); };
        perRound = RadixMixEntries().size();
    } else if (path == "AreaQueries") {
        if (!AreaQueriesReal()) return 3;
        pass = [&] { AreaRun(mix); };
        perRound = AreaQueriesPerObject * MixFamilyCount;
    } else {
        std::fprintf(stderr, "kocpu_bench: no path %s\n", path.c_str());
        return 2;
    }
    // One pass first, so that first-use work (lazy binding, the peer's
    // compiled expressions) falls into both counts alike.
    pass();
    // With the pass above, N rounds make N + 1 passes. The difference between two runs leaves only
    // the rounds: 10 and 110 rounds of the full mix differ by 100 passes of 22 calls, so by 2200
    // calls.
    for (long round = 0; round < rounds; ++round) pass();
    std::printf("calls_per_round=%zu\n", perRound);
    return 0;
}

// Matches by prefix, so "--benchmark_repetitions" also finds "--benchmark_repetitions=3". The
// search starts at 1 to pass over the program's name.
bool FlagGiven(int argc, char** argv, std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(name)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Both probes come first because the agreement check, the registration and the summary all
    // depend on what they find.
    const bool addressReal = AddressConvertReal();
    const bool areasReal = AreaQueriesReal();
    // Runs ahead of each mode, listing and counting included, so a disagreement ends the program
    // before it prints anything.
    AgreementCheck(addressReal);

    if (FlagGiven(argc, argv, "--list")) {
        const auto entries = MixEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            // The number printed first is the one --entry takes: Mix makes its calls in the order
            // of this table. A count of -1 means the entry has none.
            std::printf("%zu %s %s %d\n", i, MixFamilyNames[entries[i].family], entries[i].text,
                        entries[i].count);
        }
        return 0;
    }
    if (FlagGiven(argc, argv, "--count=")) {
        std::string path;
        // Without --rounds only the warm-up pass runs, and without --entry the whole mix is used.
        long rounds = 0;
        long entry = -1;
        for (int i = 1; i < argc; ++i) {
            std::string_view arg = argv[i];
            if (arg.starts_with("--count=")) path = arg.substr(8);
            // 9 is the length of "--rounds=". atol gives 0 for text that is no number, and a
            // repeated flag takes its last value.
            if (arg.starts_with("--rounds=")) rounds = std::atol(argv[i] + 9);
            if (arg.starts_with("--entry=")) entry = std::atol(argv[i] + 8);
        }
        return CountRun(path, rounds, entry);
    }

    std::printf(
        "mix: %zu designations, %zu device address records, %zu radix texts; "
        "DeviceAddressConvert %s, area queries %s\n",
        MixEntries().size(), AddressMixEntries().size(), RadixMixEntries().size(),
        addressReal ? "measured" : "not built yet (skipped)",
        areasReal ? "measured" : "not built yet (skipped)");

    const char* groups[] = {"Mix", "Wren", "Lark", "Plover", "Robin"};
    // Starts at -1 for the whole mix, so the name index is one ahead of the group: -1 is "Mix" and
    // 0 is "Wren". The names must stay in the order of MixFamily.
    for (int group = -1; group < MixFamilyCount; ++group) {
        const std::string g = std::string("/") + groups[group + 1];
        benchmark::RegisterBenchmark(("DeviceConvert" + g).c_str(), ConvertBench<LibraryPath>,
                                     group);
        benchmark::RegisterBenchmark(("Floor" + g).c_str(), ConvertBench<FloorConvert>, group);
        benchmark::RegisterBenchmark(("Peer" + g).c_str(), ConvertBench<PeerConvert>, group);
    }
    benchmark::RegisterBenchmark("DeviceCheckConvert/Mix", CheckBench);
    if (addressReal) benchmark::RegisterBenchmark("DeviceAddressConvert/Mix", AddressBench);
    benchmark::RegisterBenchmark("RadixConvert/Mix", RadixBench);
    if (areasReal) benchmark::RegisterBenchmark("AreaQueries/Mix", AreaBench);
    // A lambda without captures, because ThreadsRegister takes a plain function pointer and
    // ConvertBench needs its group, here the whole mix.
    ThreadsRegister("DeviceConvert/Threads",
                    [](benchmark::State& state) { ConvertBench<LibraryPath>(state, -1); });
    // The floor shares nothing either: its scaling is what the machine gives.
    ThreadsRegister("Floor/Threads",
                    [](benchmark::State& state) { ConvertBench<FloorConvert>(state, -1); });
    if (addressReal) ThreadsRegister("DeviceAddressConvert/Threads", AddressBench);

    // Ratios come from one run: repetitions interleaved at random, medians.
    std::vector<char*> arguments(argv, argv + argc);
    // The argument list keeps pointers into these three strings, so they must live until
    // Initialize has read them. Each is only a default and is left out when the command line sets
    // that flag.
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string minTime = "--benchmark_min_time=0.2";
    if (!FlagGiven(argc, argv, "--benchmark_repetitions")) arguments.push_back(repetitions.data());
    if (!FlagGiven(argc, argv, "--benchmark_enable_random_interleaving")) {
        arguments.push_back(interleaving.data());
    }
    if (!FlagGiven(argc, argv, "--benchmark_min_time")) arguments.push_back(minTime.data());
    int count = static_cast<int>(arguments.size());
    // Initialize removes the flags it knows and lowers count; what remains is reported as
    // unrecognized and ends the run with 1.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SummaryPrint(reporter.nsPerCall, addressReal, areasReal);
    return 0;
}
