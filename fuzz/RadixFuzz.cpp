// Digit text conversion against a reference built from the C library: the
// character check by isdigit and isxdigit, the value by strtol, clamped to
// 2147483647. Both the export (text up to its first zero byte, as a host's
// string object carries it) and the parsers' own entry (the whole input, zero
// bytes included) must agree with it.
//
// Input: one selector byte for the radix, four bytes of a radix of the
// input's own (used when the selector asks for it), then the text.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "kocpu/kocpu.h"
#include "text/RadixConvert.h"

namespace {

constexpr int32_t Radixes[] = {10, 16, 8, 2, 0, 1, 36, 37, -1, INT32_MIN, INT32_MAX, 3};

struct Expected {
    uint32_t result;
    int32_t value;
};

// The conversion as the C library does it, in the default locale.
Expected ReferenceConvert(std::string_view text, int32_t radix) {
    if (text.empty()) return {ResultDeviceNameError, 0};
    auto inClass = [radix](char c) {
        const int character = static_cast<unsigned char>(c);
        return radix == 10 ? std::isdigit(character) != 0 : std::isxdigit(character) != 0;
    };
    if (!inClass(text[0])) return {ResultDeviceNameError, 0};
    for (char c : text) {
        if (!inClass(c)) return {ResultDeviceNumberError, 0};
    }
    const std::string copy(text);
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), nullptr, radix);
    // A radix strtoll refuses gives 0; an overflow gives LLONG_MAX, which the
    // clamp turns into the same value as any other large number.
    return {0, value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value)};
}

constexpr int32_t Marker = 0x5A5A5A5A;

void AgreementCheck(const char* entry, uint32_t result, int32_t value, const Expected& expected,
                    std::string_view text, int32_t radix) {
    FUZZ_CHECK(result == expected.result, "%s: result 0x%X, reference 0x%X for \"%.*s\" radix %d",
               entry, result, expected.result, static_cast<int>(text.size()), text.data(), radix);
    if (result == 0) {
        FUZZ_CHECK(value == expected.value, "%s: %d, reference %d for \"%.*s\" radix %d", entry,
                   value, expected.value, static_cast<int>(text.size()), text.data(), radix);
    } else {
        FUZZ_CHECK(value == Marker, "%s: destination written on result 0x%X", entry, result);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FieldReader reader(data, size);
    const uint8_t selector = reader.Value<uint8_t>(0);
    const int32_t ownRadix = reader.Value<int32_t>(10);
    const size_t textStart = size < 5 ? size : 5;
    const int32_t radix = selector < std::size(Radixes) ? Radixes[selector] : ownRadix;
    const std::string_view whole(reinterpret_cast<const char*>(data) + textStart, size - textStart);

    int32_t value = Marker;
    uint32_t result = RadixTextConvert(whole, radix, &value);
    AgreementCheck("parser entry", result, value, ReferenceConvert(whole, radix), whole, radix);

    static KoCommunicationCPU* const cpu = CommunicationCPUWren();
    const std::string text(whole.substr(0, whole.find('\0')));
    KoString string = KoStringCreate(text.c_str());
    value = Marker;
    result = RadixConvert(cpu, string, radix, &value);
    FUZZ_CHECK(text == KoStringTextGet(string), "RadixConvert changed the host's string");
    AgreementCheck("export", result, value, ReferenceConvert(text, radix), text, radix);
    KoStringRelease(string);
    return 0;
}
