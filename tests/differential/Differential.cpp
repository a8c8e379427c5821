// The differential: a base build of the library and a working build loaded
// side by side, the same generated calls made on both, every answer compared.
//
//   kocpu_differential BASE.so WORK.so [--calls N] [--seed S] [--jobs J]
//                      [--examples E] [--calls-per-case C] [--strict-diagnosis]
//                      [--case K [--trace]]
//
// The cases are spread over J worker processes. Each case makes one object of
// one family on each side, stores the same generated set-up in both and asks
// both the same generated calls; a case that rewrites the process-wide card
// information table runs in a child process, so every case starts from the
// tables as loaded. Case K of seed S is the same calls on every run: --case K
// runs it alone, --trace prints each of its calls with the base's answer.
// Reports show the arguments and both answers, the differing fields marked.
// Exit status: 0 when the answers agree, 1 on a difference (a diagnosis's
// reason or span only with --strict-diagnosis), 2 when the run could not be
// made (a build that does not load, two copies that are not separate, a
// worker that crashed: its case and export are named).
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Generate.h"
#include "Library.h"
#include "Outcome.h"
#include "Run.h"

namespace differential {

// Walks bytes_ as a run of entries, each a kind byte, a label pointer and a payload whose size
// depends on the kind, and gives one "label=value" line per entry in recorded order. Nothing marks
// where an entry ends, so every branch must consume exactly its own payload or all later entries
// are misread.
std::vector<std::string> Outcome::Lines() const {
    std::vector<std::string> lines;
    size_t at = 0;
    // Copies with memcpy because entries are packed and a value may start at an unaligned offset.
    const auto take = [&](void* into, size_t size) {
        std::memcpy(into, bytes_.data() + at, size);
        at += size;
    };
    while (at < bytes_.size()) {
        const char kind = bytes_[at++];
        // The entry holds the label's address, not its characters, so the bytes can be rendered
        // only in a process where that address still leads to the same string.
        const char* label = nullptr;
        take(&label, sizeof label);
        std::string line = label;
        line += '=';
        char text[64];
        if (kind == 'V') {
            uint64_t value = 0;
            take(&value, sizeof value);
            // The hex shows all 64 bits, the decimal only the low 32 read as signed: 0xFFFFFFFF
            // prints as "0xFFFFFFFF (-1)".
            std::snprintf(text, sizeof text, "0x%" PRIX64 " (%" PRId64 ")", value,
                          static_cast<int64_t>(static_cast<int32_t>(value)));
            line += text;
        } else if (kind == 'N') {
            // A null has no payload, so the position already stands at the next entry.
            line += "null";
        } else {
            uint32_t length = 0;
            take(&length, sizeof length);
            const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
            // Moves past the payload before it is rendered; data still points at its first byte.
            at += length;
            if (kind == 'B') {
                for (uint32_t i = 0; i < length; ++i) {
                    std::snprintf(text, sizeof text, "%02X", data[i]);
                    line += text;
                }
            } else {
                line += '"';
                for (uint32_t i = 0; i < length; ++i) {
                    // Quote and backslash are escaped along with the unprintable bytes, so the
                    // closing quote is unmistakable and a line feed, shown as \x0A, cannot break
                    // the line.
                    if (data[i] >= 0x20 && data[i] < 0x7F && data[i] != '\\' && data[i] != '"') {
                        line += static_cast<char>(data[i]);
                    } else {
                        std::snprintf(text, sizeof text, "\\x%02X", data[i]);
                        line += text;
                    }
                }
                line += '"';
            }
        }
        lines.push_back(line);
    }
    return lines;
}

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: kocpu_differential BASE.so WORK.so [--calls N] [--seed S] [--jobs J]\n"
                 "       [--examples E] [--calls-per-case C] [--strict-diagnosis]\n"
                 "       [--case K [--trace]]\n");
}

// Base 0 lets the prefix choose the radix: 16, 0x10 and 020 are the same number. Text that is no
// number gives 0, which main refuses for --jobs and --calls-per-case.
uint64_t Number(const char* text) { return std::strtoull(text, nullptr, 0); }

}  // namespace

}  // namespace differential

