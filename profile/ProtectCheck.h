// Write protection over any address range. The module's two checks compare
// the protect ranges only for a write that lies wholly within one of their
// windows, and answer "not protected" for any other range, however many
// protected ranges it spans. Here a range is cut at the window edges, each
// part inside a window is asked of the check that owns it, and the parts no
// check compares are named as not checked.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Profile.h"
#include "kocpu/kocpu.h"

enum class ProtectVerdict : uint8_t {
    Free,       // every check that compares the part answered 0
    Protected,  // some check answered ResultWriteProtected
    Unchecked,  // no check compares the part, or one answered another result
};

// One check's answer for a part.
struct ProtectAnswer {
    std::string_view check;  // the export's name
    uint32_t result;
};

struct ProtectPart {
    uint32_t first;
    uint32_t last;  // inclusive
    ProtectVerdict verdict;
    std::array<ProtectAnswer, 2> answers;  // of the checks that compare the part
    uint32_t answerCount;
};

// The parts of [first, last] (first <= last) in address order, cut at the
// edges of the windows the object reports for its checks, each part asked of
// the checks whose window holds it.
std::vector<ProtectPart> ProtectPartsCheck(KoCommunicationCPU* cpu, uint32_t first, uint32_t last);

// The range's answer: Protected if a part is, else Unchecked if a part is,
// else Free.
ProtectVerdict ProtectVerdictGet(const std::vector<ProtectPart>& parts);
// "write protected", "not protected" or "not checked".
std::string_view ProtectVerdictText(ProtectVerdict verdict);
// Why a part was not checked: the module's text of a check's result, or that
// no check of this CPU compares the part.
std::string_view ProtectUncheckedText(const ProtectPart& part);
