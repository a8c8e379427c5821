// The one way the tool's printers write bytes: a bounded line writer. Each
// operation asks for the room its longest form needs with one compare and
// writes only inside it; when the room runs short the writer grows its own
// storage or, writing to the output stream, hands what it holds to the
// stream and takes fresh room there. Nothing is written past the room asked
// for, nothing is taken back, and no copy reads or writes past a piece's end.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "ByteScan.h"
#include "OutputStream.h"

// Where a line writer's bytes go: storage of its own, read back with View,
// or the output stream's buffer, handed over when the writer is done.
class LineStore {
public:
    LineStore() = default;
    explicit LineStore(OutputStream& out) : out_(&out) {}
    LineStore(const LineStore&) = delete;
    LineStore& operator=(const LineStore&) = delete;

    // Own storage: the bytes written by writers since the last Clear.
    std::string_view View() const { return {storage_.data(), used_}; }
    void Clear() { used_ = 0; }

private:
    friend class LineWriter;
    // A writer's room: from p (the next byte) to end.
    struct Room {
        char* p;
        char* end;
    };
    [[gnu::always_inline]] Room Open(size_t size) {
        if (out_ == nullptr) return OwnOpen(size);
        begin_ = out_->Reserve(size);
        return {begin_, begin_ + out_->RoomGet()};
    }
    Room OwnOpen(size_t size);
    // Keeps the bytes up to p and gives room for size more.
    Room Refill(char* p, size_t size);
    // Keeps the bytes up to p, then bytes, and gives room for more.
    Room LongPut(char* p, std::string_view bytes);
    [[gnu::always_inline]] void Close(char* p) {
        if (out_ == nullptr) {
            used_ = static_cast<size_t>(p - storage_.data());
            return;
        }
        const auto size = static_cast<size_t>(p - begin_);
        out_->Commit(size);
        before_ += size;
    }
    // Bytes written through this store before begin_.
    size_t Before() const { return before_; }

    OutputStream* out_ = nullptr;
    std::string storage_;    // own storage; its size is the room
    size_t used_ = 0;        // own storage: bytes kept
    char* begin_ = nullptr;  // where the open writer started in the room
    size_t before_ = 0;      // bytes written through the store before begin_
};

// Writes into a store. The room's two pointers are the writer's own and
// never leave it (the store's slow paths take and return them by value), so
// that they stay in registers while the bytes are written.
class LineWriter {
public:
    explicit LineWriter(LineStore& store) : store_(store) {
        const LineStore::Room room = store.Open(SmallRoom);
        p_ = room.p, end_ = room.end;
    }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    // Hands what was written to the store. A line given up halfway (an
    // exception on its way) is not handed over: the writer has nothing to
    // undo, so that its pointers never need to be in memory.
    void Done() { store_.Close(p_); }

    // Room for size bytes at the returned pointer; the caller writes at most
    // size and then Advances to the end of what it wrote.
    [[gnu::always_inline]] char* Room(size_t size) {
        if (static_cast<size_t>(end_ - p_) < size) [[unlikely]] {
            const LineStore::Room room = store_.Refill(p_, size);
            p_ = room.p, end_ = room.end;
        }
        return p_;
    }
    void Advance(char* to) { p_ = to; }

