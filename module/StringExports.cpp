// Strings a host makes from a pointer and a length: a copy the host owns, or
// a borrowed string in the host's own memory that costs no allocation.
#include <cstddef>
#include <new>

#include "text/KoString.h"

// The host's holder is the module's string record, laid out where the host
// cannot see it.
static_assert(sizeof(KoStringBorrowed) == sizeof(KoStringRep));
static_assert(alignof(KoStringBorrowed) >= alignof(KoStringRep));
static_assert(std::atomic<uint32_t>::is_always_lock_free,
              "a borrowed holder is plain memory: its counter needs no lock of its own");

extern "C" KOCPU_API KoString KOCPU_CALL KoStringBytesCreate(const char* text,
                                                             uint32_t length) noexcept {
    return KoStringMake(text == nullptr ? std::string_view{} : std::string_view{text, length});
}

// An immortal string: references to it are never counted, so no call
// releases or keeps the holder's memory.
extern "C" KOCPU_API KoString KOCPU_CALL KoStringBorrow(KoStringBorrowed* holder, const char* text,
                                                        uint32_t length) noexcept {
    if (holder == nullptr || text == nullptr || length == 0) return KoStringMake({});
    return new (holder) KoStringRep{KoStringRep::ImmortalReferences, length, text};
}
