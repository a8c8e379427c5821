// Write protection cut at the windows of the module's checks.
#include "ProtectCheck.h"

#include <algorithm>

namespace {

// In the numbering of the module's windows.
enum class Check : uint8_t {
    WriteProtect = KOCPU_CHECK_WRITE_PROTECT,
    KiteWriteProtect = KOCPU_CHECK_KITE
};

constexpr std::string_view CheckNames[] = {"WriteProtectCheck", "KiteWriteProtectCheck"};

uint32_t CheckAsk(KoCommunicationCPU* cpu, Check check, int32_t first, int32_t last) {
    return check == Check::WriteProtect ? WriteProtectCheck(cpu, first, last)
                                        : KiteWriteProtectCheck(cpu, first, last);
}

bool Within(const WriteProtectWindow& window, uint64_t first, uint64_t last) {
    return first >= static_cast<uint64_t>(window.first) &&
           last <= static_cast<uint64_t>(window.last);
}

ProtectPart PartCheck(KoCommunicationCPU* cpu, const std::vector<WriteProtectWindow>& windows,
                      uint32_t first, uint32_t last) {
    ProtectPart part{first, last, ProtectVerdict::Free, {}, 0};
    for (const Check check : {Check::WriteProtect, Check::KiteWriteProtect}) {
        const bool compared =
            std::any_of(windows.begin(), windows.end(), [&](const WriteProtectWindow& w) {
                return w.check == static_cast<uint32_t>(check) && Within(w, first, last);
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

std::vector<ProtectPart> ProtectPartsCheck(KoCommunicationCPU* cpu, uint32_t first, uint32_t last) {
    std::vector<WriteProtectWindow> windows;
    std::vector<uint64_t> cuts;  // the first address of a part, past the range's own
    WriteProtectWindow window{};
    while (WriteProtectWindowGet(cpu, static_cast<uint32_t>(windows.size()), &window) == 0) {
        windows.push_back(window);
        for (const uint64_t cut :
             {static_cast<uint64_t>(window.first), static_cast<uint64_t>(window.last) + 1}) {
            if (cut > first && cut <= last) cuts.push_back(cut);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<ProtectPart> parts;
    uint64_t partFirst = first;
    for (const uint64_t cut : cuts) {
        parts.push_back(PartCheck(cpu, windows, static_cast<uint32_t>(partFirst),
                                  static_cast<uint32_t>(cut - 1)));
        partFirst = cut;
    }
    parts.push_back(PartCheck(cpu, windows, static_cast<uint32_t>(partFirst), last));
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
