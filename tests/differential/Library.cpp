// Loading the two copies of the library and proving them separate.
#include "Library.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace differential {

namespace {

constexpr const char* ExportNames[] = {
#define KOCPU_DIFFERENTIAL_NAME(name) #name,
    KOCPU_DIFFERENTIAL_EXPORTS(KOCPU_DIFFERENTIAL_NAME)
#undef KOCPU_DIFFERENTIAL_NAME
};
static_assert(std::size(ExportNames) == ExportCount);

bool FileCopy(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return static_cast<bool>(out.flush());
}

// The file a code address lies in, "" if none.
std::string FileOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "";
    return info.dli_fname;
}

// The export's address as a plain pointer, for comparison only.
template <typename Function>
const void* AddressOf(Function function) {
    const void* address = nullptr;
    static_assert(sizeof function == sizeof address);
    std::memcpy(&address, &function, sizeof address);
    return address;
}

}  // namespace

const char* ExportNameGet(uint32_t id) { return id < ExportCount ? ExportNames[id] : "?"; }

bool LibraryLoad(const std::string& path, const std::string& folder, const std::string& copyName,
                 Library& library, std::string& error) {
    library.path = path;
    library.copyPath = folder + "/" + copyName;
    if (!FileCopy(path, library.copyPath)) {
        error = "cannot copy " + path + " to " + library.copyPath;
        return false;
    }
    library.handle = dlopen(library.copyPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load " + library.copyPath + ": " + (reason ? reason : "?");
        return false;
    }
#define KOCPU_DIFFERENTIAL_RESOLVE(name)                                                  \
    library.api.name = reinterpret_cast<decltype(&::name)>(dlsym(library.handle, #name)); \
    if (library.api.name == nullptr) library.missing += " " #name;
    KOCPU_DIFFERENTIAL_EXPORTS(KOCPU_DIFFERENTIAL_RESOLVE)
#undef KOCPU_DIFFERENTIAL_RESOLVE
    // what every case needs to make its objects and strings
    if (library.api.KoStringCreate == nullptr || library.api.CommunicationCPUWren == nullptr ||
        library.api.DeleteCPU == nullptr || library.api.CardInformationAddressChange == nullptr) {
        error = path + " is not a build of this library: it lacks" + library.missing;
        return false;
    }
    return true;
}

bool LibrariesSeparateCheck(const Library& base, const Library& work, std::string& error) {
    if (base.handle == work.handle) {
        error = "both libraries were loaded as one handle";
        return false;
    }
    bool separate = true;
#define KOCPU_DIFFERENTIAL_SEPARATE(name)                                                          \
    if (base.api.name == nullptr || work.api.name == nullptr) {                                    \
    } else if (AddressOf(base.api.name) == AddressOf(work.api.name) ||                             \
               FileOf(AddressOf(base.api.name)) != base.copyPath ||                                \
               FileOf(AddressOf(work.api.name)) != work.copyPath) {                                \
        if (separate) error = std::string(#name) + " does not lie in its own copy of the library"; \
        separate = false;                                                                          \
    }
    KOCPU_DIFFERENTIAL_EXPORTS(KOCPU_DIFFERENTIAL_SEPARATE)
#undef KOCPU_DIFFERENTIAL_SEPARATE
    if (!separate) return false;

    // The card information table is the one piece of state the library keeps
    // for the whole process. Rewrite it in the base copy (in a child process,
    // so that the run itself starts from the tables as loaded): the working
    // copy must not see it. A group whose entry the change does not move
    // proves nothing, so every CPU code group is tried as the source.
    const pid_t child = fork();
    if (child < 0) {
        error = "fork failed";
        return false;
    }
    if (child == 0) {
        const Api& a = base.api;
        const Api& b = work.api;
        KoCommunicationCPU* cpuA = a.CommunicationCPUWren();
        KoCommunicationCPU* cpuB = b.CommunicationCPUWren();
        if (cpuA == nullptr || cpuB == nullptr) _exit(3);
        a.CpuCodeSet(cpuA, 130);
        b.CpuCodeSet(cpuB, 130);
        uint32_t addressA = 0, addressB = 0, flag = 0;
        a.CardInformationAddressGet(cpuA, &addressA, &flag);
        b.CardInformationAddressGet(cpuB, &addressB, &flag);
        for (uint32_t code : {161u, 152u, 163u, 164u, 146u}) {
            a.CardInformationAddressChange(cpuA, code);
            uint32_t changedA = 0, nowB = 0;
            a.CardInformationAddressGet(cpuA, &changedA, &flag);
            b.CardInformationAddressGet(cpuB, &nowB, &flag);
            if (nowB != addressB) _exit(1);      // the working copy saw the change
            if (changedA != addressA) _exit(0);  // proven separate
        }
        _exit(2);  // no change moved the entry: not proven
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        error = "the separation probe did not finish";
        return false;
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return true;
        case 1:
            error = "a change of the card information table in one copy reached the other";
            return false;
        case 2:
            error = "no card information change moved the base copy's entry: separation unproven";
            return false;
        default:
            error = "the separation probe could not make its objects";
            return false;
    }
}

}  // namespace differential
