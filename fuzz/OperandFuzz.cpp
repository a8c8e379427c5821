// Device address records of arbitrary bytes through the operand formatter,
// DeviceAddressTextGet and DeviceAddressConvert on every family.
//
// Input: the 10-byte record (device code, qualifier code, number low, number
// high, modifiers, extension modifiers, little-endian), then bytes that are
// written behind the end of the record's token stream: the rendering must not
// look past the stream's counted length, so it must come out the same with
// those bytes as with the zeros the encoder leaves. The same bytes are also
// rendered as a token stream of their own.
//
// The oracles: the formatter renders the plain form straight from the record
// and every form through the token stream, and the two must give the same
// text; the text a family hands out is the formatter's; and where a family
// finds a plain device, its text read back as a designation names that device
// at the record's number.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzSetup.h"
#include "operand/OperandFormat.h"
#include "kocpu/kocpu.h"

namespace {

using fuzz::Factories;

// A text: within the room, ended by a zero byte, empty when the rendering
// failed, and printable unless it quotes the bytes of a string constant.
void TextCheck(bool rendered, const OperandText& text, const char* stage) {
    FUZZ_CHECK(text.length <= OperandTextRoom, "%s: %u characters", stage, text.length);
    FUZZ_CHECK(text.characters[text.length] == 0, "%s: no zero byte after the text", stage);
    if (!rendered) {
        FUZZ_CHECK(text.length == 0, "%s failed but left \"%s\"", stage, text.characters);
        return;
    }
    if (text.View().find_first_of("'\"") != std::string_view::npos) return;
    for (uint32_t i = 0; i < text.length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text.characters[i]);
        FUZZ_CHECK(c >= 0x20 && c < 0x7F, "%s: byte 0x%02X in the text", stage, c);
    }
}

bool SameText(const OperandText& a, const OperandText& b) { return a.View() == b.View(); }

// The letter a timer or counter code puts after the T or C of its text, so
// that it names the sub-kind's device (T5 of code 0xC1 is TS5).
char SubKindLetterGet(uint8_t deviceCode) {
    switch (deviceCode) {
        case 0xC0:
        case 0xC3:
            return 'C';
        case 0xC1:
        case 0xC4:
            return 'S';
        case 0xC2:
        case 0xC5:
            return 'N';
        default:
            return 0;
    }
}

