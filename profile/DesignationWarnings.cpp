// Warnings on accepted designations, from the module's reading of them.
#include "DesignationWarnings.h"

#include <algorithm>
#include <cstring>

namespace {

// A digit prefix is K and one digit; no device name begins with K, so an
// accepted text that does has one.
size_t DigitPrefixSize(std::string_view text) { return text.size() >= 2 && text[0] == 'K' ? 2 : 0; }

bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The block number of a block head that names its device first (EM3\EM5),
// read from its third character on as the C library's atol reads: blanks, a
// sign, then the digits up to the first other character; none give 0. The
// value saturates well above the last block, which an accepted text is within.
int64_t BlockHeadNumberRead(std::string_view head) {
    size_t at = 2;
    while (at < head.size() && Blank(head[at])) ++at;
    bool negative = false;
    if (at < head.size() && (head[at] == '+' || head[at] == '-')) negative = head[at++] == '-';
    int64_t value = 0;
    for (; at < head.size() && head[at] >= '0' && head[at] <= '9'; ++at) {
        if (value < 1000000) value = 10 * value + (head[at] - '0');
    }
    return negative ? -value : value;
}

void WarningAppend(std::string& out, std::string_view why, std::string_view readAs) {
    if (!out.empty()) out += "; ";
    out += why;
    out += ": read as ";
    out += readAs;
}

}  // namespace

int DesignationWarningsAppend(std::string_view text, const DesignationReading& reading,
                              std::string& out) {
    const uint32_t form = KOCPU_TYPE_FORM(reading.type);
    // The text in its parts: a digit prefix, the device (with a block head in
    // front of a backslash, if any) and a bit suffix.
    const size_t prefixSize = form != KOCPU_FORM_PLAIN ? DigitPrefixSize(text) : 0;
    const std::string_view prefix = text.substr(0, prefixSize);
    size_t end = text.size();
    if (form == KOCPU_FORM_WORD_BIT) end = std::min(text.find('.', prefixSize), text.size());
    const std::string_view suffix = text.substr(end);
    std::string_view device = text.substr(prefixSize, end - prefixSize);

    // Each warning names its cause and ends in the whole reading, built here
    // from the parts as the module read them.
    std::string readAs;
    std::string why[3];
    int count = 0;
    if (form == KOCPU_FORM_DIGITS) readAs += prefix;
    if (form == KOCPU_FORM_WORD_BIT && !prefix.empty()) {
        why[count++] = "digit prefix " + std::string(prefix) + " dropped for the bit suffix";
    }
    const size_t backslash = device.find('\\');
    if (backslash != std::string_view::npos) {
        const std::string_view head = device.substr(0, backslash);
        device = device.substr(backslash + 1);
        std::string block;
        if (reading.name.find('\\') != std::string_view::npos) {
            // An extended file register block: ER and decimal digits, which
            // may have leading zeros that the name keeps (ER01\R).
            std::string_view digits = head.substr(std::min<size_t>(2, head.size()));
            while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
            block = "ER" + std::string(digits);
            if (block != head) {
                why[count++] = "block " + std::string(head) + " is block " + std::string(digits);
            }
        } else {
            // A head that names the device and then its block (Robin), read
            // as atol reads; the name the module gives has no head.
            const std::string number = std::to_string(BlockHeadNumberRead(head));
            block = std::string(reading.name) + number;
            if (block != head) {
                why[count++] = "block head " + std::string(head) + " is block " + number;
            }
        }
        readAs += block;
        readAs += '\\';
    }
    readAs += device;
    // One character left is a device name alone, read as its number 0.
    if (device.size() == 1 && backslash == std::string_view::npos && reading.number == 0) {
        why[count++] = "no number after " + std::string(device);
        readAs += '0';
    }
    readAs += suffix;
    for (int i = 0; i < count; ++i) WarningAppend(out, why[i], readAs);
    return count;
}

int DesignationWarningsFind(KoCommunicationCPU* cpu, std::string_view text, std::string& out) {
    if (std::memchr(text.data(), '\0', text.size())) return 0;
    DeviceDesignationRecord record{
        KoStringBytesCreate(text.data(), static_cast<uint32_t>(text.size())),
        -1,
        1,
        nullptr,
        0,
        0,
        0};
    int count = 0;
    if (DeviceCheckConvert(cpu, &record) == 0) {
        const DesignationReading reading{KoStringTextGet(record.deviceName), record.deviceNumber,
                                         record.deviceType};
        count = DesignationWarningsAppend(text, reading, out);
    }
    KoStringRelease(record.deviceName);
    KoStringRelease(record.designation);
    return count;
}
