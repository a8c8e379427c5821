// Write protection cut at the windows of the module's checks.
#include "ProtectCheck.h"

#include <algorithm>

#include "SettingsBuild.h"

namespace {

enum class Check : uint8_t { WriteProtect, KiteWriteProtect };

constexpr std::string_view CheckNames[] = {"WriteProtectCheck", "KiteWriteProtectCheck"};

uint32_t CheckAsk(KoCommunicationCPU* cpu, Check check, int32_t first, int32_t last) {
    return check == Check::WriteProtect ? WriteProtectCheck(cpu, first, last)
                                        : KiteWriteProtectCheck(cpu, first, last);
}

// What of a probe's answer shows that the check compares within the window.
enum class Shown : uint8_t {
    Protected,  // ResultWriteProtected alone
    NonZero,    // any answer but 0: a check that hands on to the Kite check
                // hands on its ResultNotSupported too, and that is its answer
                // for every write in the window
};

struct WindowProbe {
    int32_t first;
    int32_t last;  // inclusive
    Check check;
    uint32_t casetProtect;  // the probe object's switches
    uint32_t kiteProtect;
    int32_t probe;  // an address the window guards under those switches
    Shown shown;
};

// The windows a check compares within, each with the probe that shows whether
// it does on a given CPU: the fixed range of a CPU whose areas lie outside the
// cassette layout (armed by the switches being exactly 1), the cassette's
// sixteen-kilobyte ranges, and the Kite memories, asked by the Kite check and,
// on the CPU codes that hand on to it, by WriteProtectCheck. No Kite range
// lies in the cassette window, so a probe of one never trips the other.
// clang-format off
constexpr WindowProbe WindowProbes[] = {
//   first    last      check                    caset kite  probe     shown
    {0x10000, 0x13FFF,  Check::WriteProtect,     0x01, 0x00, 0x10000,  Shown::Protected},
    {0x20000, 0x43FFF,  Check::WriteProtect,     0xFF, 0x00, 0x20000,  Shown::Protected},
    {0x10000, 0xBBFFFF, Check::WriteProtect,     0x00, 0xFF, 0x800000, Shown::NonZero},
    {0x10000, 0xBBFFFF, Check::KiteWriteProtect, 0x00, 0xFF, 0x800000, Shown::Protected},
};
// clang-format on

void ValueSet(Profile& profile, std::string_view section, std::string_view name, uint32_t value) {
    const int index = ProfileKeyFind(section, name);
    if (index < 0 || !ProfileKeyApplies(profile, ProfileKeysGet()[static_cast<size_t>(index)])) {
        return;
    }
    auto& slot = profile.values[static_cast<size_t>(index)];
    slot.given = true;
    slot.number = value;
}

// An object of the profile's with the probe's switches, the Kite memories
// armed where the family has them.
bool WindowKept(const Profile& profile, const WindowProbe& probe) {
    Profile probed = profile;
    ValueSet(probed, "cpu", "cassette_protect", probe.casetProtect);
    ValueSet(probed, "cpu", "kite_protect", probe.kiteProtect);
    ValueSet(probed, "system_data_3", "memory_cassette_information_3_flag", 1);
    const CpuPtr cpu = CpuCreate(probed);
    const uint32_t answer = CheckAsk(cpu.get(), probe.check, probe.probe, probe.probe);
    return probe.shown == Shown::Protected ? answer == ResultWriteProtected : answer != 0;
}

bool Within(const WindowProbe& window, uint64_t first, uint64_t last) {
    return first >= static_cast<uint64_t>(window.first) &&
           last <= static_cast<uint64_t>(window.last);
}

ProtectPart PartCheck(KoCommunicationCPU* cpu, const std::vector<const WindowProbe*>& kept,
                      uint32_t first, uint32_t last) {
    ProtectPart part{first, last, ProtectVerdict::Free, {}, 0};
    for (const Check check : {Check::WriteProtect, Check::KiteWriteProtect}) {
        const bool compared = std::any_of(kept.begin(), kept.end(), [&](const WindowProbe* w) {
            return w->check == check && Within(*w, first, last);
        });
        if (!compared) continue;
        // Every window lies below 0x80000000, so the part's addresses are
        // the same numbers to the module's signed comparisons.
        const uint32_t result =
            CheckAsk(cpu, check, static_cast<int32_t>(first), static_cast<int32_t>(last));
        part.answers[part.answerCount++] = {CheckNames[static_cast<size_t>(check)], result};
    }
    bool unchecked = part.answerCount == 0;
    for (uint32_t i = 0; i < part.answerCount; ++i) {
        if (part.answers[i].result == ResultWriteProtected) {
            part.verdict = ProtectVerdict::Protected;
            return part;
        }
        if (part.answers[i].result != 0) unchecked = true;
    }
    if (unchecked) part.verdict = ProtectVerdict::Unchecked;
    return part;
}

}  // namespace

std::vector<ProtectPart> ProtectPartsCheck(KoCommunicationCPU* cpu, const Profile& profile,
                                           uint32_t first, uint32_t last) {
    std::vector<const WindowProbe*> kept;
    std::vector<uint64_t> cuts;  // the first address of a part, past the range's own
    for (const auto& probe : WindowProbes) {
        if (!WindowKept(profile, probe)) continue;
        kept.push_back(&probe);
        for (const uint64_t cut :
             {static_cast<uint64_t>(probe.first), static_cast<uint64_t>(probe.last) + 1}) {
            if (cut > first && cut <= last) cuts.push_back(cut);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<ProtectPart> parts;
    uint64_t partFirst = first;
    for (const uint64_t cut : cuts) {
        parts.push_back(
            PartCheck(cpu, kept, static_cast<uint32_t>(partFirst), static_cast<uint32_t>(cut - 1)));
        partFirst = cut;
    }
    parts.push_back(PartCheck(cpu, kept, static_cast<uint32_t>(partFirst), last));
    return parts;
}

ProtectVerdict ProtectVerdictGet(const std::vector<ProtectPart>& parts) {
    auto any = [&parts](ProtectVerdict verdict) {
        return std::any_of(parts.begin(), parts.end(),
                           [verdict](const ProtectPart& part) { return part.verdict == verdict; });
    };
    if (any(ProtectVerdict::Protected)) return ProtectVerdict::Protected;
    if (any(ProtectVerdict::Unchecked)) return ProtectVerdict::Unchecked;
    return ProtectVerdict::Free;
}

std::string_view ProtectVerdictText(ProtectVerdict verdict) {
    switch (verdict) {
        case ProtectVerdict::Protected:
            return "write protected";
        case ProtectVerdict::Unchecked:
            return "not checked";
        case ProtectVerdict::Free:
            break;
    }
    return "not protected";
}

std::string_view ProtectUncheckedText(const ProtectPart& part) {
    for (uint32_t i = 0; i < part.answerCount; ++i) {
        const uint32_t result = part.answers[i].result;
        if (result != 0 && result != ResultWriteProtected) return ResultCodeTextGet(result);
    }
    return "no protect check of this CPU compares these addresses";
}