int main(int argc, char** argv) {
    using namespace differential;
    Options options;
    std::vector<std::string> paths;
    bool single = false;
    uint64_t singleCase = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that needs a value but comes last matches no branch above the final one, and
        // its leading dash keeps it from being taken as a path, so it ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (argument == "--calls" && hasValue) {
            options.calls = Number(argv[++i]);
        } else if (argument == "--seed" && hasValue) {
            options.seed = Number(argv[++i]);
        } else if (argument == "--jobs" && hasValue) {
            options.jobs = static_cast<uint32_t>(Number(argv[++i]));
        } else if (argument == "--examples" && hasValue) {
            options.examples = static_cast<uint32_t>(Number(argv[++i]));
        } else if (argument == "--calls-per-case" && hasValue) {
            options.callsPerCase = static_cast<uint32_t>(Number(argv[++i]));
        } else if (argument == "--case" && hasValue) {
            single = true;
            singleCase = Number(argv[++i]);
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--strict-diagnosis") {
            options.strictDiagnosis = true;
        } else if (!argument.empty() && argument[0] != '-') {
            paths.push_back(argument);
        } else {
            Usage();
            return 2;
        }
    }
    // The callsPerCase value is a divisor below, and with no jobs there would be no worker to run
    // a case.
    if (paths.size() != 2 || options.jobs == 0 || options.callsPerCase == 0) {
        Usage();
        return 2;
    }

    // mkdtemp writes the chosen name over the X's, so this must be a writable array; folder then
    // points into it.
    char folderTemplate[] = "/tmp/kocpu-differential-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr) {
        std::fprintf(stderr, "kocpu_differential: cannot make a temporary folder\n");
        return 2;
    }
    Library base, work;
    std::string error;
    // The second load runs only after the first succeeded, so error still holds the message of the
    // load that failed.
    const bool loaded = LibraryLoad(paths[0], folder, "base.so", base, error) &&
                        LibraryLoad(paths[1], folder, "work.so", work, error);
    // the copies stay mapped; their files are not needed any more
    unlink(base.copyPath.c_str());
    unlink(work.copyPath.c_str());
    // rmdir removes only an empty folder, so it follows both unlinks. All three come before the
    // check of loaded, so that a failed start is cleaned up too.
    rmdir(folder);
    if (!loaded || !LibrariesSeparateCheck(base, work, error)) {
        std::fprintf(stderr, "kocpu_differential: %s\n", error.c_str());
        return 2;
    }
    std::printf("base %s\nwork %s\n", base.path.c_str(), work.path.c_str());
    const Api* apis[2] = {&base.api, &work.api};
    // Counts through the export list in the order the macro expands it, giving the same ids that
    // ExportNameGet takes later. An export missing on either side is marked unavailable for both.
    uint32_t id = 0;
#define KOCPU_DIFFERENTIAL_AVAILABLE(name) \
    options.available[id++] = apis[0]->name != nullptr && apis[1]->name != nullptr;
    KOCPU_DIFFERENTIAL_EXPORTS(KOCPU_DIFFERENTIAL_AVAILABLE)
