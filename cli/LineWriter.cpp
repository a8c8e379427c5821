// The line writer's slow paths: growing, spilling, and the texts that need
// escaping or quoting.
#include "LineWriter.h"

#include <algorithm>

using line_writer::HexDigits;

namespace {

constexpr size_t SmallRoom = 256;
// Pieces longer than this go to the stream on their own.
constexpr size_t LongPiece = 4096;

}  // namespace

LineStore::Room LineStore::OwnOpen(size_t size) {
    if (storage_.size() - used_ < size)
        storage_.resize(std::max(2 * storage_.size(), used_ + size));
    begin_ = storage_.data() + used_;
    before_ = used_;
    return {begin_, storage_.data() + storage_.size()};
}

LineStore::Room LineStore::Refill(char* p, size_t size) {
    if (out_ != nullptr) {
        // What is written goes to the stream, which makes room for the rest.
        Close(p);
        return Open(std::max(size, SmallRoom));
    }
    used_ = static_cast<size_t>(p - storage_.data());
    storage_.resize(std::max(2 * storage_.size(), used_ + size) + SmallRoom);
    begin_ = storage_.data() + before_;
    return {storage_.data() + used_, storage_.data() + storage_.size()};
}

LineStore::Room LineStore::LongPut(char* p, std::string_view bytes) {
    if (out_ != nullptr && bytes.size() > LongPiece) {
        Close(p);
        out_->Write(bytes);
        before_ += bytes.size();
        return Open(SmallRoom);
    }
    Room room = Refill(p, bytes.size());
    std::memcpy(room.p, bytes.data(), bytes.size());
    room.p += bytes.size();
    return room;
}

LineWriter::Result LineWriter::HexBytesWrite(LineStore& store, LineStore::Room room,
                                             std::string_view bytes) {
    LineWriter line(store, room);
    // A chunk at a time, each in room asked for at once.
    constexpr size_t Chunk = 1024;
    for (size_t start = 0; start < bytes.size(); start += Chunk) {
        const size_t count = std::min(Chunk, bytes.size() - start);
        char* p = line.Room(2 * count);
        for (size_t i = 0; i < count; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[start + i]);
            *p++ = HexDigits[byte >> 4];
            *p++ = HexDigits[byte & 0xF];
        }
        line.Advance(p);
    }
    return line.Release();
}

LineWriter::Result LineWriter::JsonEscapedWrite(LineStore& store, LineStore::Room room,
                                                std::string_view text) {
    LineWriter line(store, room);
    bool valid = true;
    const char* const end = text.data() + text.size();
    for (const char* c = text.data(); c != end;) {
        // A run of plain bytes goes out in one move.
        const char* const run = c;
        c = JsonPlainRunEnd(c, end);
        line.Put(std::string_view(run, static_cast<size_t>(c - run)));
        if (c == end) break;
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 0x80) {
            const size_t length = Utf8SequenceLength(text, static_cast<size_t>(c - text.data()));
            if (length == 0) {
                line.Put("\xEF\xBF\xBD");  // U+FFFD for a byte that is not UTF-8
                valid = false;
                ++c;
            } else {
                line.Put(std::string_view(c, length));
                c += length;
            }
        } else if (byte == '"' || byte == '\\') {
            char* p = line.Room(2);
            p[0] = '\\';
            p[1] = static_cast<char>(byte);
            line.Advance(p + 2);
            ++c;
        } else {
            char* p = line.Room(6);
            std::memcpy(p, "\\u00", 4);
            p[4] = HexDigits[byte >> 4];
            p[5] = HexDigits[byte & 0xF];
            line.Advance(p + 6);
            ++c;
        }
    }
    return line.Release(!valid);
}

LineWriter::Result LineWriter::CsvQuotedWrite(LineStore& store, LineStore::Room room,
                                              std::string_view text) {
    LineWriter line(store, room);
    line.Put('"');
    // Each quote is written twice: the text up to and with it, then one more.
    for (size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        line.Put(text.substr(0, quote + 1));
        line.Put('"');
        text.remove_prefix(quote + 1);
    }
    line.Put(text);
    line.Put('"');
    return line.Release();
}

size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (length > text.size() - i) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

void CsvCellAppend(std::string& cell, std::string_view text) {
    LineStore store;
    {
        LineWriter line(store);
        line.CsvCell(text);
        line.Done();
    }
    cell += store.View();
}
