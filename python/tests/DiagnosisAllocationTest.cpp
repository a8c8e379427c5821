// The binding's diagnosis when memory runs out: each allocation of one
// diagnosis fails in turn. The module then makes no diagnosis and leaves its
// answer as it was; the binding must still judge the text, never read the
// untouched answer as an acceptance. A failure in the binding's own copies
// throws std::bad_alloc, which Python sees as MemoryError. The program
// replaces the global allocator with one that fails on demand, so it is a
// test program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "Designations.h"
#include "Families.h"
#include "ProfileLoad.h"
#include "tests/FailingAllocator.h"

namespace {

// text   result                    why
struct Judged {
    std::string_view text;
    uint32_t result;
};
constexpr Judged JudgedTexts[] = {
    {"d100", ResultDeviceNameError},  // device names are upper case; D100 is suggested
    {"D100", ResultSuccess},          // word device D, well inside every family's points
};

TEST(DiagnosisAllocationFailure, TheTextIsStillJudged) {
    const CpuShared cpu = CpuSharedCreate(ProfileDefaultGet(*FamilyFind("wren")));
    for (const Judged& judged : JudgedTexts) {
        SCOPED_TRACE(std::string(judged.text));
        int64_t answered = 0;  // runs with a failed allocation that still answered
        bool completed = false;
        for (int64_t failing = 0; failing < 1000 && !completed; ++failing) {
            SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
            FailureInjected = false;
            AllocationsBeforeFailure = failing;
            DiagnosisFacts facts;
            bool threw = false;
            Armed = true;
            try {
                facts = DesignationDiagnose(cpu.get(), judged.text, -1, false);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            Armed = false;
            AllocationsBeforeFailure = -1;
            if (!FailureInjected) {
                // Every allocation made: the module's own diagnosis.
                EXPECT_FALSE(threw);
                EXPECT_EQ(facts.result, judged.result);
                EXPECT_TRUE(facts.reason.has_value());
                EXPECT_FALSE(facts.message.empty());
                completed = true;
                continue;
            }
            if (threw) continue;
            ++answered;
            EXPECT_EQ(facts.result, judged.result);
            EXPECT_FALSE(facts.message.empty());
        }
        EXPECT_TRUE(completed) << "no end to the allocations";
        EXPECT_GT(answered, 0) << "no failure reached the module's diagnosis";
    }
}

}  // namespace
