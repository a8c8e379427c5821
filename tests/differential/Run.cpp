// The calls of a case and their comparison. Each step makes its arguments
// once, then runs the same call on both sides: every output the call may
// write starts out filled with a pattern, so a byte written past what the
// other side writes shows, and every output is compared whole.
#include "Run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "Generate.h"
#include "Outcome.h"

namespace differential {

namespace {

// The fill byte for outputs before a call. Pattern32 is the same byte four times, so an int32_t or
// uint32_t set by initializer looks exactly like one filled by memset, and untouched bytes read
// alike in every recorded field.
constexpr uint8_t Pattern = 0xA5;
constexpr uint32_t Pattern32 = 0xA5A5A5A5;

// An output with patterned bytes right behind it, so that a write past its
// end shows in the comparison.
template <typename T>
struct Guarded {
    // The value has to come first: guard has an alignment of one, so it starts at offset
    // sizeof(T), directly where a write past the end of the value would land.
    T value;
    uint8_t guard[16];
    explicit Guarded(const T& initial) : value(initial) {
        std::memset(guard, Pattern, sizeof guard);
    }
    // Both sides start with the same guard, so these sixteen bytes compare equal unless one copy
    // wrote behind the value and the other did not, or wrote something else there.
    void Record(Outcome& out) const { out.Bytes("bytes behind", guard, sizeof guard); }
};

struct Side {
    // One of the two copies together with the object it made. Strings and objects from this api go
    // back to this same api, as each copy has its own tables and locks.
    const Api* api = nullptr;
    // Made by CaseCalls through the family's factory and deleted by it at the end of the case. It
    // stays null when the factory is unavailable or gives nothing, and then the rest of the case
    // is skipped.
    KoCommunicationCPU* cpu = nullptr;
    Outcome out;     // must be equal
    Outcome soft;    // a diagnosis's reason and span: may differ
    Outcome follow;  // a diagnosis's message: may differ where the reason or span does
    // These point at counts reached through this side's object, so they may be read only while cpu
    // exists. CaseCalls therefore runs LivePointsCheck before DeleteCPU.
    std::vector<const uint16_t*> livePoints;  // from the last DeviceNameGet
};

// The state of one case, shared by its steps. A step draws from rng and fills args before it
// enters Compare; a draw inside the compared call would give the two sides different arguments.
struct Case {
    const Options& options;
    uint64_t index;
    Rng rng;
    // Follows the fresh values that SetterStepRun stores, so later designations are drawn for the
    // current settings, and a report describes the set-up at the moment of the difference rather
    // than at the start of the case.
    Setup setup;
    Side sides[2];
    Tally& tally;
    Reports& reports;
    bool changesTables;  // the case may call CardInformationAddressChange
    Outcome args;
    // Filled from the base side alone, so that DeviceLocationRun later hands both sides the same
    // address even if their conversions disagreed.
    std::vector<uint32_t> addresses;       // byte addresses the base side converted to
    std::vector<uint32_t> blockAddresses;  // block start addresses the base side gave
};

std::string LinesJoin(const Outcome& outcome) {
    std::string text;
    for (const std::string& line : outcome.Lines()) {
        text += "    ";
        // Fields are cut at 600 characters for the report only; the comparison has already been
        // made on the full bytes.
        text += line.size() > 600 ? line.substr(0, 600) + "..." : line;
        text += '\n';
    }
    return text;
}

// Appends one readable report to the text of its kind: index 0 for differences, 1 for the allowed
// diagnosis ones. Once options.examples have been shown for a kind, further ones are dropped here,
// while the counters, raised by Compare before this call, go on counting.
void Report(Case& c, ExportId id, const char* kind, int shownIndex) {
    if (c.reports.shown[shownIndex] >= c.options.examples) return;
    ++c.reports.shown[shownIndex];
    std::string& e = c.reports.text[shownIndex];
    e += kind;
    e += ": ";
    e += ExportNameGet(id);
    e += " (case " + std::to_string(c.index) + " of seed " + std::to_string(c.options.seed) + ")\n";
    e += "  set-up: " + SetupDescribe(c.setup) + "\n";
    e += "  arguments:\n" + LinesJoin(c.args);
    // both sides' fields, those that differ marked, with the first byte
    // that differs in a long field
    std::vector<std::string> lines[2];
    // The three outcomes are joined in one fixed order, because the lines of the two sides are
    // then matched purely by position.
    for (int i = 0; i < 2; ++i) {
        for (const Outcome* outcome : {&c.sides[i].out, &c.sides[i].soft, &c.sides[i].follow}) {
            for (std::string& line : outcome->Lines()) lines[i].push_back(std::move(line));
        }
    }
    const char* names[2] = {"  base:\n", "  work:\n"};
    for (int i = 0; i < 2; ++i) {
        e += names[i];
        for (size_t k = 0; k < lines[i].size(); ++k) {
            const std::string& line = lines[i][k];
            // A side that recorded fewer fields has no partner for the last lines of the other.
            // With three lines on base and two on work, the third base line gets a null partner
            // and is marked as different.
            const std::string* other = k < lines[1 - i].size() ? &lines[1 - i][k] : nullptr;
            const bool differs = other == nullptr || *other != line;
            e += differs ? "  * " : "    ";
            if (differs && other != nullptr && line.size() > 200) {
                // a long byte field: the stretch around the first difference
                size_t at = 0;
                while (at < line.size() && at < other->size() && line[at] == (*other)[at]) ++at;
                // The arithmetic takes two characters per byte after the equals sign. For a line
                // starting "buffer=", value is 7; a first difference at character 107 is byte 50,
                // so the excerpt starts at byte 34, which is character 75, and runs for 160
                // characters or 80 bytes. When the difference lies within the label, both byte
                // positions are 0.
                const size_t value = line.find('=') + 1;
                const size_t byte = at > value ? (at - value) / 2 : 0;
                const size_t fromByte = byte > 16 ? byte - 16 : 0;
                e += line.substr(0, value);
                e += "[bytes from " + std::to_string(fromByte) + "] ";
                // The start cannot pass the end of the line: fromByte is at most byte, so value +
                // 2 * fromByte is at most the position of the first difference, or just value when
                // that position lies in the label.
                e += line.substr(value + 2 * fromByte, 160);
                e += " (first difference at byte " + std::to_string(byte) + ")";
            } else {
                e += line.size() > 600 ? line.substr(0, 600) + "..." : line;
            }
            e += '\n';
        }
    }
    e += ReportEnd;
}

// Counts calls a step makes of exports beside the one it compares, made
// alike on both sides and seen through the answers of that one.
void CallsAdd(Case& c, ExportId id, uint64_t count) {
    // One count stands for the pair of calls, one on each side, just as Compare counts. The family
    // is that of the case, even when the call was made on an object of another family. These calls
    // do not enter the accepted count.
    c.tally.calls[id] += count;
    c.tally.familyCalls[c.setup.family][id] += count;
}

// Runs call on both sides and compares what it recorded; counted says whether
// the call is a call of the export (a re-read of earlier outputs is not).
template <typename Call>
void Compare(Case& c, ExportId id, Call&& call, bool counted = true) {
    // An export that is not available may have a null pointer, so the call must not be reached. By
    // now the step has already drawn its arguments, so a skipped step uses up the same random
    // numbers as one that runs.
    if (!c.options.available[id]) return;
    for (uint32_t side = 0; side < 2; ++side) {
        Side& s = c.sides[side];
        // Written before the call, so that if the call ends the process, the progress record still
        // names the case, the export and the side that were running. Helper calls inside the same
        // step are put down to this export as well.
        if (c.options.progress != nullptr) {
            c.options.progress->caseIndex = c.index;
            c.options.progress->exportId = id;
            c.options.progress->side = side;
        }
        // Emptied before each call, so nothing from the last step is compared again. A step that
        // records nothing in soft and follow leaves them empty on both sides, which counts as
        // equal.
        s.out.Clear();
        s.soft.Clear();
        s.follow.Clear();
        // The base side finishes completely before the working side starts. The step may write to
        // its own side's outcomes and, on the base side, to the shared address lists and tallies.
        call(s);
    }
    if (c.options.trace) {
        std::string line = ExportNameGet(id);
        // The trace shows the arguments and then only the base side's answers, each field cut at
        // 120 characters. A difference is visible in the reports, not here.
        for (const Outcome* outcome : {&c.args, &c.sides[0].out, &c.sides[0].soft}) {
            line += outcome == &c.args ? " |" : " ->";
            for (const std::string& field : outcome->Lines()) line += " " + field.substr(0, 120);
        }
        std::printf("%s\n", line.c_str());
    }
    if (counted) {
        ++c.tally.calls[id];
        ++c.tally.familyCalls[c.setup.family][id];
        // A call counts as accepted when the first field the base side recorded is the value 0.
        // The fallback 1 keeps out steps that record nothing, such as the setters, and those that
        // start with a text; a step starting with "made" or "created" equal to 1 is kept out as
        // well.
        if (c.sides[0].out.FirstValue(1) == 0) ++c.tally.accepted[id];
    }
    const Side& a = c.sides[0];
    const Side& b = c.sides[1];
    // The message is judged only when reason and span agree. Same reason and span with another
    // message is a real difference; another reason with another message is one diagnosis
    // difference. For the steps that leave soft empty, this is true and out alone decides.
    const bool softEqual = a.soft == b.soft;
    if (!(a.out == b.out) || (softEqual && !(a.follow == b.follow))) {
        ++c.tally.differences[id];
        Report(c, id, "DIFFERENCE", 0);
    } else if (!softEqual) {
        // Under strictDiagnosis a differing reason or span is counted against the export like any
        // other difference. Otherwise it goes to a counter of its own and to the second report
        // text.
        if (c.options.strictDiagnosis) {
            ++c.tally.differences[id];
            Report(c, id, "DIFFERENCE (diagnosis reason or span)", 0);
        } else {
            ++c.tally.diagnosisDifferences;
            Report(c, id, "diagnosis reason or span (allowed)", 1);
        }
    }
}

// A string a side owns, made from text or null.
KoString StringMake(const Api& api, const std::string* text) {
    // Made by the side's own copy, so the caller must release it through the same api. A null text
    // gives a null string without calling the library.
    return text == nullptr ? nullptr : api.KoStringCreate(text->c_str());
}

// How an in-out string field ended: kept as it was, null, or a new text.
void StringFieldRecord(Outcome& out, const char* label, const Api& api, KoString before,
                       KoString after) {
    // The pointers themselves differ from side to side, so only what became of them is recorded.
    // This test comes first: a field that was null before and is still null is recorded as
    // untouched, not as null.
    if (after == before) {
        out.Value(label, 0xCAFE);  // untouched
    } else if (after == nullptr) {
        out.Null(label);
    } else {
        out.Text(label, api.KoStringTextGet(after), api.KoStringLengthGet(after));
    }
}

// A designation and its KoString on each side; null text for the null string.
struct Designation {
    std::string text;
    bool null = false;
    // The pointer leads into this object, so the Designation has to outlive the Compare call that
    // uses it; the steps keep it as a local for that reason.
    const std::string* Text() const { return null ? nullptr : &text; }
};

// Adds the designation to the arguments already there, so the step must clear args beforehand.
// About one in a hundred is the null string, and no text is drawn for it.
Designation DesignationPick(Case& c) {
    Designation d;
    d.null = c.rng.OneIn(100);
    if (!d.null) d.text = DesignationMake(c.rng, c.setup);
    if (d.null) {
        c.args.Null("designation");
    } else {
        c.args.Text("designation", d.text.data(), d.text.size());
    }
    return d;
}

// ---- Setters ------------------------------------------------------------------

template <size_t N>
std::vector<uint8_t> Exact(const std::array<uint8_t, N>& record) {
    // An allocation of exactly N bytes, so a read past the record leaves the block instead of
    // quietly reaching the next field of the set-up. Each side gets its own, so a write into the
    // record changes neither the set-up nor what the other side is given.
    return std::vector<uint8_t>(record.begin(), record.end());
}

using SetterStep = void (*)(Case&, bool fresh);
// Each setter stores its setting from the set-up; fresh first draws a new value.
#define KOCPU_SETTER_U32(name, field, pick)                                     \
    +[](Case& c, bool fresh) {                                                  \
        if (fresh) c.setup.field = pick;                                        \
        const uint32_t value = c.setup.field;                                   \
        c.args.Clear();                                                         \
        c.args.Value("value", value);                                           \
        Compare(c, Export_##name, [&](Side& s) { s.api->name(s.cpu, value); }); \
    }
// The unary plus turns the lambda, which captures nothing, into the plain function pointer that
// SetterStep needs. A setter records no answer, so its own comparison finds two empty outcomes; a
// wrongly stored setting shows in the queries that follow.
#define KOCPU_SETTER_RECORD(name, field, fill)                              \
    +[](Case& c, bool fresh) {                                              \
        if (fresh) fill(c.rng, c.setup.field);                              \
        c.args.Clear();                                                     \
        c.args.Bytes("record", c.setup.field.data(), c.setup.field.size()); \
        Compare(c, Export_##name, [&](Side& s) {                            \
            std::vector<uint8_t> record = Exact(c.setup.field);             \
            s.api->name(s.cpu, record.data());                              \
        });                                                                 \
    }

// In the host's set-up order; Plover's own record after system data 1.
const SetterStep Setters[] = {
    KOCPU_SETTER_U32(CpuCodeSet, cpuCode, CpuCodePick(c.rng)),
    KOCPU_SETTER_U32(NestcpuCodeSet, nestcpuCode, CpuCodePick(c.rng)),
    KOCPU_SETTER_U32(RomRamOperationSet, romRamSelector, SelectorPick(c.rng)),
    KOCPU_SETTER_U32(E2RomRamOperationSet, e2RomRamSwitch, SelectorPick(c.rng)),
    KOCPU_SETTER_RECORD(SystemData2Set, systemData2, SystemData2Fill),
    KOCPU_SETTER_U32(CasetTypeSet, casetType, CasetTypePick(c.rng)),
    KOCPU_SETTER_U32(CasetProtectSet, casetProtect, ProtectBitsPick(c.rng)),
    KOCPU_SETTER_U32(KiteCasetProtectSet, kiteCasetProtect, ProtectBitsPick(c.rng)),
    KOCPU_SETTER_U32(FileRSegmentSet, fileRSegment, c.rng.U32()),
    KOCPU_SETTER_RECORD(ParameterWorkSet, parameter, ParameterFill),
    KOCPU_SETTER_U32(StatusLatchSizeSet, statusLatchFlags, c.rng.Below(4)),
    KOCPU_SETTER_RECORD(SystemData1Set, systemData1, SystemData1Fill),
    KOCPU_SETTER_RECORD(SystemDataSet, ploverSystemData, PloverSystemDataFill),
    KOCPU_SETTER_RECORD(SystemData3Set, systemData3, SystemData3Fill),
    KOCPU_SETTER_RECORD(SystemData6Set, systemData6, SystemData6Fill),
    KOCPU_SETTER_RECORD(ExtendFileRSet, blockMap, BlockMapFill),
    KOCPU_SETTER_U32(ExtendCasetSizeSet, extendCasetSize, c.rng.U32()),
};
#undef KOCPU_SETTER_U32
#undef KOCPU_SETTER_RECORD

// Plover reads system data 1 as its own record: after system data 1 its
// ranges come from the Plover bytes only if SystemDataSet follows.
void SetupStore(Case& c) {
    // Stores the drawn set-up in one of three ways: order 1 shuffles the setters, order 2 leaves
    // some out, and any other value runs them as listed. The shuffle matters because some setters
    // overlap, so the last one to run decides.
    const size_t count = std::size(Setters);
    size_t order[std::size(Setters)];
    for (size_t i = 0; i < count; ++i) order[i] = i;
    if (c.setup.order == 1) {
        // Goes from the end and swaps each place with one at or before it, so each setter still
        // runs exactly once. With the seventeen setters listed, i starts at 16 and Below(17) may
        // pick 16 itself, which leaves that entry in place.
        for (size_t i = count - 1; i > 0; --i) std::swap(order[i], order[c.rng.Below(i + 1)]);
    }
    for (size_t i = 0; i < count; ++i) {
        // A setting left out stays at the object's default, although c.setup still holds the value
        // drawn for it. No random number is drawn here for the other orders.
        if (c.setup.order == 2 && c.rng.OneIn(4)) continue;
        Setters[order[i]](c, false);
    }
}

// The true makes the setter draw a new value and keep it in c.setup. Since this runs in the middle
// of the mix, the queries after it show whether both sides follow a change made late.
void SetterStepRun(Case& c) { Setters[c.rng.Below(std::size(Setters))](c, true); }

// ---- Exports that take only numbers --------------------------------------------

uint32_t NumberArgumentPick(Rng& rng) {
    // Half of the draws are values at the edges of 8, 31 and 32 bits, the other half any 32-bit
    // number. The argument is recorded before it is converted to the parameter's type, where a
    // narrower type would keep only the low bits.
    constexpr uint32_t Values[] = {0, 1, 2, 0xFF, 0x100, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    return rng.OneIn(2) ? rng.Pick(Values) : rng.U32();
}

// Left without a body on purpose of matching: only the specialization below can be used, so an
// export that is not noexcept or does not take the object as its first parameter fails to compile
// instead of being called wrongly.
template <typename Function>
struct Invoker;
template <typename R, typename... A>
struct Invoker<R (*)(KoCommunicationCPU*, A...) noexcept> {
    template <auto Member, size_t... I>
    static void Run(Case& c, ExportId id, std::index_sequence<I...>) {
        std::array<uint32_t, sizeof...(A)> values{};
        c.args.Clear();
        // Drawn once, outside the compared call, so both sides get the same numbers. The parameter
        // types and the indexes are expanded together below, so an arity that does not match the
        // export's signature does not compile.
        for (uint32_t& value : values) {
            value = NumberArgumentPick(c.rng);
            c.args.Value("argument", value);
        }
        Compare(c, id, [&](Side& s) {
            if constexpr (std::is_void_v<R>) {
                (s.api->*Member)(s.cpu, static_cast<A>(values[I])...);
                // An export without a result still records a field, which shows that the call came
                // back. The value is 1 because 0 in the first field would count it as accepted.
                s.out.Value("returned", 1);
            } else {
                s.out.Value("result", (s.api->*Member)(s.cpu, static_cast<A>(values[I])...));
            }
        });
    }
};
template <auto Member>
void Plain(Case& c, ExportId id) {
    using Function = std::remove_cvref_t<decltype(std::declval<Api>().*Member)>;
    // The member type is stripped of its reference before it is matched, as Invoker is written for
    // the bare function pointer. The empty index sequence fits only exports that take nothing but
    // the object.
    Invoker<Function>::template Run<Member>(c, id, std::make_index_sequence<0>{});
}
template <auto Member, size_t Arity>
void Numbers(Case& c, ExportId id) {
    using Function = std::remove_cvref_t<decltype(std::declval<Api>().*Member)>;
    Invoker<Function>::template Run<Member>(c, id, std::make_index_sequence<Arity>{});
}

using Step = void (*)(Case&);
// Both macros build the member pointer and the count index from the same name, so a step cannot
// call one export and be counted as another.
#define KOCPU_PLAIN(name) +[](Case& c) { Plain<&Api::name>(c, Export_##name); }
#define KOCPU_NUMBERS(name, arity) +[](Case& c) { Numbers<&Api::name, arity>(c, Export_##name); }

// The queries that read the settings and return one value.
const Step ValueSteps[] = {
    KOCPU_PLAIN(NestcpuCodeGet),
    KOCPU_PLAIN(CasetTypeGet),
    KOCPU_PLAIN(RomRamOperationGet),
    KOCPU_PLAIN(MainProgramSizeGet),
    KOCPU_PLAIN(Sub1ProgramSizeGet),
    KOCPU_PLAIN(Sub2ProgramSizeGet),
    KOCPU_PLAIN(Sub3ProgramSizeGet),
    KOCPU_PLAIN(MainMiconSizeGet),
    KOCPU_PLAIN(Sub1MiconSizeGet),
    KOCPU_PLAIN(CommentSizeGet),
    KOCPU_PLAIN(ExtendCommentSizeGet),
    KOCPU_PLAIN(FileRSizeGet),
    KOCPU_PLAIN(CasetSizeGet),
    KOCPU_PLAIN(SamplingTraceSizeGet),
    KOCPU_PLAIN(StatusLatchDataSizeGet),
    KOCPU_PLAIN(StatusLatchFileRSizeGet),
    KOCPU_PLAIN(SedgeParameterSizeGet),
    KOCPU_PLAIN(ParameterAddressGet),
    KOCPU_PLAIN(MainProgramAddressGet),
    KOCPU_PLAIN(Sub1ProgramAddressGet),
    KOCPU_PLAIN(CommentAddressGet),
    KOCPU_PLAIN(ExtendCommentAddressGet),
    KOCPU_PLAIN(SamplingTraceAddressGet),
    KOCPU_PLAIN(StatusLatchDataAddressGet),
    KOCPU_PLAIN(StatusLatchFileRAddressGet),
    KOCPU_PLAIN(MoniterWorkAddressGet),
    KOCPU_PLAIN(CpuTypeAddressGet),
};

// The operations no family provides: numbers in, a result or nothing out.
const Step UnsupportedSteps[] = {
    KOCPU_NUMBERS(RequestManagePointGet, 1),    KOCPU_NUMBERS(RequestManagePointGet1, 2),
    KOCPU_NUMBERS(RequestManagePointGet2, 3),   KOCPU_NUMBERS(RequestCodeGet, 3),
    KOCPU_NUMBERS(OtherPatyConfirmationGet, 1), KOCPU_NUMBERS(SystemData1AddressGet, 1),
    KOCPU_NUMBERS(MiconProgramAddressGet, 2),   KOCPU_NUMBERS(DeviceSequenceConvert, 6),
    KOCPU_NUMBERS(DeviceSequenceConvertEX, 6),  KOCPU_NUMBERS(DeviceTypeCheck, 2),
    KOCPU_NUMBERS(DeviceCheckTableMake, 3),     KOCPU_NUMBERS(DeviceCheckTableMake2, 2),
    KOCPU_PLAIN(DevicePointTableSizeGet),       KOCPU_NUMBERS(DevicePointTableAddressGet, 1),
    KOCPU_NUMBERS(DevicePointTableGet, 1),      KOCPU_NUMBERS(WorkDeviceTableMake, 2),
    KOCPU_NUMBERS(WorkDeviceTableRead, 3),      KOCPU_NUMBERS(WorkDeviceConvert, 4),
    KOCPU_NUMBERS(WorkDeviceTopNumber, 1),      KOCPU_NUMBERS(DeviceSizeCheckConvert, 2),
    KOCPU_NUMBERS(UnitTypeNameGet, 1),          KOCPU_NUMBERS(PeculiarCodeGet, 1),
    KOCPU_NUMBERS(CpuBufferSizeGet, 1),         KOCPU_NUMBERS(CountValueGet, 1),
    KOCPU_NUMBERS(DeviceRangeTableGet, 2),      KOCPU_NUMBERS(DeviceNumberSet, 1),
    KOCPU_NUMBERS(DeviceConvertEX, 1),          KOCPU_NUMBERS(DeviceCheckConvertEX, 1),
};
#undef KOCPU_PLAIN
#undef KOCPU_NUMBERS

// ---- Addresses through outputs -----------------------------------------------

template <typename Address, typename Flag>
struct OutputQuery {
    ExportId id;
    // A pointer to a member of Api that is itself a function pointer. One table therefore serves
    // both sides: s.api->*query picks the function of whichever copy is being asked.
    uint32_t (*Api::*query)(KoCommunicationCPU*, Address*, Flag*) noexcept;
};
#define KOCPU_OUTPUT(name) \
    { Export_##name, &Api::name }
// The tables are split by the exact output types. An export whose outputs have another width does
// not fit the entry's type and is refused by the compiler, so it must go into the table that
// matches its signature.
constexpr OutputQuery<uint8_t, uint8_t> Address3Flag8Queries[] = {
    KOCPU_OUTPUT(MemoryCasetInfomation1AddressGet),
    KOCPU_OUTPUT(MemoryCasetInfomation2AddressGet),
    KOCPU_OUTPUT(ParameterWorkAddressGet),
    KOCPU_OUTPUT(FileRSegmentAddressGet),
    KOCPU_OUTPUT(RunFlagAddressGet),
    KOCPU_OUTPUT(RunWriteAddressGet),
    KOCPU_OUTPUT(ParameterDefaultAddressGet),
    KOCPU_OUTPUT(ExtendFileRAddressGet),
    KOCPU_OUTPUT(BreakdownHistoryAddressGet),
    KOCPU_OUTPUT(OnlineSamplingTraceAddressGet),
    KOCPU_OUTPUT(OnlineStatusLatchAddressGet),
    KOCPU_OUTPUT(SubProgramMemoryAddressGet),
    KOCPU_OUTPUT(QuillParameterAddressGet),
    KOCPU_OUTPUT(NewLinkInfomationAddressGet),
    KOCPU_OUTPUT(RootingParameterAddressGet),
    KOCPU_OUTPUT(PIWorkAreaAddressGet),
    KOCPU_OUTPUT(RefreshParameterAddressGet),
    KOCPU_OUTPUT(MemoryCasetInfomation3AddressGet),
};
constexpr OutputQuery<uint8_t, uint32_t> Address3Flag32Queries[] = {
    KOCPU_OUTPUT(StepRunBreakAddressGet),
    KOCPU_OUTPUT(StepRunDeviceBreakAddressGet),
};
constexpr OutputQuery<uint32_t, uint32_t> Out32Flag32Queries[] = {
    KOCPU_OUTPUT(MainMiconAddressGet),  KOCPU_OUTPUT(Sub1MiconAddressGet),
    KOCPU_OUTPUT(ProperCodeAddressGet), KOCPU_OUTPUT(StepRunAddressGet),
    KOCPU_OUTPUT(SfcWorkAddressGet),    KOCPU_OUTPUT(CardInformationAddressGet),
};
#undef KOCPU_OUTPUT

// Both outputs two elements wide and patterned, so that a write past the
// first element shows.
template <typename Address, typename Flag>
void OutputQueryRun(Case& c, const OutputQuery<Address, Flag>& q) {
    c.args.Clear();
    Compare(c, q.id, [&](Side& s) {
        // Four elements are 4 bytes for a uint8_t address and 16 for a uint32_t one. Each array is
        // recorded whole, so the result also shows how many bytes the call wrote.
        Address address[4];
        Flag flag[2];
        std::memset(address, Pattern, sizeof address);
        std::memset(flag, Pattern, sizeof flag);
        // The call stands in its own statement before the arrays are recorded, since Bytes copies
        // what they hold at that moment.
        s.out.Value("result", (s.api->*q.query)(s.cpu, address, flag));
        s.out.Bytes("address", address, sizeof address).Bytes("flag", flag, sizeof flag);
    });
}

template <typename Query, size_t N>
void OutputPick(Case& c, const Query (&queries)[N]) {
    // N is taken from the table itself, so adding a query needs no other change; each entry of a
    // table is equally likely.
    OutputQueryRun(c, queries[c.rng.Below(N)]);
}

void ByteQueriesRun(Case& c) {
    using ByteOut = uint32_t (*Api::*)(KoCommunicationCPU*, uint8_t*) noexcept;
    constexpr std::pair<ExportId, ByteOut> Queries[] = {
        {Export_QuillParameterSizeGet, &Api::QuillParameterSizeGet},
        {Export_QuillUnitequipSheetsGet, &Api::QuillUnitequipSheetsGet},
        {Export_DataBlockNumberGet, &Api::DataBlockNumberGet},
    };
    const auto& q = Queries[c.rng.Below(std::size(Queries))];
    c.args.Clear();
    Compare(c, q.first, [&](Side& s) {
        // Four patterned bytes for an output of type uint8_t*, so a copy that writes a wider value
        // changes the bytes after the first and is noticed.
        uint8_t value[4] = {Pattern, Pattern, Pattern, Pattern};
        s.out.Value("result", (s.api->*q.second)(s.cpu, value)).Bytes("value", value, 4);
    });
}

// The getters that copy a record out: a buffer larger than any record.
void RecordGettersRun(Case& c) {
    using Getter = uint32_t (*Api::*)(KoCommunicationCPU*, void*) noexcept;
    constexpr std::pair<ExportId, Getter> Getters[] = {
        {Export_SystemData1Get, &Api::SystemData1Get},
        {Export_ParameterWorkGet, &Api::ParameterWorkGet},
        {Export_ExtendFileRGet, &Api::ExtendFileRGet},
    };
    const auto& g = Getters[c.rng.Below(std::size(Getters))];
    c.args.Clear();
    Compare(c, g.first, [&](Side& s) {
        uint8_t buffer[160];
        std::memset(buffer, Pattern, sizeof buffer);
        // The chain runs from left to right: the getter has filled the buffer by the time Bytes
        // copies it. The part of the 160 bytes that was not written keeps the pattern, so a
        // different record length shows too.
        s.out.Value("result", (s.api->*g.second)(s.cpu, buffer)).Bytes("buffer", buffer, 160);
    });
}

// The point count a record's pointer shows, or what the pointer is.
void PointCountRecord(Outcome& out, const uint8_t* slot) {
    // The address in the record differs between the two copies even when they agree, so the count
    // behind it is compared instead. The slot is part of a byte buffer, and memcpy reads the
    // pointer without relying on its alignment.
    const uint8_t* pointer = slot + offsetof(DeviceNameRecord, pointCount);
    bool patterned = true;
    for (size_t i = 0; i < sizeof(void*); ++i) patterned = patterned && pointer[i] == Pattern;
    if (patterned) {
        out.Value("pointCount", 0xA5A5);  // not written
        return;
    }
    const uint16_t* points = nullptr;
    std::memcpy(&points, pointer, sizeof points);
    if (points == nullptr) {
        out.Null("pointCount");
        return;
    }
    uint16_t value = 0;
    std::memcpy(&value, points, sizeof value);
    // The added bit keeps a real count apart from the marker for an unwritten pointer: a count of
    // 0xA5A5 is recorded as 0x1A5A5, the marker as plain 0xA5A5.
    out.Value("pointCount", 0x10000u | value);
}

void DeviceNameGetRun(Case& c) {
    c.args.Clear();
    Compare(c, Export_DeviceNameGet, [&](Side& s) {
        constexpr size_t Slots = 20;
        uint8_t buffer[Slots * sizeof(DeviceNameRecord)];
        std::memset(buffer, Pattern, sizeof buffer);
        s.out.Value("result", s.api->DeviceNameGet(s.cpu, buffer));
        // Pointers from an earlier call are dropped, so the list describes the latest call alone
        // and LivePointsCheck does not read a mixture of two.
        s.livePoints.clear();
        for (size_t i = 0; i < Slots; ++i) {
            const uint8_t* slot = buffer + i * sizeof(DeviceNameRecord);
            // Recorded only up to the pointer, whose bytes would differ between the sides. The
            // slots that were not filled are recorded as well, so a different number of names is
            // found.
            s.out.Bytes("nameAndUnit", slot, offsetof(DeviceNameRecord, pointCount));
            PointCountRecord(s.out, slot);
            const uint16_t* points = nullptr;
            std::memcpy(&points, slot + offsetof(DeviceNameRecord, pointCount), sizeof points);
            uint8_t patterned[sizeof points];
            std::memset(patterned, Pattern, sizeof patterned);
            // Only a pointer the call really wrote may be read later. A null one and one still
            // made of pattern bytes are left out.
            if (points != nullptr && std::memcmp(&points, patterned, sizeof points) != 0) {
                s.livePoints.push_back(points);
            }
        }
    });
}

// The point counts DeviceNameGet pointed at, read again after later setters:
// they are live, so they must follow the settings alike on both sides.
void LivePointsCheck(Case& c) {
    c.args.Clear();
    c.args.Value("re-read of DeviceNameGet's point counts", 1);
    Compare(
        c, Export_DeviceNameGet,
        [&](Side& s) {
            // If one side kept more pointers than the other, it records more fields and the
            // outcomes differ. The false passed below keeps this out of the call counts, since no
            // export is called here.
            for (const uint16_t* points : s.livePoints) {
                uint16_t value = 0;
                std::memcpy(&value, points, sizeof value);
                s.out.Value("pointCount", value);
            }
        },
        false);
}

// ---- Numbered areas, blocks, protection ----------------------------------------

void PITableRun(Case& c) {
    // The smallest int32_t is written as -2147483647 - 1 because 2147483648 does not fit an int,
    // so its negation would have another type. One index in eight is any 32-bit value.
    constexpr int32_t Indexes[] = {-1, 0, 1, 2, 3, 4, 5, -2147483647 - 1, 2147483647};
    const int32_t index = c.rng.OneIn(8) ? static_cast<int32_t>(c.rng.U32()) : c.rng.Pick(Indexes);
    c.args.Clear();
    c.args.Value("index", static_cast<uint32_t>(index));
    Compare(c, Export_PITableAddressGet, [&](Side& s) {
        uint32_t value[2] = {Pattern32, Pattern32};
        s.out.Value("result", s.api->PITableAddressGet(s.cpu, index, value))
            .Bytes("value", value, sizeof value);
    });
}

void BlockAddressRun(Case& c) {
    constexpr int32_t Blocks[] = {-1, 0, 1, 2, 3, 9, 10, 11, 12, 13, 27, 28, 29, 30, 255, 256, 257};
    // One in ten is any 32-bit number, a third of the rest lies in 0 to 299, and the remaining six
    // in ten come from the list of edges.
    const int32_t block = c.rng.OneIn(10)  ? static_cast<int32_t>(c.rng.U32())
                          : c.rng.OneIn(3) ? static_cast<int32_t>(c.rng.Below(300))
                                           : c.rng.Pick(Blocks);
    c.args.Clear();
    c.args.Value("blockNumber", static_cast<uint32_t>(block));
    Compare(c, Export_ExtendFileRBlockNumberAddressGet, [&](Side& s) {
        uint32_t address[2] = {Pattern32, Pattern32};
        const uint32_t result = s.api->ExtendFileRBlockNumberAddressGet(s.cpu, block, address);
        s.out.Value("result", result).Bytes("address", address, sizeof address);
        // Only the base side's successes are kept. BlockNumberRun turns them back into block
        // numbers, so both sides are asked about the same real block starts.
        if (&s == &c.sides[0] && result == 0) c.blockAddresses.push_back(address[0]);
    });
}

void BlockNumberRun(Case& c) {
    int32_t address = static_cast<int32_t>(c.rng.U32() & 0xFFFFFF);
    // With block starts at hand, three in four addresses are taken at or near one of them. Three
    // of the eight offsets are 0, which hits the start itself; -1 on a start of 0x30000 gives
    // 0x2FFFF. The sum is unsigned, so it wraps instead of overflowing.
    if (!c.blockAddresses.empty() && !c.rng.OneIn(4)) {
        constexpr int32_t Offsets[] = {0, 0, 0, 1, -1, 2, 16384, -16384};
        address = static_cast<int32_t>(
            c.blockAddresses[c.rng.Below(static_cast<uint32_t>(c.blockAddresses.size()))] +
            static_cast<uint32_t>(c.rng.Pick(Offsets)));
    }
    c.args.Clear();
    c.args.Value("address", static_cast<uint32_t>(address));
    Compare(c, Export_ExtendFileRBlockNumberGet, [&](Side& s) {
        uint32_t block[2] = {Pattern32, Pattern32};
        s.out.Value("result", s.api->ExtendFileRBlockNumberGet(s.cpu, address, block))
            .Bytes("blockNumber", block, sizeof block);
    });
}

// An address at or next to the edge of an area or a protected range.
int32_t EdgeAddressPick(Rng& rng) {
    // Each edge is then moved by -1, 0 or +1: 0x14000 becomes 0x13FFF, 0x14000 or 0x14001, so both
    // sides of a limit are asked. One draw in six ignores the list.
    constexpr int32_t Edges[] = {
        0,        0x10000,    0x13FFF,        0x14000,  0x1FFFF,  0x20000,  0x24000,  0x28000,
        0x2C000,  0x30000,    0x34000,        0x38000,  0x3C000,  0x40000,  0x43FFF,  0x44000,
        0x80000,  0xA0000,    0xAFFFF,        0xB0000,  0xCFFFF,  0xD0000,  0xDFFFF,  0xE0000,
        0xE4000,  0xEC000,    0xEFFFF,        0xF0000,  0x800000, 0x80FFFF, 0x810000, 0x82FFFF,
        0x830000, 0x850000,   0x870000,       0x88FFFF, 0x890000, 0xB90000, 0xBBFFFF, 0xBC0000,
        -1,       2147483647, -2147483647 - 1};
    if (rng.OneIn(6)) return static_cast<int32_t>(rng.U32());
    // wraps at the ends of the range, as a host's arithmetic would
    return static_cast<int32_t>(static_cast<uint32_t>(rng.Pick(Edges)) + rng.Below(3) - 1);
}

void ProtectRun(Case& c, bool kite) {
    const int32_t first = EdgeAddressPick(c.rng);
    // The negative spans make last smaller than first: first 0x20000 with -0x4000 gives last
    // 0x1C000, a reversed range. Span 0 asks about a single address. One time in three, last is an
    // edge unrelated to first.
    constexpr int32_t Spans[] = {0, 1, 2, 0x3FFF, 0x4000, 0x10000, -1, -0x4000};
    const int32_t last = c.rng.OneIn(3)
                             ? EdgeAddressPick(c.rng)
                             : static_cast<int32_t>(static_cast<uint32_t>(first) +
                                                    static_cast<uint32_t>(c.rng.Pick(Spans)));
    c.args.Clear();
    c.args.Value("first", static_cast<uint32_t>(first)).Value("last", static_cast<uint32_t>(last));
    // The same flag picks the export that is counted and the function that is called; both choices
    // have to stay in step.
    Compare(c, kite ? Export_KiteWriteProtectCheck : Export_WriteProtectCheck, [&](Side& s) {
        s.out.Value("result", kite ? s.api->KiteWriteProtectCheck(s.cpu, first, last)
                                   : s.api->WriteProtectCheck(s.cpu, first, last));
    });
}

using Factory = KoCommunicationCPU* (*Api::*)() noexcept;
// The position in this table is the family number that CaseCalls gives to SetupMake, so the order
// of the entries must match the numbering of the families.
constexpr std::pair<ExportId, Factory> Factories[FamilyCount] = {
    {Export_CommunicationCPUWren, &Api::CommunicationCPUWren},
    {Export_CommunicationCPUFinch, &Api::CommunicationCPUFinch},
    {Export_CommunicationCPULark, &Api::CommunicationCPULark},
    {Export_CommunicationCPUHeron, &Api::CommunicationCPUHeron},
    {Export_CommunicationCPUEgret, &Api::CommunicationCPUEgret},
    {Export_CommunicationCPUPlover, &Api::CommunicationCPUPlover},
    {Export_CommunicationCPURobin, &Api::CommunicationCPURobin},
};

void CardChangeRun(Case& c) {
    // Leaves before drawing anything. The change stays in the copy's process-wide table, so it is
    // made only in the child process CaseRun forks; in the worker itself it would alter the
    // answers of the cases that follow.
    if (!c.changesTables) return;
    const uint32_t code = CpuCodePick(c.rng);
    c.args.Clear();
    c.args.Value("cpuCode", code);
    // The table is shared: an object of another family on another CPU code
    // sees the change as well.
    const uint32_t family = c.rng.Below(FamilyCount);
    // Half of the time the second object has the case's own CPU code, otherwise one drawn for it,
    // so the change is looked at both from the same table entry and from others.
    const uint32_t otherCode = c.rng.OneIn(2) ? c.setup.cpuCode : CpuCodePick(c.rng);
    c.args.Value("otherFamily", family).Value("otherCpuCode", otherCode);
    Compare(c, Export_CardInformationAddressChange, [&](Side& s) {
        s.out.Value("result", s.api->CardInformationAddressChange(s.cpu, code));
        uint32_t address[2] = {Pattern32, Pattern32}, flag[2] = {Pattern32, Pattern32};
        s.out.Value("own", s.api->CardInformationAddressGet(s.cpu, address, flag))
            .Bytes("address", address, sizeof address)
            .Bytes("flag", flag, sizeof flag);
        // Made and deleted through the same copy, within the compared call. If only one side gets
        // an object, its outcome is longer and the two differ.
        KoCommunicationCPU* other = (s.api->*Factories[family].second)();
        if (other == nullptr) return;
        s.api->CpuCodeSet(other, otherCode);
        std::memset(address, Pattern, sizeof address);
        std::memset(flag, Pattern, sizeof flag);
        s.out.Value("other", s.api->CardInformationAddressGet(other, address, flag))
            .Bytes("address", address, sizeof address)
            .Bytes("flag", flag, sizeof flag);
        s.api->DeleteCPU(other);
    });
    // These counts repeat the extra calls made in the step above and have to be adjusted whenever
    // it changes.
    CallsAdd(c, Export_CardInformationAddressGet, 2);
    CallsAdd(c, Export_CpuCodeSet, 1);
    CallsAdd(c, Export_DeleteCPU, 1);
    CallsAdd(c, Factories[family].first, 1);
}

// ---- Designations ------------------------------------------------------------------

void DeviceConvertRun(Case& c) {
    c.args.Clear();
    const Designation d = DesignationPick(c);
    const int32_t count = CountPick(c.rng);
    c.args.Value("count", static_cast<uint32_t>(count));
    Compare(c, Export_DeviceConvert, [&](Side& s) {
        const Api& api = *s.api;
        KoString designation = StringMake(api, d.Text());
        // The request gets the address of this second variable. If the library replaces the string
        // there, held no longer equals designation, and the string made here can still be released
        // through the first variable.
        KoString held = designation;
        uint8_t address[4] = {Pattern, Pattern, Pattern, Pattern};
        const int32_t patterned = static_cast<int32_t>(Pattern32);
        int32_t countIo[2] = {count, patterned};
        int32_t type[2] = {patterned, patterned};
        int32_t number[2] = {patterned, patterned};
        Guarded<DeviceConvertRequest> request({&held, address, countIo, type, number});
        // Taken before the call, so that a changed pointer in the request is noticed. The request
        // holds addresses of locals, which differ by side, so only whether it was kept is
        // recorded.
        const DeviceConvertRequest sent = request.value;
        const uint32_t result = api.DeviceConvert(s.cpu, &request.value);
        s.out.Value("result", result)
            .Bytes("address", address, sizeof address)
            .Bytes("count", countIo, sizeof countIo)
            .Bytes("deviceType", type, sizeof type)
            .Bytes("deviceNumber", number, sizeof number)
            .Value("designationKept", held == designation)
            .Value("requestKept", std::memcmp(&sent, &request.value, sizeof sent) == 0);
        request.Record(s.out);
        if (&s == &c.sides[0] && result == 0) {
            // The bytes are joined with the lowest first: 34, 12, 06 in hexadecimal give 0x061234.
            // DeviceLocationRun uses the result to ask for the way back from address to device.
            c.addresses.push_back(address[0] | address[1] << 8 | address[2] << 16);
        }
        api.KoStringRelease(designation);
    });
}

// The deviceName a host leaves in a record before the call: none, or a
// string of its own that the module must release when it writes a new one.
enum class Held : uint32_t { None, Text, Empty };

// The string comes from the side's own copy, because the library may release it when it writes a
// new name. None leaves the switch and gives null.
KoString HeldMake(const Api& api, Held held) {
    switch (held) {
        case Held::Text:
            return api.KoStringCreate("HELD");
        case Held::Empty:
            return api.KoStringCreate("");
        case Held::None:
            break;
    }
    return nullptr;
}

void DeviceCheckConvertRun(Case& c) {
    c.args.Clear();
    const Designation d = DesignationPick(c);
    const int32_t count = CountPick(c.rng);
    const int32_t accessMode = AccessModePick(c.rng);
    // The number is turned straight into a Held, so the bound 3 has to follow the number of
    // enumerators.
    const Held held = static_cast<Held>(c.rng.Below(3));
    c.args.Value("count", static_cast<uint32_t>(count))
        .Value("accessMode", static_cast<uint32_t>(accessMode))
        .Value("heldName", static_cast<uint32_t>(held));
    Compare(c, Export_DeviceCheckConvert, [&](Side& s) {
        const Api& api = *s.api;
        KoString designation = StringMake(api, d.Text());
        KoString before = HeldMake(api, held);
        // The three output numbers start out as pattern, so a call that fails without writing them
        // can be told from one that sets them to zero.
        Guarded<DeviceDesignationRecord> guarded(
            {designation, count, accessMode, before, static_cast<int32_t>(Pattern32),
             static_cast<int32_t>(Pattern32), static_cast<int32_t>(Pattern32)});
        DeviceDesignationRecord& record = guarded.value;
        const uint32_t result = api.DeviceCheckConvert(s.cpu, &record);
        if (&s == &c.sides[0]) {
            // The position in this list is the column of the tally. The search stops after the
            // last entry, so a result outside the five listed goes to column 5, and checkResults
            // needs room for that extra column.
            constexpr uint32_t Results[] = {0, ResultDeviceNameError, ResultDeviceNumberError,
                                            ResultDevicePointsError, ResultBlockNumberError};
            size_t column = 0;
            while (column < std::size(Results) && Results[column] != result) ++column;
            ++c.tally.checkResults[c.setup.family][column];
        }
        s.out.Value("result", result)
            .Value("designationKept", record.designation == designation)
            .Value("count", static_cast<uint32_t>(record.count))
            .Value("accessMode", static_cast<uint32_t>(record.accessMode));
        // The text is read here, before the releases below, because the string may be gone after
        // them.
        StringFieldRecord(s.out, "deviceName", api, before, record.deviceName);
        s.out.Value("deviceNumber", static_cast<uint32_t>(record.deviceNumber))
            .Value("deviceType", static_cast<uint32_t>(record.deviceType))
            .Value("radix", static_cast<uint32_t>(record.radix));
        guarded.Record(s.out);
        // what the record holds now is the host's: the module released
        // before if it wrote a new name
        api.KoStringRelease(record.deviceName);
        // The string made above is released, not record.designation, so it is given back even if
        // the call changed that field; such a change is already recorded in designationKept.
        api.KoStringRelease(designation);
    });
}

void DiagnoseRun(Case& c) {
    c.args.Clear();
    const Designation d = DesignationPick(c);
    const int32_t count = CountPick(c.rng);
    const int32_t accessMode = AccessModePick(c.rng);
    const Held held = static_cast<Held>(c.rng.Below(3));
    c.args.Value("count", static_cast<uint32_t>(count))
        .Value("accessMode", static_cast<uint32_t>(accessMode))
        .Value("heldName", static_cast<uint32_t>(held));
    Compare(c, Export_DeviceDesignationDiagnose, [&](Side& s) {
        const Api& api = *s.api;
        KoString designation = StringMake(api, d.Text());
        KoString name = HeldMake(api, held);
        const DeviceDesignationRecord record{designation,
                                             count,
                                             accessMode,
                                             name,
                                             static_cast<int32_t>(Pattern32),
                                             static_cast<int32_t>(Pattern32),
                                             static_cast<int32_t>(Pattern32)};
        const DeviceDesignationRecord sent = record;
        // The numbers start as pattern but the two strings as null: both are read and released
        // after the call, and a pattern left in place would be used as an address.
        Guarded<DeviceDesignationDiagnosis> guarded(
            {Pattern32, Pattern32, static_cast<int32_t>(Pattern32), static_cast<int32_t>(Pattern32),
             nullptr, nullptr});
        DeviceDesignationDiagnosis& diagnosis = guarded.value;
        const uint32_t result = api.DeviceDesignationDiagnose(s.cpu, &record, &diagnosis);
        s.out.Value("result", result)
            .Value("diagnosis.result", diagnosis.result)
            .Value("recordKept", std::memcmp(&sent, &record, sizeof record) == 0);
        guarded.Record(s.out);
        // The suggestion goes into out, unlike the message. Another suggestion is therefore a full
        // difference even where the reason or span differs too.
        if (diagnosis.suggestion == nullptr) {
            s.out.Null("suggestion");
        } else {
            s.out.Text("suggestion", api.KoStringTextGet(diagnosis.suggestion),
                       api.KoStringLengthGet(diagnosis.suggestion));
        }
        if (&s == &c.sides[0] && result != ResultNoMemory) {
            // Reasons 0 to 30 have a slot each and everything from 31 up shares the last one,
            // which keeps an unwritten pattern inside the array. Only the base side is counted.
            ++c.tally.reasons[diagnosis.reason < 31 ? diagnosis.reason : 31];
        }
        s.soft.Value("reason", diagnosis.reason)
            .Value("position", static_cast<uint32_t>(diagnosis.position))
            .Value("length", static_cast<uint32_t>(diagnosis.length));
        if (diagnosis.message == nullptr) {
            s.follow.Null("message");
        } else {
            s.follow.Text("message", api.KoStringTextGet(diagnosis.message),
                          api.KoStringLengthGet(diagnosis.message));
        }
        // Message and suggestion are released by the caller, each through the copy that made it.
        // The record was passed as const, so the held name is still the one made above and is
        // released here as well.
        api.KoStringRelease(diagnosis.message);
        api.KoStringRelease(diagnosis.suggestion);
        api.KoStringRelease(name);
        api.KoStringRelease(designation);
    });
}

void DeviceLocationRun(Case& c) {
    uint32_t address = 0;
    // Cases 0 to 2 take one sixth each: a 24-bit address, one of any size or just above 24 bits,
    // and an edge. The other half starts from addresses DeviceConvert gave and moves them by -1 to
    // +2: 0x6000 becomes 0x5FFF to 0x6002.
    switch (c.rng.Below(6)) {
        case 0:
            address = c.rng.U32() & 0xFFFFFF;
            break;
        case 1:
            address = c.rng.OneIn(2) ? c.rng.U32() : 0x1000000u + c.rng.Below(4);
            break;
        case 2:
            address = static_cast<uint32_t>(EdgeAddressPick(c.rng));
            break;
        default:
            if (c.addresses.empty()) {
                address = c.rng.U32() & 0xFFFF;
            } else {
                address = c.addresses[c.rng.Below(static_cast<uint32_t>(c.addresses.size()))] +
                          c.rng.Below(4) - 1;
            }
            break;
    }
    // No positive capacity may exceed the 64 elements of the array the call writes to, so a larger
    // value here needs a larger array below.
    constexpr int32_t Capacities[] = {0, -1, 1, 1, 2, 3, 4, 8, 16, 64, -2147483647 - 1};
    const int32_t capacity =
        c.rng.OneIn(3) ? static_cast<int32_t>(c.rng.Below(12)) : c.rng.Pick(Capacities);
    // A null array is offered only when the capacity is zero or negative, since with a positive
    // capacity the call is told there is room to write.
    const bool nullLocations = capacity <= 0 && c.rng.OneIn(2);
    c.args.Clear();
    c.args.Value("address", address)
        .Value("capacity", static_cast<uint32_t>(capacity))
        .Value("nullLocations", nullLocations);
    Compare(c, Export_DeviceLocationGet, [&](Side& s) {
        DeviceLocation locations[64];
        // The whole array is patterned and recorded, whatever the capacity, so an element written
        // beyond the capacity given is found.
        std::memset(locations, Pattern, sizeof locations);
        int32_t found[2] = {static_cast<int32_t>(Pattern32), static_cast<int32_t>(Pattern32)};
        const uint32_t result = s.api->DeviceLocationGet(
            s.cpu, address, nullLocations ? nullptr : locations, capacity, found);
        if (&s == &c.sides[0] && result == 0 && found[0] > 0) ++c.tally.locationsFound;
        s.out.Value("result", result)
            .Bytes("found", found, sizeof found)
            .Bytes("locations", locations, sizeof locations);
    });
}

DeviceAddressRecord AddressRecordMake(Rng& rng) {
    // Zeroed first, because some branches below leave a field alone: in three of five draws the
    // qualifier code stays 0.
    DeviceAddressRecord record{};
    constexpr uint8_t Codes[] = {0x90, 0x91, 0x92, 0x93, 0x94, 0x98, 0x9C, 0x9D, 0xA0, 0xA1,
                                 0xA2, 0xA8, 0xA9, 0xAF, 0xB0, 0xB4, 0xB5, 0xC0, 0xC1, 0xC2,
                                 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xCC, 0xD0, 0xDC, 0x8F};
    // A third of the codes are any byte, two ninths lie in 0x90 to 0xCF and the remaining four
    // ninths come from the list.
    record.deviceCode = rng.OneIn(3)   ? static_cast<uint8_t>(rng.U32())
                        : rng.OneIn(3) ? static_cast<uint8_t>(0x90 + rng.Below(0x40))
                                       : rng.Pick(Codes);
    switch (rng.Below(5)) {
        case 0:
            record.qualifierCode = static_cast<uint8_t>(0xF8 + rng.Below(8));
            break;
        case 1:
            record.qualifierCode = static_cast<uint8_t>(rng.U32());
            break;
        default:
            break;
    }
    constexpr uint16_t Numbers[] = {0,     1,      9,      10,     15,   16,   100,  255,
                                    256,   999,    1000,   1023,   1024, 8191, 8192, 9000,
                                    32767, 0x7FFF, 0x8000, 0xFFFF, 0x1F, 0xA0};
    record.numberLow = rng.OneIn(3) ? static_cast<uint16_t>(rng.U32()) : rng.Pick(Numbers);
    // Half of the high words are 0, so that many numbers fit in 16 bits; the other half is split
    // between random words and the listed edges.
    record.numberHigh = rng.OneIn(2)   ? 0
                        : rng.OneIn(2) ? static_cast<uint16_t>(rng.U32())
                                       : rng.Pick(Numbers);
    switch (rng.Below(4)) {
        case 0:
            record.modifiers = 0;
            break;
        case 1:
            record.modifiers = static_cast<uint16_t>(rng.U32());
            break;
        default: {
            // one or two fields: index register or bit number, digit count,
            // @ mark, bit number present, digit count present, index kind
            uint16_t modifiers = static_cast<uint16_t>(rng.Below(rng.OneIn(2) ? 16 : 256));
            // Each part has bits of its own, so the parts can be joined in any order: 0 to 7, 8 to
            // 10, then 11, 12, 13, and 14 to 15. A low part of 5, a 3 shifted by 8 and bit 12 give
            // 0x1305.
            if (rng.OneIn(3)) modifiers |= static_cast<uint16_t>(rng.Below(8) << 8);
            if (rng.OneIn(6)) modifiers |= 1u << 11;
            if (rng.OneIn(4)) modifiers |= 1u << 12;
            if (rng.OneIn(4)) modifiers |= 1u << 13;
            if (rng.OneIn(4)) modifiers |= static_cast<uint16_t>(rng.Below(4) << 14);
            record.modifiers = modifiers;
            break;
        }
    }
    record.extensionModifiers = rng.OneIn(2)   ? 0
                                : rng.OneIn(2) ? static_cast<uint16_t>(rng.Below(16))
                                               : rng.U32() & 0xFFFF;
    return record;
}

void AddressRecordArgs(Case& c, const DeviceAddressRecord& record) {
    // Starts the argument list afresh, so a step with further arguments must add them after this
    // call, as DeviceAddressTextRun does with heldText.
    c.args.Clear();
    c.args.Value("deviceCode", record.deviceCode)
        .Value("qualifierCode", record.qualifierCode)
        .Value("numberLow", record.numberLow)
        .Value("numberHigh", record.numberHigh)
        .Value("modifiers", record.modifiers)
        .Value("extensionModifiers", record.extensionModifiers);
}

void DeviceAddressConvertRun(Case& c) {
    const DeviceAddressRecord record = AddressRecordMake(c.rng);
    AddressRecordArgs(c, record);
    Compare(c, Export_DeviceAddressConvert, [&](Side& s) {
        uint32_t value[2] = {Pattern32, Pattern32};
        s.out.Value("result", s.api->DeviceAddressConvert(s.cpu, &record, value))
            .Bytes("value", value, sizeof value);
    });
}

void DeviceAddressTextRun(Case& c) {
    const DeviceAddressRecord record = AddressRecordMake(c.rng);
    AddressRecordArgs(c, record);
    const Held held = static_cast<Held>(c.rng.Below(3));
    c.args.Value("heldText", static_cast<uint32_t>(held));
    Compare(c, Export_DeviceAddressTextGet, [&](Side& s) {
        const Api& api = *s.api;
        KoString before = HeldMake(api, held);
        Guarded<KoString> guarded(before);
        // A reference to the guarded pointer, so after the call it names whichever string is there
        // now, the held one or a new one. That is the string to record and then to release.
        KoString& text = guarded.value;
        s.out.Value("result", api.DeviceAddressTextGet(s.cpu, &record, &text));
        guarded.Record(s.out);
        StringFieldRecord(s.out, "text", api, before, text);
        api.KoStringRelease(text);
    });
}

void RadixRun(Case& c) {
    const bool null = c.rng.OneIn(20);
    // Drawn even when the null string is going to be used, so that choice does not shift the
    // random numbers that follow.
    const std::string text = DigitTextMake(c.rng);
    constexpr int32_t Radixes[] = {10, 10, 16, 16, 2, 8, 0, 1, -1, 36, 17};
    const int32_t radix = c.rng.OneIn(10) ? static_cast<int32_t>(c.rng.U32()) : c.rng.Pick(Radixes);
    c.args.Clear();
    if (null) {
        c.args.Null("text");
    } else {
        c.args.Text("text", text.data(), text.size());
    }
    c.args.Value("radix", static_cast<uint32_t>(radix));
    Compare(c, Export_RadixConvert, [&](Side& s) {
        KoString string = null ? nullptr : s.api->KoStringCreate(text.c_str());
        int32_t destination[2] = {static_cast<int32_t>(Pattern32), static_cast<int32_t>(Pattern32)};
        s.out.Value("result", s.api->RadixConvert(s.cpu, string, radix, destination))
            .Bytes("destination", destination, sizeof destination);
        s.api->KoStringRelease(string);
    });
}

// ---- Strings, texts, identification ----------------------------------------------

void StringsRun(Case& c) {
    const bool null = c.rng.OneIn(8);
    const std::string text = DesignationMake(c.rng, c.setup);
    c.args.Clear();
    if (null) {
        c.args.Null("text");
    } else {
        c.args.Text("text", text.data(), text.size());
    }
    Compare(c, Export_KoStringCreate, [&](Side& s) {
        const Api& api = *s.api;
        KoString string = api.KoStringCreate(null ? nullptr : text.c_str());
        s.out.Value("created", string != nullptr);
        s.out.Text("text", api.KoStringTextGet(string))
            .Value("length", api.KoStringLengthGet(string));
        // The original is released before the copy is read, so the step shows whether the copy
        // keeps its text without it. The texts are recorded at once, as a pointer into a released
        // string may no longer be read.
        KoString copy = api.KoStringCopy(string);
        api.KoStringRelease(string);
        s.out.Text("copyText", api.KoStringTextGet(copy))
            .Value("copyLength", api.KoStringLengthGet(copy));
        api.KoStringRelease(copy);
        s.out.Text("nullText", api.KoStringTextGet(nullptr))
            .Value("nullLength", api.KoStringLengthGet(nullptr))
            .Value("copyOfNullIsNull", api.KoStringCopy(nullptr) == nullptr);
        api.KoStringRelease(nullptr);
    });
    // Taken from the step above: text and length are read for the string, its copy and null, those
    // same three are released, and copying is done once for the string and once for null.
    // KoStringCreate is counted by Compare.
    CallsAdd(c, Export_KoStringCopy, 2);
    CallsAdd(c, Export_KoStringTextGet, 3);
    CallsAdd(c, Export_KoStringLengthGet, 3);
    CallsAdd(c, Export_KoStringRelease, 3);
}

uint32_t ResultCodePick(Rng& rng) {
    constexpr uint32_t Codes[] = {ResultSuccess,           ResultNotSupported,
                                  ResultNoMemory,          ResultDeviceNameError,
                                  ResultDeviceNumberError, ResultDevicePointsError,
                                  ResultBlockNumberError,  ResultWriteProtected,
                                  ResultBlockAddressError, ResultAreaNotAvailable};
    if (rng.OneIn(5)) return rng.U32();
    // The two draws together move the code by -1, 0, +1 or +2, with chances of one, two, two and
    // one in six, so a third of these picks are the listed code itself and the rest are its
    // neighbours.
    return rng.Pick(Codes) + rng.Below(3) - (rng.OneIn(2) ? 0 : 1);
}

void TextsRun(Case& c) {
    const uint32_t code = ResultCodePick(c.rng);
    const uint32_t reason = c.rng.OneIn(5) ? c.rng.U32() : c.rng.Below(26);
    c.args.Clear();
    // Both numbers are recorded although each branch uses only one of them, so every report from
    // this step has the same argument fields.
    c.args.Value("code", code).Value("reason", reason);
    switch (c.rng.Below(3)) {
        case 0:
            Compare(c, Export_ResultCodeTextGet,
                    [&](Side& s) { s.out.Text("text", s.api->ResultCodeTextGet(code)); });
            break;
        case 1:
            Compare(c, Export_ResultCodeNameGet,
                    [&](Side& s) { s.out.Text("name", s.api->ResultCodeNameGet(code)); });
            break;
        default:
            Compare(c, Export_DesignationReasonNameGet,
                    [&](Side& s) { s.out.Text("name", s.api->DesignationReasonNameGet(reason)); });
            break;
    }
}

void SetCpuDataRun(Case& c) {
    constexpr uint32_t Requests[] = {KOCPU_CPUDATA_IDENTIFY,
                                     KOCPU_CPUDATA_VERSION,
                                     KOCPU_CPUDATA_LAYOUTS,
                                     0x4B430000,
                                     0x4B430004,
                                     0};
    const uint32_t request = c.rng.OneIn(5) ? c.rng.U32() : c.rng.Pick(Requests);
    c.args.Clear();
    c.args.Value("requestCode", request);
    Compare(c, Export_SetCpuData, [&](Side& s) {
        // Recorded at its full 40 bytes for each request, so a request that writes nothing is seen
        // as pure pattern and one that writes more than the other side does is noticed.
        uint8_t record[40];
        std::memset(record, Pattern, sizeof record);
        s.out.Value("result", s.api->SetCpuData(s.cpu, request, record))
            .Bytes("record", record, sizeof record);
    });
}

// A fresh object of any family asked a few questions on its defaults, then
// deleted; and the deletion of null.
void FreshObjectRun(Case& c) {
    const auto& factory = Factories[c.rng.Below(FamilyCount)];
    c.args.Clear();
    Compare(c, factory.first, [&](Side& s) {
        KoCommunicationCPU* cpu = (s.api->*factory.second)();
        s.out.Value("made", cpu != nullptr);
        // Without an object there is nothing to ask. If only one side gets here, "made" already
        // differs.
        if (cpu == nullptr) return;
        uint8_t buffer[160];
        std::memset(buffer, Pattern, sizeof buffer);
        s.out.Value("nestcpu", s.api->NestcpuCodeGet(cpu))
            .Value("casetType", s.api->CasetTypeGet(cpu))
            .Value("casetSize", s.api->CasetSizeGet(cpu))
            .Value("systemData1Get", s.api->SystemData1Get(cpu, buffer))
            .Bytes("systemData1", buffer, sizeof buffer);
        s.api->DeleteCPU(cpu);
        s.api->DeleteCPU(nullptr);
    });
    CallsAdd(c, Export_NestcpuCodeGet, 1);
    CallsAdd(c, Export_CasetTypeGet, 1);
    CallsAdd(c, Export_CasetSizeGet, 1);
    CallsAdd(c, Export_SystemData1Get, 1);
    CallsAdd(c, Export_DeleteCPU, 2);
}

// ---- The mix ---------------------------------------------------------------------

struct Weighted {
    // The share of a step in the mix, relative to the sum of the weights; it is not a percentage.
    uint32_t weight;
    Step step;
};
// The listed weights add up to 1017, so DeviceConvertRun is about one step in five and
// CardChangeRun about three in a thousand. Changing an entry changes what a given seed and case
// number run.
const Weighted Mix[] = {
    {200, DeviceConvertRun},
    {150, DeviceCheckConvertRun},
    {60, DiagnoseRun},
    {80, DeviceLocationRun},
    {50, DeviceAddressConvertRun},
    {40, DeviceAddressTextRun},
    {30, RadixRun},
    {80, [](Case& c) { ValueSteps[c.rng.Below(std::size(ValueSteps))](c); }},
    {50, [](Case& c) { OutputPick(c, Address3Flag8Queries); }},
    {10, [](Case& c) { OutputPick(c, Address3Flag32Queries); }},
    {25, [](Case& c) { OutputPick(c, Out32Flag32Queries); }},
    {10, ByteQueriesRun},
    {25, RecordGettersRun},
    {10, DeviceNameGetRun},
    {10, PITableRun},
    {20, BlockAddressRun},
    {20, BlockNumberRun},
    {30, [](Case& c) { ProtectRun(c, false); }},
    {20, [](Case& c) { ProtectRun(c, true); }},
    {3, CardChangeRun},
    {15, StringsRun},
    {10, TextsRun},
    {5, SetCpuDataRun},
    {20, [](Case& c) { UnsupportedSteps[c.rng.Below(std::size(UnsupportedSteps))](c); }},
    {4, FreshObjectRun},
    {40, SetterStepRun},
};

constexpr uint32_t MixTotal() {
    // Summed from the table, so a weight can be changed or a step added without another constant
    // to keep in step.
    uint32_t total = 0;
    for (const Weighted& w : Mix) total += w.weight;
    return total;
}

void MixStepRun(Case& c) {
    // The pick is below the sum of the weights, so the loop is certain to return. A pick of 360
    // leaves 160 after the first weight of 200 and 10 after the next of 150; 10 is below 60, so
    // DiagnoseRun is taken.
    uint32_t pick = c.rng.Below(MixTotal());
    for (const Weighted& w : Mix) {
        if (pick < w.weight) return w.step(c);
        pick -= w.weight;
    }
}

}  // namespace

namespace {

void CaseCalls(const Api& base, const Api& work, const Options& options, uint64_t index, Rng& rng,
               bool changesTables, Tally& tally, Reports& reports) {
    // The braces follow the order of the members of Case, so a member added there needs a place
    // here. The random generator is copied, and the case goes on from the copy.
    Case c{options, index, rng, {}, {}, tally, reports, changesTables, {}, {}, {}};
    c.sides[0].api = &base;
    c.sides[1].api = &work;
    // Families take turns by case number, so any run of FamilyCount cases in a row covers each of
    // them once.
    const uint32_t family = static_cast<uint32_t>(index % FamilyCount);
    // Needed before the first Compare, which counts the call under c.setup.family.
    c.setup = SetupMake(c.rng, family);
    c.args.Clear();
    Compare(c, Factories[family].first, [&](Side& s) {
        s.cpu = (s.api->*Factories[family].second)();
        s.out.Value("made", s.cpu != nullptr);
    });
    // Both objects are needed, since each step calls both sides. When the factory is not
    // available, Compare returns early and both stay null.
    if (c.sides[0].cpu != nullptr && c.sides[1].cpu != nullptr) {
        SetupStore(c);
        // the answers of every query once on the set-up as stored, then the mix
        for (const Step step : ValueSteps) step(c);
        // Run once before the mix, so there are live point counts to read again at the end even if
        // the mix does not pick this step.
        DeviceNameGetRun(c);
        for (uint32_t i = 0; i < options.callsPerCase; ++i) MixStepRun(c);
        LivePointsCheck(c);
    }
    // Each side is handled by itself, so an object is deleted even when the other side failed to
    // make one.
    for (Side& s : c.sides) {
        if (s.cpu != nullptr) s.api->DeleteCPU(s.cpu);
    }
    CallsAdd(c, Export_DeleteCPU, 1);
    ++tally.cases;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take only part of the data at once, so the loop moves on by what was written.
        // A size of 0 succeeds without a write, which is what an empty report text needs.
        const ssize_t written = write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        // A read of 0 means the other end is closed. If that happens before all bytes have come,
        // the message is incomplete and the caller is told so.
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

// Sends the raw tally, the shown counts and then each text as an 8-byte length followed by its
// bytes, so a text of 300 bytes takes 308. Raw bytes work because the reader is the same program
// with the same layout; a Tally member that owns memory would break this.
bool TallyAndReportsWrite(int fd, const Tally& tally, const Reports& reports) {
    bool sent =
        WriteAll(fd, &tally, sizeof tally) && WriteAll(fd, reports.shown, sizeof reports.shown);
    for (const std::string& text : reports.text) {
        const uint64_t length = text.size();
        sent = sent && WriteAll(fd, &length, sizeof length) && WriteAll(fd, text.data(), length);
    }
    return sent;
}

bool TallyAndReportsRead(int fd, Tally& tally, Reports& reports) {
    bool got =
        ReadAll(fd, &tally, sizeof tally) && ReadAll(fd, reports.shown, sizeof reports.shown);
    for (std::string& text : reports.text) {
        uint64_t length = 0;
        got = got && ReadAll(fd, &length, sizeof length);
        // The length has not arrived, so it must not be used for the resize. After a false return
        // the outputs may be partly filled and are not to be used.
        if (!got) break;
        text.resize(length);
        got = ReadAll(fd, text.data(), length);
    }
    return got;
}

// Adds each counter of one part to a sum, so parts may come in any order. A counter added to Tally
// needs a line here. What the child in CaseRun returns must not go through this, as it already
// contains the earlier counts.
void TallyAdd(Tally& sum, const Tally& part) {
    for (uint32_t i = 0; i < ExportCount; ++i) {
        sum.calls[i] += part.calls[i];
        sum.differences[i] += part.differences[i];
        sum.accepted[i] += part.accepted[i];
        for (size_t f = 0; f < std::size(sum.familyCalls); ++f) {
            sum.familyCalls[f][i] += part.familyCalls[f][i];
        }
    }
    sum.diagnosisDifferences += part.diagnosisDifferences;
    sum.locationsFound += part.locationsFound;
    sum.cases += part.cases;
    for (size_t i = 0; i < std::size(sum.reasons); ++i) sum.reasons[i] += part.reasons[i];
    for (size_t f = 0; f < std::size(sum.checkResults); ++f) {
        for (size_t r = 0; r < std::size(sum.checkResults[f]); ++r) {
            sum.checkResults[f][r] += part.checkResults[f][r];
        }
    }
}

void CaseRun(const Api& base, const Api& work, const Options& options, uint64_t index, Tally& tally,
             Reports& reports) {
    // The generator depends only on the seed and the case number, so a reported case can be run
    // again without those before it. The choice of forking comes from the same generator and is
    // repeated with it.
    Rng rng(CaseSeed(options.seed, index));
    const bool changesTables = rng.OneIn(8);
    if (!changesTables) return CaseCalls(base, work, options, index, rng, false, tally, reports);
    // The child starts from a copy of everything counted so far and hands all
    // of it back; its table changes die with it.
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    // Text still in the buffer would be copied into the child and could then be printed by both
    // processes.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        close(fds[0]);
        CaseCalls(base, work, options, index, rng, true, tally, reports);
        // Leaves without running the exit handlers the child inherited. Status 0 means that the
        // complete answer was written.
        _exit(TallyAndReportsWrite(fds[1], tally, reports) ? 0 : 3);
    }
    // The parent has to give up its own writing end: while that is open, the read below would not
    // see the end of the pipe if the child died, and would wait for good.
    close(fds[1]);
    Tally result;
    Reports returned;
    // Read before waiting for the child. An answer larger than the pipe can hold blocks the child
    // until someone reads, so waiting first could leave both processes stuck.
    const bool got = TallyAndReportsRead(fds[0], result, returned);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // the case crashed: the worker dies the same way, at the same place
        if (WIFSIGNALED(status)) raise(WTERMSIG(status));
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
    }
    // Replaced rather than added, because the child started from these counts and its answer
    // includes them. Nothing is taken over until the whole answer has arrived and the child has
    // ended with status 0.
    tally = result;
    reports = std::move(returned);
}

}  // namespace differential