    [[gnu::always_inline]] void Put(char c) { *Room(1) = c, ++p_; }
    [[gnu::always_inline]] void Put(std::string_view bytes) {
        if (static_cast<size_t>(end_ - p_) < bytes.size()) [[unlikely]] {
            const LineStore::Room room = store_.LongPut(p_, bytes);
            p_ = room.p, end_ = room.end;
            return;
        }
        p_ = BytesCopy(p_, bytes.data(), bytes.size());
    }
    // A piece known when the tool is built: one copy of its fixed size.
    template <size_t Size>
    [[gnu::always_inline]] void Put(const char (&piece)[Size]) {
        std::memcpy(Room(Size - 1), piece, Size - 1);
        p_ += Size - 1;
    }
    // head, then text between quotes: text that needs no escaping, a JSON
    // member with its name, say. One room for all.
    [[gnu::always_inline]] void PutQuoted(std::string_view head, std::string_view text) {
        const size_t size = head.size() + text.size() + 2;
        if (static_cast<size_t>(end_ - p_) < size) [[unlikely]] {
            // Piece by piece, each growing or spilling as it needs.
            Put(head), Put('"'), Put(text), Put('"');
            return;
        }
        char* p = BytesCopy(p_, head.data(), head.size());
        *p++ = '"';
        p = BytesCopy(p, text.data(), text.size());
        *p++ = '"';
        p_ = p;
    }
    // c, then bytes.
    [[gnu::always_inline]] void PutAfter(char c, std::string_view bytes) {
        if (static_cast<size_t>(end_ - p_) < bytes.size() + 1) [[unlikely]] {
            Put(c), Put(bytes);
            return;
        }
        *p_ = c;
        p_ = BytesCopy(p_ + 1, bytes.data(), bytes.size());
    }
    // head, then the decimal text of value.
    [[gnu::always_inline]] void PutDecimal(std::string_view head, int64_t value) {
        if (static_cast<size_t>(end_ - p_) < head.size() + 20) [[unlikely]] {
            Put(head);
            Decimal(value);
            return;
        }
        p_ = DecimalPut(BytesCopy(p_, head.data(), head.size()), value);
    }
    [[gnu::always_inline]] void Spaces(size_t count) {
        constexpr std::string_view Blank = "                                ";
        if (count <= Blank.size()) {
            Put(std::string_view(Blank.data(), count));
            return;
        }
        // A chunk at a time, so that the room asked for stays small.
        for (; count > 0;) {
            const size_t chunk = count < 1024 ? count : 1024;
            std::memset(Room(chunk), ' ', chunk);
            p_ += chunk, count -= chunk;
        }
    }
    // The decimal text of value.
    [[gnu::always_inline]] void Decimal(int64_t value) { p_ = DecimalPut(Room(20), value); }
    // 0x and at least digits hex digits (upper case), more where the value
    // needs them.
    [[gnu::always_inline]] void Hex(uint64_t value, int digits) {
        p_ = HexPut(Room(HexRoom), value, digits);
    }
    // Two hex digits for every byte of bytes.
    [[gnu::always_inline]] void HexBytes(std::string_view bytes) {
        Take(HexBytesWrite(store_, {p_, end_}, bytes));
    }
    // The contents of a JSON string for text, without its quotes; false when
    // text was not UTF-8: each byte that is not is written as U+FFFD.
    [[gnu::always_inline]] bool JsonString(std::string_view text) {
        if (!BytesFind(text, JsonSpecial)) {
            Put(text);
            return true;
        }
        return JsonEscapedPut(text);
    }
    // The CSV cell of text (RFC 4180): quoted, quotes doubled, when it holds a
    // comma, a quote or a line break; else as it is.
    [[gnu::always_inline]] void CsvCell(std::string_view text) {
        if (!BytesFind(text, CsvSpecial)) {
            Put(text);
            return;
        }
        CsvQuotedPut(text);
    }

    // Bytes written through the store since it was made or cleared.
    size_t Size() const { return store_.Before() + static_cast<size_t>(p_ - store_.begin_); }