// A plain device without modifiers that the family found: its text, read
// back as a designation, either is refused (the number lies past the points
// of the object, or the family reads the number in another radix) or names
// the record's number.
void DesignationReadBack(KoCommunicationCPU* cpu, size_t family, const DeviceAddressRecord& record,
                         const OperandText& text) {
    std::string designation(text.View());
    if (const char letter = SubKindLetterGet(record.deviceCode)) designation.insert(1, 1, letter);
    KoString name = KoStringCreate(designation.c_str());
    DeviceDesignationRecord read{name, -1, 1, nullptr, -1, -1, -1};
    const uint32_t result = DeviceCheckConvert(cpu, &read);
    if (result == 0) {
        FUZZ_CHECK(read.deviceNumber == record.numberLow,
                   "family %zu reads %s back as number %d, not %u", family, designation.c_str(),
                   read.deviceNumber, record.numberLow);
    }
    KoStringRelease(read.deviceName);
    KoStringRelease(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(DeviceAddressRecord)) return 0;
    DeviceAddressRecord record;
    static_assert(sizeof record == 10);
    std::memcpy(&record, data, sizeof record);
    const uint8_t* tail = data + sizeof record;
    const size_t tailSize = size - sizeof record;

    OperandText text;
    const bool formatted = OperandFormat(record, &text);
    TextCheck(formatted, text, "OperandFormat");

    // Every record through the token stream, read only up to its length: the
    // plain form that OperandFormat renders without it must come out the same.
    auto stream = std::make_unique<OperandTokenStream>();
    const bool encoded = OperandEncode(record, stream.get());
    FUZZ_CHECK(stream->length <= 26, "a stream of %u bytes", stream->length);
    for (uint32_t i = stream->length; i < OperandTokenStreamSize; ++i) {
        FUZZ_CHECK(stream->bytes[i] == 0, "byte %u behind the stream is not zero", i);
    }
    if (!encoded) FUZZ_CHECK(!formatted, "formatted a record that does not encode");
    if (encoded) {
        OperandText rendered;
        const bool renderedOk = OperandRender(*stream, &rendered);
        TextCheck(renderedOk, rendered, "OperandRender");
        FUZZ_CHECK(renderedOk == formatted && SameText(rendered, text),
                   "the token stream gives \"%s\", OperandFormat \"%s\"", rendered.characters,
                   text.characters);
        auto dirty = std::make_unique<OperandTokenStream>(*stream);
        for (uint32_t i = dirty->length, j = 0; i < OperandTokenStreamSize && j < tailSize;
             ++i, ++j) {
            dirty->bytes[i] = tail[j];
        }
        OperandText dirtyText;
        const bool dirtyOk = OperandRender(*dirty, &dirtyText);
        FUZZ_CHECK(dirtyOk == renderedOk && SameText(dirtyText, rendered),
                   "bytes past the stream's length changed the rendering: \"%s\" / \"%s\"",
                   dirtyText.characters, rendered.characters);
    }

    // The tail as a stream of its own, of any length the buffer holds.
    if (tailSize > 0) {
        auto own = std::make_unique<OperandTokenStream>();
        own->length = tail[0] % (OperandTokenStreamSize + 1);
        std::memcpy(own->bytes, tail + 1, std::min<size_t>(tailSize - 1, OperandTokenStreamSize));
        OperandText ownText;
        TextCheck(OperandRender(*own, &ownText), ownText, "OperandRender of the tail");
    }

    // Only a plain device without the @ mark and without a digit count names
    // a device of the tables; everything else is a name error.
    static KoCommunicationCPU* cpus[std::size(Factories)] = {};
    const bool plain = (record.qualifierCode == 0 || record.qualifierCode == record.deviceCode) &&
                       (record.modifiers & 0x0800) == 0 && (record.modifiers & 0x2000) == 0;
    for (size_t family = 0; family < std::size(Factories); ++family) {
        if (cpus[family] == nullptr) {
            cpus[family] = Factories[family]();
            fuzz::SetupStore(cpus[family], fuzz::SetupDefault());
        }
        KoCommunicationCPU* cpu = cpus[family];

        KoString handed = nullptr;
        const uint32_t textResult = DeviceAddressTextGet(cpu, &record, &handed);
        FUZZ_CHECK(textResult == (formatted ? 0 : ResultDeviceNameError),
                   "family %zu: text answer 0x%X for a record that %s", family, textResult,
                   formatted ? "renders" : "does not render");
        FUZZ_CHECK(std::string_view(KoStringTextGet(handed)) == text.View(),
                   "family %zu hands out \"%s\" for \"%s\"", family, KoStringTextGet(handed),
                   text.characters);
        KoStringRelease(handed);

        constexpr uint32_t Marker = 0x5A5A5A5A;
        uint32_t value = Marker;
        const uint32_t result = DeviceAddressConvert(cpu, &record, &value);
        FUZZ_CHECK(result == 0 || result == ResultDeviceNameError, "family %zu answered 0x%X",
                   family, result);
        if (result != 0) {
            FUZZ_CHECK(value == Marker, "family %zu wrote the value on 0x%X", family, result);
            continue;
        }
        FUZZ_CHECK(formatted && plain, "family %zu converted a record that names no device (%s)",
                   family, text.characters);
        FUZZ_CHECK(value <= 0xFFFF, "family %zu: device code 0x%X", family, value);
        if (record.modifiers == 0) DesignationReadBack(cpu, family, record, text);
    }
    return 0;
}
