// Every one of the 2^32 bit patterns of a single-precision real through the
// formatter of our own and the C++ library's shortest std::to_chars, in both
// notations, on threads: kocpu_real_text_exhaustive [THREADS], run by hand
// (it takes minutes). Prints the counts and exits 1 if any text differs or a
// pattern of infinity or not-a-number gets a text.
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "operand/RealText.h"

namespace {

struct Counts {
    uint64_t compared = 0;
    uint64_t differ = 0;
    uint64_t refused = 0;
};

// The patterns first, first + step, … below 2^32.
Counts PatternsCompare(uint64_t first, uint64_t step) {
    Counts counts;
    for (uint64_t pattern = first; pattern < (uint64_t{1} << 32); pattern += step) {
        const auto bits = static_cast<uint32_t>(pattern);
        char mine[RealTextRoom];
        if (((bits >> 23) & 0xFFu) == 0xFFu) {
            if (RealTextWrite(bits, RealNotation::Fixed, mine) == 0 &&
                RealTextWrite(bits, RealNotation::Scientific, mine) == 0) {
                ++counts.refused;
            } else if (++counts.differ <= 5) {
                std::printf("0x%08X has a text\n", bits);
            }
            continue;
        }
        for (const RealNotation notation : {RealNotation::Fixed, RealNotation::Scientific}) {
            char library[128];
            const auto result =
                std::to_chars(library, library + sizeof library, std::bit_cast<float>(bits),
                              notation == RealNotation::Fixed ? std::chars_format::fixed
                                                              : std::chars_format::scientific);
            const uint32_t length = RealTextWrite(bits, notation, mine);
            ++counts.compared;
            if (static_cast<size_t>(result.ptr - library) != length ||
                std::memcmp(library, mine, length) != 0) {
                if (++counts.differ <= 5) std::printf("0x%08X differs\n", bits);
            }
        }
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned threadCount = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4;
    if (threadCount == 0 || threadCount > 256) {
        std::fprintf(stderr, "usage: kocpu_real_text_exhaustive [THREADS]\n");
        return 2;
    }
    std::vector<Counts> counts(threadCount);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
        threads.emplace_back(
            [&counts, t, threadCount] { counts[t] = PatternsCompare(t, threadCount); });
    }
    Counts total;
    for (unsigned t = 0; t < threadCount; ++t) {
        threads[t].join();
        total.compared += counts[t].compared;
        total.differ += counts[t].differ;
        total.refused += counts[t].refused;
    }
    std::printf(
        "%llu texts of %llu finite patterns compared, %llu differ; %llu patterns of infinity and "
        "not-a-number refused in both notations\n",
        static_cast<unsigned long long>(total.compared),
        static_cast<unsigned long long>(total.compared / 2),
        static_cast<unsigned long long>(total.differ),
        static_cast<unsigned long long>(total.refused));
    return total.differ == 0 ? 0 : 1;
}