#undef KOCPU_DIFFERENTIAL_AVAILABLE
    if (!base.missing.empty()) std::printf("not in base, not called:%s\n", base.missing.c_str());
    if (!work.missing.empty()) std::printf("not in work, not called:%s\n", work.missing.c_str());
    std::printf("the two copies are separate: own code for each export, own process-wide table\n");

    const auto start = std::chrono::steady_clock::now();
    Tally total;
    std::vector<std::string> reports[2];  // the reports of every worker, by kind
    // Cuts a worker's joined text at each ReportEnd and drops the separator. A last piece without
    // one is kept as well: end is then npos, and substr stops at the end of the text.
    const auto reportsKeep = [&](const Reports& part) {
        for (int kind = 0; kind < 2; ++kind) {
            const std::string& text = part.text[kind];
            for (size_t at = 0; at < text.size();) {
                const size_t end = text.find(ReportEnd, at);
                reports[kind].push_back(text.substr(at, end - at));
                at = end == std::string::npos ? text.size() : end + 1;
            }
        }
    };
    // A single case runs in this process, without workers or a pipe, and its limit of 1000
    // examples replaces any --examples value.
    if (single) {
        options.examples = 1000;
        Reports part;
        CaseRun(base.api, work.api, options, singleCase, total, part);
        reportsKeep(part);
    } else {
        // Rounds up to whole cases: 1001 calls at 100 per case make 11 cases, so somewhat more
        // calls than asked for may be planned.
        const uint64_t cases = (options.calls + options.callsPerCase - 1) / options.callsPerCase;
        // Mapped as shared before the forks, so what a worker notes here stays readable to the
        // parent after that worker has crashed.
        void* shared = mmap(nullptr, sizeof(Progress) * options.jobs, PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) {
            std::fprintf(stderr, "kocpu_differential: no shared memory for the workers\n");
            return 2;
        }
        auto* progress = static_cast<Progress*>(shared);
        std::vector<std::pair<pid_t, int>> workers;
        for (uint32_t w = 0; w < options.jobs; ++w) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::fprintf(stderr, "kocpu_differential: pipe failed\n");
                return 2;
            }
            // fork copies unwritten stdio text into the child; emptying the buffer first keeps a
            // flush there from printing the parent's lines again.
            std::fflush(stdout);
            const pid_t child = fork();
            if (child < 0) {
                std::fprintf(stderr, "kocpu_differential: fork failed\n");
                return 2;
            }
            if (child == 0) {
                close(fds[0]);
                options.progress = &progress[w];
                Tally tally;
                Reports part;
                // Workers take cases in strides: with 3 jobs, worker 1 runs 1, 4, 7 and so on.
                // Each index falls to exactly one worker, and none has to ask another for work.
                for (uint64_t index = w; index < cases; index += options.jobs) {
                    CaseRun(base.api, work.api, options, index, tally, part);
                }
                // _exit skips the exit handlers and static destructors inherited from the parent.
                // Status 3 tells the parent that the results could not be written.
                _exit(TallyAndReportsWrite(fds[1], tally, part) ? 0 : 3);
            }
            // While the parent held this end open, reading from a dead worker would never reach
            // the end of the pipe. Closing it before the next fork also keeps later workers from
            // inheriting it.
            close(fds[1]);
            workers.emplace_back(child, fds[0]);
        }
        bool complete = true;
        for (uint32_t w = 0; w < workers.size(); ++w) {
            const auto [child, fd] = workers[w];
            Tally tally;
            Reports part;
            // Read before waitpid: a worker with more output than the pipe holds blocks until
            // someone reads, so waiting for its exit first could hang both.
            const bool got = TallyAndReportsRead(fd, tally, part);
            close(fd);
            int status = 0;
            waitpid(child, &status, 0);
            // Results count only if they arrived whole and the worker exited with 0. After a
            // failure the loop goes on, so the remaining workers are still read, reaped and
            // reported.
            if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                const Progress& at = progress[w];
                std::fprintf(stderr,
                             "kocpu_differential: worker %u failed (%s %d) in case %" PRIu64
                             ", %s on the %s side; replay: --seed %" PRIu64 " --case %" PRIu64 "\n",
                             w, WIFSIGNALED(status) ? "signal" : "status",
                             WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
                             at.caseIndex, ExportNameGet(at.exportId),
                             at.side == 0 ? "base" : "work", options.seed, at.caseIndex);
                complete = false;
                continue;
            }
            TallyAdd(total, tally);
            reportsKeep(part);
        }
        munmap(shared, sizeof(Progress) * options.jobs);
        // Totals that lack a worker's cases are not printed as if they were a result.
        if (!complete) return 2;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (int kind = 0; kind < 2; ++kind) {
        // The limit holds for each kind separately and over all workers together: --examples 3
        // prints at most 6 reports, those of the lowest-numbered workers first.
        for (size_t i = 0; i < reports[kind].size() && i < options.examples; ++i) {
            std::fputs(reports[kind][i].c_str(), stdout);
        }
    }
    uint64_t calls = 0, differences = 0;
    std::printf("%-34s %12s %12s %10s\n", "export", "calls", "answered 0", "differ");
    for (uint32_t i = 0; i < ExportCount; ++i) {
        std::printf("%-34s %12" PRIu64 " %12" PRIu64 " %10" PRIu64 "\n", ExportNameGet(i),
                    total.calls[i], total.accepted[i], total.differences[i]);
        calls += total.calls[i];
        differences += total.differences[i];
    }
    std::printf("DeviceCheckConvert by family: %12s %12s %12s %12s %12s %12s\n", "0", "name",
                "number", "points", "block", "other");
    for (size_t f = 0; f < std::size(total.checkResults); ++f) {
        std::printf("%29s:", FamilyNames[f]);
        for (uint64_t count : total.checkResults[f]) std::printf(" %12" PRIu64, count);
        std::printf("\n");
    }
    std::printf("diagnosis reasons met (base):");
    for (size_t i = 0; i < std::size(total.reasons); ++i) {
        if (total.reasons[i] != 0) std::printf(" %zu:%" PRIu64, i, total.reasons[i]);
    }
    std::printf("\n");
    std::printf("DeviceLocationGet found points in %" PRIu64 " of %" PRIu64 " calls (base)\n",
                total.locationsFound, total.calls[Export_DeviceLocationGet]);
    std::string unreached;
    for (uint32_t i = 0; i < ExportCount; ++i) {
        for (size_t f = 0; f < std::size(total.familyCalls); ++f) {
            // Exports that one build lacks are left out here, having been named at the start.
            if (options.available[i] && total.familyCalls[f][i] == 0) {
                unreached += std::string(" ") + ExportNameGet(i) + "@" + FamilyNames[f];
            }
        }
    }
    std::printf("exports not called with an object of some family:%s\n",
                unreached.empty() ? " none" : unreached.c_str());
    uint32_t uncalled = 0;
    // Adds 1 for each export with no calls, including those unavailable in one of the builds.
    for (uint32_t i = 0; i < ExportCount; ++i) uncalled += total.calls[i] == 0;
    std::printf("seed %" PRIu64 ": %" PRIu64 " cases, %" PRIu64
                " calls on each side in %.1f s (%.0f calls/s), %u exports not called\n",
                options.seed, total.cases, calls, seconds, calls / (seconds > 0 ? seconds : 1),
                uncalled);
    std::printf("differences: %" PRIu64 "; diagnosis reason or span only: %" PRIu64 "%s\n",
                differences, total.diagnosisDifferences,
                options.strictDiagnosis ? " (counted as differences)" : " (allowed)");
    // Only the sum over the exports decides the status; diagnosisDifferences is printed but not
    // consulted here.
    return differences == 0 ? 0 : 1;
}
