// One copy of the shared library loaded into the process of its own: every
// export reached through a function pointer of that copy, typed by the public
// header, so that two copies (a base and a working tree, or one build twice)
// answer side by side without sharing any state.
#pragma once

#include <cstdint>
#include <string>

#include "Exports.h"
#include "kocpu/kocpu.h"

namespace differential {

// Every export of the interface, as a member of the same name.
struct Api {
#define KOCPU_DIFFERENTIAL_MEMBER(name) decltype(&::name) name = nullptr;
    KOCPU_DIFFERENTIAL_EXPORTS(KOCPU_DIFFERENTIAL_MEMBER)
#undef KOCPU_DIFFERENTIAL_MEMBER
};

// The index of each export in the per-export call counts.
enum ExportId : uint32_t {
#define KOCPU_DIFFERENTIAL_ID(name) Export_##name,
    KOCPU_DIFFERENTIAL_EXPORTS(KOCPU_DIFFERENTIAL_ID)
#undef KOCPU_DIFFERENTIAL_ID
        ExportCount
};

// The export's name by its index.
const char* ExportNameGet(uint32_t id);

// A private copy of the library file at path, loaded with its symbols kept
// local: the copy lives in a fresh file of its own, so that loading the same
// build twice still gives two copies with two sets of tables and locks.
struct Library {
    std::string path;      // what was asked for
    std::string copyPath;  // the private copy that was loaded
    void* handle = nullptr;
    Api api;
    std::string missing;  // exports of the header this build lacks (an older base)
};

// Loads the library; on failure says why in error and returns false. An
// export the build lacks is left null and named in missing.
bool LibraryLoad(const std::string& path, const std::string& folder, const std::string& copyName,
                 Library& library, std::string& error);

// Checks that two loaded copies are two: no export of one is an export of the
// other, each export both have lies in its own copy's file, and the process-wide table
// that CardInformationAddressChange rewrites is a separate table in each.
// Returns false with the reason in error.
bool LibrariesSeparateCheck(const Library& base, const Library& work, std::string& error);

}  // namespace differential
