// The string object that carries text across the exported interface: one
// pointer to a reference-counted, immutable, NUL-terminated narrow text. Null
// is the empty string. Strings the module hands out for table names can be
// immortal: references to them cost nothing and never free anything.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "kocpu/kocpu.h"

struct KoStringRep {
    // ImmortalReferences marks a string that lives as long as the module.
    static constexpr uint32_t ImmortalReferences = 0xFFFFFFFF;

    std::atomic<uint32_t> references;
    uint32_t length;
    const char* text;
};

// A string with static storage, e.g. a device name of a table.
struct KoStringStatic {
    KoStringRep rep;
    constexpr explicit KoStringStatic(std::string_view text)
        : rep{KoStringRep::ImmortalReferences, static_cast<uint32_t>(text.size()), text.data()} {}
    KoString Get() const { return const_cast<KoStringRep*>(&rep); }
};

inline std::string_view KoStringView(KoString string) noexcept {
    return string == nullptr ? std::string_view{} : std::string_view{string->text, string->length};
}

// A new reference to a copy of text. An empty text gives the immortal empty
// string, which needs no memory, so that null means only one thing: no memory
// could be obtained (or the text is too long for a 32-bit length).
KoString KoStringMake(std::string_view text) noexcept;

// Stores value in an output field: the field takes over the reference and the
// reference it held before is released.
inline void KoStringAssign(KoString* field, KoString value) noexcept {
    KoString previous = *field;
    *field = value;
    KoStringRelease(previous);
}
