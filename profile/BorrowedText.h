// A designation borrowed for one call: the module reads it by its length, so a
// NUL inside the text is part of what it judges, not the end of it. The
// string lives in the holder, so no allocation is made per designation.
// Shared by the bindings, which hand the module texts they do not own.
#pragma once

#include <cstdint>
#include <string_view>

#include "kocpu/kocpu.h"

class BorrowedText {
public:
    explicit BorrowedText(std::string_view text)
        : string_(KoStringBorrow(&holder_, text.data(), static_cast<uint32_t>(text.size()))) {}
    BorrowedText(const BorrowedText&) = delete;
    BorrowedText& operator=(const BorrowedText&) = delete;
    KoString& Get() { return string_; }

private:
    KoStringBorrowed holder_;
    KoString string_;
};
