// radix: digit text to a number (RadixConvert). A refusal says which
// character is at fault and why; an accepted text whose number the module
// could not give exactly (a value past the largest 32-bit number, or digits
// the radix does not have past the class check) carries a warning.
#include <fmt/format.h>

#include <iostream>

#include "Commands.h"
#include "Designations.h"
#include "LineWriter.h"

namespace {

// Adds the radix subcommand, which converts digit text to a number through RadixConvert on a CPU
// object made from the session's profile. The text goes to the conversion as typed, and the
// outcome is printed as a single row.
struct RadixOptions {
    std::string text;
    int32_t radix = 10;
};

constexpr int64_t ValueLimit = 2147483647;  // a larger value is given as this

// A radix of 10 takes the decimal digits; any other the hexadecimal digits,
// whatever radix the number is then read in.
bool InClass(char c, int32_t radix) {
    if (c >= '0' && c <= '9') return true;
    return radix != 10 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

std::string_view ClassText(int32_t radix) {
    return radix == 10 ? "a decimal digit (0-9)" : "a hexadecimal digit (0-9, A-F, a-f)";
}

// The length of the character at the start of text: 1 for ASCII, the
// length of its UTF-8 sequence, or 0 where it is none.
size_t CharacterLength(std::string_view text) {
    return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : Utf8SequenceLength(text, 0);
}

bool Utf8Is(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = CharacterLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool ControlIs(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The text as a message quotes it: a text of UTF-8 as it is but for control
// bytes, any other with every byte past ASCII as \xHH too.
std::string QuotedText(std::string_view text) {
    const bool utf8 = Utf8Is(text);
    std::string quoted = "'";
    for (char c : text) {
        const bool plain = !ControlIs(c) && (utf8 || static_cast<unsigned char>(c) < 0x80);
        quoted +=
            plain ? std::string(1, c) : fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
    }
    return quoted + "'";
}

// The character at the start of text as a message names it: quoted where
// it is printable, a control byte or a byte of no UTF-8 character by value.
std::string CharacterText(std::string_view text) {
    const size_t length = CharacterLength(text);
    if (length == 0 || ControlIs(text[0])) {
        return fmt::format("byte 0x{:02X}", static_cast<unsigned char>(text[0]));
    }
    return fmt::format("'{}'", text.substr(0, length));
}

std::string RefusalText(std::string_view text, int32_t radix, uint32_t result) {
    const std::string what = fmt::format("{} is not a number in radix {}", QuotedText(text), radix);
    if (text.empty()) return what + ": the text is empty";
    for (size_t i = 0; i < text.size(); ++i) {
        if (InClass(text[i], radix)) continue;
        return fmt::format("{}: {}{}, is not {}", what,
                           i == 0 ? "its first character, " : fmt::format("character {}, ", i + 1),
                           CharacterText(text.substr(i)), ClassText(radix));
    }
    return ResultCodeTextGet(result);  // refused for a reason the text does not show
}

// Where the reading of the number in its radix stops and whether it went
// past the limit: the digits are read from the left up to the first that is
// no digit of the radix; radix 0 reads octal after a leading 0, else decimal.
struct Reading {
    size_t stop;  // the characters read
    bool clamped;
    int32_t radix;  // the radix read in
};

Reading ReadingGet(std::string_view text, int32_t radix) {
    Reading reading{0, false, radix == 0 ? (text.starts_with('0') ? 8 : 10) : radix};
    int64_t value = 0;
    for (; reading.stop < text.size(); ++reading.stop) {
        const char c = text[reading.stop];
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (digit < 0 || digit >= reading.radix) break;
        if (!reading.clamped) value = value * reading.radix + digit;
        if (value > ValueLimit) reading.clamped = true;
    }
    return reading;
}

std::string WarningText(std::string_view text, int32_t radix) {
    const Reading reading = ReadingGet(text, radix);
    std::string warning;
    if (reading.stop < text.size()) {
        warning =
            fmt::format("the number ends before character {}, {}, which is no digit in radix {}",
                        reading.stop + 1, CharacterText(text.substr(reading.stop)), reading.radix);
    }
    if (reading.clamped) {
        if (!warning.empty()) warning += "; ";
        warning += fmt::format("the digits exceed {} and the value is clamped to it", ValueLimit);
    }
    return warning;
}

int RadixRun(const Session& session, const RadixOptions& options) {
    // The module converts radix 0 (octal after a leading 0, else decimal) and
    // 2 to 36; any other it answers 0 for every text.
    if (options.radix < 0 || options.radix == 1 || options.radix > 36) {
        throw UsageError(fmt::format("--radix: {} is no radix the module converts (0, or 2 to 36)",
                                     options.radix));
    }
    const OutputFormat format = session.FormatGet();
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    KoText text(options.text);
    int32_t value = 0;
    const uint32_t result = RadixConvert(cpu.get(), text.Get(), options.radix, &value);
    const std::string warning = result == 0 ? WarningText(options.text, options.radix) : "";
    const bool table = format == OutputFormat::Table;
    Rows rows{{"text", "radix", "result", "value", "message"}, {}};
    Cell message = NoneCell();
    if (result != 0) {
        message = TextCell(RefusalText(options.text, options.radix, result));
    } else if (table && !warning.empty()) {
        message = TextCell("warning: " + warning);
    }
    rows.rows.push_back({TextCell(options.text), NumberCell(options.radix), ResultCell(result),
                         result == 0 ? NumberCell(value) : NoneCell(), message});
    if (!table) {
        rows.keys.push_back("warning");
        rows.rows.back().push_back(warning.empty() ? NoneCell() : TextCell(warning));
    }
    DocumentPrint(std::cout, DocumentHeadMake(profile), {{"radix", rows}}, format);
    return result == 0 ? 0 : 1;
}

}  // namespace

void RadixCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<RadixOptions>();
    auto* command = app.add_subcommand("radix", "Digit text to a number (RadixConvert)");
    command->add_option("text", options->text, "Digits, without sign or prefix")->required();
    command->add_option("--radix", options->radix,
                        "0 or 2 to 36 (default 10); 10 takes the digits 0-9, any other 0-9, A-F, "
                        "a-f, read up to the first that is no digit of the radix");
    command->footer("Examples:\n  kocpu radix 1234\n  kocpu radix --radix 16 7FF --json");
    command->callback([&session, options] {
        session.action = [&session, options] { return RadixRun(session, *options); };
    });
}