    // The write of a number: a sign and 19 digits at most; 0x and 16 digits.
    static constexpr size_t HexRoom = 18;
    static inline char* DecimalPut(char* p, int64_t value);
    static inline char* HexPut(char* p, uint64_t value, int digits);

private:
    static constexpr size_t SmallRoom = 256;
    // A short piece is moved with two fixed-size copies that overlap in the
    // middle, each inside the piece, which the compiler makes into a load and
    // a store each.
    [[gnu::always_inline]] static char* BytesCopy(char* p, const char* bytes, size_t size) {
        if (size >= 8 && size <= 16) {
            std::memcpy(p, bytes, 8);
            std::memcpy(p + size - 8, bytes + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(p, bytes, 4);
            std::memcpy(p + size - 4, bytes + size - 4, 4);
        } else if (size > 0 && size < 4) {
            p[0] = bytes[0];
            p[size / 2] = bytes[size / 2];
            p[size - 1] = bytes[size - 1];
        } else if (size > 16) {
            std::memcpy(p, bytes, size);
        }
        return p + size;
    }
    // The slow paths work on a writer of their own over the same store and
    // hand the room back, so that this one's pointers are never seen outside.
    struct Result {
        char* p;
        char* end;
        bool invalid;
    };
    [[gnu::always_inline]] bool JsonEscapedPut(std::string_view text) {
        return !Take(JsonEscapedWrite(store_, {p_, end_}, text));
    }
    [[gnu::always_inline]] void CsvQuotedPut(std::string_view text) {
        Take(CsvQuotedWrite(store_, {p_, end_}, text));
    }
    [[gnu::always_inline]] bool Take(Result result) {
        p_ = result.p, end_ = result.end;
        return result.invalid;
    }
    LineWriter(LineStore& store, LineStore::Room room)
        : store_(store), p_(room.p), end_(room.end) {}
    // Hands the room back to the writer it came from.
    Result Release(bool invalid = false) { return {p_, end_, invalid}; }
    static Result JsonEscapedWrite(LineStore& store, LineStore::Room room, std::string_view text);
    static Result CsvQuotedWrite(LineStore& store, LineStore::Room room, std::string_view text);
    static Result HexBytesWrite(LineStore& store, LineStore::Room room, std::string_view bytes);

    LineStore& store_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

namespace line_writer {

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// Two digits a step, from a table of the pairs.
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

constexpr auto HexPairs = [] {
    std::array<char, 512> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[2 * i] = HexDigits[i >> 4];
        pairs[2 * i + 1] = HexDigits[i & 0xF];
    }
    return pairs;
}();

// The powers of ten, and the digit count of a magnitude from its highest bit:
// a number of bits leaves the count one of two, told apart by one compare.
constexpr auto PowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (auto& entry : powers) entry = power, power *= 10;
    return powers;
}();

constexpr auto DigitCountsByBits = [] {
    // For each bit count 1..64: the digits of 2^(bits-1), the least number
    // with that many bits.
    std::array<uint8_t, 65> counts{};
    counts[0] = 1;
    for (int bits = 1; bits <= 64; ++bits) {
        const uint64_t least = uint64_t{1} << (bits - 1);
        uint8_t count = 1;
        while (count < 20 && least >= PowersOfTen[count]) ++count;
        counts[bits] = count;
    }
    return counts;
}();

inline size_t DigitCount(uint64_t magnitude) {
    const int bits = 64 - __builtin_clzll(magnitude | 1);
    const size_t count = DigitCountsByBits[bits];
    return count + (count < 20 && magnitude >= PowersOfTen[count]);
}

// Writes the digits of magnitude ending at end, two a step from the last one
// back; Unsigned is the narrowest type that holds it, since a 32-bit division
// by 100 is cheaper than a 64-bit one.
template <typename Unsigned>
[[gnu::always_inline]] inline void DigitsPut(char* end, Unsigned magnitude) {
    while (magnitude >= 100) {
        end -= 2;
        std::memcpy(end, &DigitPairs[2 * (magnitude % 100)], 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(end - 2, &DigitPairs[2 * magnitude], 2);
    } else {
        end[-1] = static_cast<char>('0' + magnitude);
    }
}

// The eight hex digits of value, the first in the lowest byte (as they lie in
// memory on a little-endian machine): each nibble is spread to a byte of its
// own, then made a digit in all eight bytes at once.
inline uint64_t HexDigitsOf(uint32_t value) {
    uint64_t x = value;
    x = ((x & 0xFFFF0000u) << 16) | (x & 0xFFFFu);
    x = ((x & 0x0000FF000000FF00u) << 8) | (x & 0x000000FF000000FFu);
    x = ((x & 0x00F000F000F000F0u) << 4) | (x & 0x000F000F000F000Fu);
    // Now byte k holds nibble k from the lowest; a byte above 9 gets 7 more
    // to reach 'A'.
    const uint64_t letters = ((x + 0x0606060606060606u) >> 4) & EveryByte;
    x += 0x3030303030303030u + letters * 7;
    return __builtin_bswap64(x);
}

}  // namespace line_writer

// At most 20 bytes.
namespace line_writer {

// The two digits of a number below 100, at p.
[[gnu::always_inline]] inline char* PairPut(char* p, uint32_t pair) {
    std::memcpy(p, &DigitPairs[2 * pair], 2);
    return p + 2;
}
// One digit for a number below 10, else two.
[[gnu::always_inline]] inline char* LeadPut(char* p, uint32_t lead) {
    if (lead < 10) {
        *p = static_cast<char>('0' + lead);
        return p + 1;
    }
    return PairPut(p, lead);
}

}  // namespace line_writer

// At most 20 bytes. A number below 10^8, the commonest by far, is split by
// its size into pairs of digits, each found with a multiply.
[[gnu::always_inline]] inline char* LineWriter::DecimalPut(char* p, int64_t value) {
    using namespace line_writer;
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0) *p++ = '-';
    if (magnitude < 100) return LeadPut(p, static_cast<uint32_t>(magnitude));
    if (magnitude < 10000) {
        const auto n = static_cast<uint32_t>(magnitude);
        return PairPut(LeadPut(p, n / 100), n % 100);
    }
    if (magnitude < 100000000) {
        const auto n = static_cast<uint32_t>(magnitude);
        const uint32_t high = n / 10000, low = n % 10000;
        if (high < 100) {
            p = LeadPut(p, high);
        } else {
            p = PairPut(LeadPut(p, high / 100), high % 100);
        }
        return PairPut(PairPut(p, low / 100), low % 100);
    }
    // The digits are counted first, so that they are written in place from
    // the last one back.
    const size_t count = DigitCount(magnitude);
    if (magnitude <= UINT32_MAX) {
        DigitsPut(p + count, static_cast<uint32_t>(magnitude));
    } else {
        DigitsPut(p + count, magnitude);
    }
    return p + count;
}

