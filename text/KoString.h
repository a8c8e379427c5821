// The string object that carries text across the exported interface: one
// pointer to a reference-counted, immutable, NUL-terminated narrow text. Null
// is the empty string. Strings the module hands out for table names can be
// immortal: references to them cost nothing and never free anything.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "kocpu/kocpu.h"
#include "text/RadixConvert.h"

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
// reference it held before is released. Fields mostly hold immortal table
// names, so the release is called only for a string that counts references.
inline void KoStringAssign(KoString* field, KoString value) noexcept {
    KoString previous = *field;
    *field = value;
    if (previous != nullptr &&
        previous->references.load(std::memory_order_relaxed) != KoStringRep::ImmortalReferences) {
        KoStringRelease(previous);
    }
}

// Immortal strings <prefix><n><suffix> for every n from First to Last, each n
// in decimal without leading zeros, with texts built at compile time: names a
// family forms from a number (ER12\R of the file register block 12) handed
// out without memory in the way they are usually typed. Prefix and suffix are
// string literals.
template <uint32_t First, uint32_t Last, size_t PrefixSize, size_t SuffixSize>
class KoStringNumberedTable {
    static_assert(First <= Last && PrefixSize >= 1 && SuffixSize >= 1);
    static constexpr size_t DigitsMost = [] {
        size_t digits = 1;
        for (uint32_t n = Last; n >= 10; n /= 10) ++digits;
        return digits;
    }();
    static constexpr size_t Count = Last - First + 1;
    static constexpr size_t Width = PrefixSize - 1 + DigitsMost + SuffixSize;  // with the NUL

    struct Texts {
        char text[Count][Width]{};
        uint32_t length[Count]{};
    };

    static constexpr Texts TextsBuild(std::string_view prefix, std::string_view suffix) {
        Texts texts;
        for (size_t i = 0; i < Count; ++i) {
            char* text = texts.text[i];
            size_t length = 0;
            for (char c : prefix) text[length++] = c;
            char digits[DigitsMost]{};
            size_t digitCount = 0;
            for (uint32_t n = First + static_cast<uint32_t>(i); digitCount == 0 || n != 0;
                 n /= 10) {
                digits[digitCount++] = static_cast<char>('0' + n % 10);
            }
            while (digitCount != 0) text[length++] = digits[--digitCount];
            for (char c : suffix) text[length++] = c;
            texts.length[i] = static_cast<uint32_t>(length);
        }
        return texts;
    }

    template <size_t... Index>
    constexpr KoStringNumberedTable(std::string_view prefix, std::string_view suffix,
                                    std::index_sequence<Index...>)
        : texts_(TextsBuild(prefix, suffix)),
          reps_{{KoStringRep::ImmortalReferences, texts_.length[Index], texts_.text[Index]}...},
          prefix_(prefix),
          suffix_(suffix) {}

    Texts texts_;
    KoStringRep reps_[Count];
    std::string_view prefix_;
    std::string_view suffix_;

public:
    constexpr KoStringNumberedTable(const char (&prefix)[PrefixSize],
                                    const char (&suffix)[SuffixSize])
        : KoStringNumberedTable(std::string_view(prefix, PrefixSize - 1),
                                std::string_view(suffix, SuffixSize - 1),
                                std::make_index_sequence<Count>{}) {}

    // The immortal string of number n, from First to Last: the text with n
    // written without leading zeros.
    KoString Get(uint64_t n) const noexcept { return const_cast<KoStringRep*>(&reps_[n - First]); }

    // The immortal string whose text is exactly text, or null when text is
    // not one of the table's (another number, leading zeros, a sign, other
    // characters).
    KoString Find(std::string_view text) const noexcept {
        if (text.size() <= prefix_.size() + suffix_.size() || !text.starts_with(prefix_) ||
            !text.ends_with(suffix_)) {
            return nullptr;
        }
        const std::string_view digits =
            text.substr(prefix_.size(), text.size() - prefix_.size() - suffix_.size());
        if (digits.size() > DigitsMost || (digits.size() > 1 && digits[0] == '0')) return nullptr;
        size_t at = 0;
        const uint64_t n = DigitsConsume(digits, at, 10);
        if (at != digits.size() || n < First || n > Last) return nullptr;
        return const_cast<KoStringRep*>(&reps_[n - First]);
    }
};
