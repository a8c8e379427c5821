// Creation, sharing and release of string objects: the ground floor every
// layer above may use.
#include "text/KoString.h"

#include <cstring>
#include <new>

namespace {
// Heap strings are one block, header and characters together, whose count starts at 1 for the
// caller. Copying raises the count, and the release that drops it to zero frees the block. Null
// and immortal strings pass through both untouched.
constinit const KoStringStatic EmptyString{""};
}

KoString KoStringMake(std::string_view text) noexcept {
    if (text.empty()) return EmptyString.Get();
    // Keeps the length cast below lossless: the longest text accepted is 0xFFFFFFFE bytes.
    if (text.size() >= KoStringRep::ImmortalReferences) return nullptr;
    // Through the global allocator, so that tests counting allocations see it.
    void* storage = ::operator new(sizeof(KoStringRep) + text.size() + 1, std::nothrow);
    if (storage == nullptr) return nullptr;
    char* characters = static_cast<char*>(storage) + sizeof(KoStringRep);
    std::memcpy(characters, text.data(), text.size());
    characters[text.size()] = '\0';
    return new (storage) KoStringRep{1, static_cast<uint32_t>(text.size()), characters};
}

extern "C" KOCPU_API KoString KOCPU_CALL KoStringCreate(const char* text) noexcept {
    return KoStringMake(text == nullptr ? std::string_view{} : std::string_view{text});
}

extern "C" KOCPU_API KoString KOCPU_CALL KoStringCopy(KoString string) noexcept {
    // Counting an immortal string would wrap 0xFFFFFFFF to 0 and write to a const object.
    if (string != nullptr &&
        string->references.load(std::memory_order_relaxed) != KoStringRep::ImmortalReferences) {
        string->references.fetch_add(1, std::memory_order_relaxed);
    }
    return string;
}

extern "C" KOCPU_API void KOCPU_CALL KoStringRelease(KoString string) noexcept {
    if (string == nullptr ||
        string->references.load(std::memory_order_relaxed) == KoStringRep::ImmortalReferences) {
        return;
    }
    // fetch_sub returns the count before the subtraction, so 1 marks the last reference.
    // Acquire-release orders other threads' earlier uses before the destruction.
    if (string->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        string->~KoStringRep();
        ::operator delete(string);
    }
}

extern "C" KOCPU_API const char* KOCPU_CALL KoStringTextGet(KoString string) noexcept {
    // Null yields a terminated empty text, matching the length 0 reported below.
    return string == nullptr ? "" : string->text;
}

extern "C" KOCPU_API uint32_t KOCPU_CALL KoStringLengthGet(KoString string) noexcept {
    return string == nullptr ? 0 : string->length;
}