// At most HexRoom bytes, the eight-digit store included.
[[gnu::always_inline]] inline char* LineWriter::HexPut(char* p, uint64_t value, int digits) {
    using namespace line_writer;
    const int needed = value == 0 ? 1 : (67 - __builtin_clzll(value)) / 4;
    const int count = digits < needed ? needed : digits > 16 ? 16 : digits;
    *p++ = '0';
    *p++ = 'x';
    if constexpr (std::endian::native == std::endian::little) {
        if (count <= 8) {
            // The last count of the value's eight digits, moved to the front
            // and stored as one word of eight bytes: 2 + 8 lie within HexRoom.
            const uint64_t all = HexDigitsOf(static_cast<uint32_t>(value)) >> (8 * (8 - count));
            std::memcpy(p, &all, 8);
            return p + count;
        }
    }
    // Two digits a byte, from the last one back.
    int i = count;
    for (; i >= 2; i -= 2, value >>= 8) std::memcpy(p + i - 2, &HexPairs[2 * (value & 0xFF)], 2);
    if (i == 1) p[0] = HexDigits[value & 0xF];
    return p + count;
}

// Length of the UTF-8 sequence at text[i], 0 when it is not one (an
// overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8SequenceLength(std::string_view text, size_t i);

// The CSV cell of text appended to cell.
void CsvCellAppend(std::string& cell, std::string_view text);
