// One case of a differential run: an object of one family on each side, the
// same set-up stored in both, then a stream of generated calls of every
// export, each answer of one side compared with the other's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Library.h"

namespace differential {

// Where a worker is, kept in memory its parent can read after a crash.
struct Progress {
    uint64_t caseIndex = 0;
    uint32_t exportId = 0;
    uint32_t side = 0;  // 0 base, 1 work
};

struct Options {
    uint64_t seed = 1;
    uint64_t calls = 5000000;
    uint32_t callsPerCase = 400;
    uint32_t jobs = 4;
    uint32_t examples = 3;         // difference reports printed of each kind
    bool strictDiagnosis = false;  // a diagnosis's reason or span counts as a difference too
    bool trace = false;            // print every call, its arguments and the base's answer
    std::array<bool, ExportCount> available{};  // the exports both builds have
    Progress* progress = nullptr;               // where the worker is, or none
};

// What a worker saw, summed by the parent.
struct Tally {
    uint64_t calls[ExportCount] = {};
    uint64_t differences[ExportCount] = {};  // those that fail the run
    uint64_t diagnosisDifferences = 0;       // reason and span alone
    uint64_t cases = 0;
    // How far the generated calls reach, from the base side's answers: the
    // calls answered 0, the diagnosis reasons met, and the results of
    // DeviceCheckConvert by family (0, name, number, points, block, other).
    uint64_t accepted[ExportCount] = {};
    uint64_t reasons[32] = {};
    uint64_t checkResults[7][6] = {};
    uint64_t locationsFound = 0;                // DeviceLocationGet calls that found a point
    uint64_t familyCalls[7][ExportCount] = {};  // calls by the family of the case's object
};

// The difference reports of a worker: [0] those that fail the run, [1] a
// diagnosis's reason or span alone; each report ends in ReportEnd.
struct Reports {
    std::string text[2];
    uint32_t shown[2] = {0, 0};  // up to the options' examples of each
};
constexpr char ReportEnd = '\x1E';

// What a worker saw, through a pipe to its parent.
bool TallyAndReportsWrite(int fd, const Tally& tally, const Reports& reports);
bool TallyAndReportsRead(int fd, Tally& tally, Reports& reports);

// Adds what one worker saw to the sum.
void TallyAdd(Tally& sum, const Tally& part);

// Runs case number index. A case that rewrites the process-wide card
// information table runs in a child process of its own, so that every case
// starts from the tables as loaded and replays alone with --case.
void CaseRun(const Api& base, const Api& work, const Options& options, uint64_t index, Tally& tally,
             Reports& reports);

}  // namespace differential
