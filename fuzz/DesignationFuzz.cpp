// Designations of arbitrary text on every family, with the object's settings
// drawn from the input, through both conversion exports as a host calls them.
//
// Input: the designation text, then a zero byte and the set-up below. A field
// that the input does not reach keeps its default: a Wren object whose points
// are 2048 for X, Y, M, L, S, B and F, 256 for the timers, counters, SM and SD,
// 1024 for D, W and R, with a 16 KB cassette, no comments and blocks 1 to 3 of
// the extended file registers present; a Plover object gets W ranges at 0x100
// and 0x1000 and an X range at 0x40. So plain text alone is a useful input.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzSetup.h"
#include "cpu/KoCommunicationCPUWren.h"
#include "designation/DesignationFault.h"
#include "designation/DesignationReader.h"
#include "designation/DesignationVocabulary.h"
#include "kocpu/kocpu.h"
#include "text/KoString.h"

namespace {

using namespace fuzz;

constexpr int32_t Marker = 0x5A5A5A5A;
constexpr uint8_t MarkerByte = 0xA5;

struct ConvertOutcome {
    uint32_t result;
    int32_t count;
    int32_t deviceType = Marker;
    int32_t deviceNumber = Marker;
    uint8_t address[4] = {MarkerByte, MarkerByte, MarkerByte, MarkerByte};
};

ConvertOutcome HostDeviceConvert(KoCommunicationCPU* cpu, KoString designation, int32_t count) {
    ConvertOutcome out{0, count};
    KoString field = designation;
    DeviceConvertRequest request{&field, out.address, &out.count, &out.deviceType,
                                 &out.deviceNumber};
    out.result = DeviceConvert(cpu, &request);
    FUZZ_CHECK(field == designation, "DeviceConvert changed the host's designation field");
    return out;
}

struct CheckOutcome {
    uint32_t result;
    int32_t deviceType;
    int32_t deviceNumber;
    int32_t radix;
    std::string deviceName;
    bool nameKept;
    bool nameImmortal;
};

// The record's deviceName holds a string of the host's: a failure must leave
// it, a success replaces it (and releases the host's reference, so the host
// keeps a second one to compare with).
CheckOutcome HostDeviceCheckConvert(KoCommunicationCPU* cpu, KoString designation, int32_t count,
                                    int32_t accessMode) {
    KoString hostName = KoStringCreate("host");
    DeviceDesignationRecord record{designation, count,  accessMode, KoStringCopy(hostName),
                                   Marker,      Marker, Marker};
    CheckOutcome out{};
    out.result = DeviceCheckConvert(cpu, &record);
    FUZZ_CHECK(record.designation == designation && record.count == count &&
                   record.accessMode == accessMode,
               "DeviceCheckConvert changed an input field");
    out.deviceType = record.deviceType;
    out.deviceNumber = record.deviceNumber;
    out.radix = record.radix;
    out.nameKept = record.deviceName == hostName;
    out.deviceName = KoStringTextGet(record.deviceName);
    out.nameImmortal = record.deviceName != nullptr &&
                       record.deviceName->references.load() == KoStringRep::ImmortalReferences;
    FUZZ_CHECK(out.deviceName.size() == KoStringLengthGet(record.deviceName),
               "the name's length disagrees with its text");
    KoStringRelease(record.deviceName);
    KoStringRelease(hostName);
    return out;
}

// A type word: the unit in bits 0-7, the digit count or bit number in 8-15,
// the form in 16-19, nothing above.
bool TypeWordValid(int32_t type) {
    const uint32_t word = static_cast<uint32_t>(type);
    const uint32_t unit = word & 0xFF;
    const uint32_t parameter = (word >> 8) & 0xFF;
    const uint32_t form = (word >> 16) & 0xF;
    if ((word >> 20) != 0 || (unit != 1 && unit != 2 && unit != 5)) return false;
    if (form == 0) return parameter == 0;
    if (form == 1) return parameter >= 1 && parameter <= 8 && unit != 2;
    if (form == 2) return parameter <= 15 && unit == 2;
    return false;
}

// The explained reading of the diagnosis must answer what DeviceCheckConvert
// answers and leave the same record, name a reason and bytes that lie inside
// the text, and on success report the address DeviceConvert writes.
// DeviceCheckConvert's answers with access mode 1 and with the host's own
// come from the caller; the host's mode is a second pass only where it
// differs from 1.
void ReadingsCheck(KoCommunicationCPU* cpu, KoString designation, std::string_view text,
                   const Setup& setup, const ConvertOutcome& convert, const CheckOutcome& modeOne,
                   const CheckOutcome& hostMode) {
    auto* model = static_cast<KoCommunicationCPUWren*>(cpu);  // every family derives from it
    const std::pair<int32_t, const CheckOutcome*> passes[] = {{1, &modeOne},
                                                              {setup.accessMode, &hostMode}};
    const size_t passCount = setup.accessMode == 1 ? 1 : 2;
    for (const auto& [accessMode, answer] : std::span(passes, passCount)) {
        const CheckOutcome& check = *answer;
        DeviceDesignationRecord record{designation, setup.count, accessMode, nullptr,
                                       Marker,      Marker,      Marker};
        DesignationFault fault;
        const uint32_t result = DesignationExplain(model->DesignationTablesGet(),
                                                   model->SettingsGet(), &record, &fault);
        const std::string name = KoStringTextGet(record.deviceName);
        KoStringRelease(record.deviceName);
        FUZZ_CHECK(result == check.result && fault.result == result,
                   "explained 0x%X (fault 0x%X), DeviceCheckConvert 0x%X", result, fault.result,
                   check.result);
        FUZZ_CHECK(record.deviceType == check.deviceType &&
                       record.deviceNumber == check.deviceNumber && record.radix == check.radix &&
                       (result != 0 || name == check.deviceName),
                   "the explained reading left another record than DeviceCheckConvert");
        FUZZ_CHECK((fault.reason == ReasonAccepted) == (result == 0) &&
                       DesignationReasonNameGet(fault.reason)[0] != '\0',
                   "reason %u on result 0x%X", fault.reason, result);
        const bool spanInside =
            fault.position == -1
                ? fault.length == 0
                : fault.position >= 0 && fault.length >= 0 &&
                      static_cast<size_t>(fault.position) + static_cast<size_t>(fault.length) <=
                          text.size();
        FUZZ_CHECK(spanInside, "bytes at fault %d + %d in a text of %zu", fault.position,
                   fault.length, text.size());
        if (accessMode == 1 && result == 0 && convert.result == 0) {
            const uint32_t address = convert.address[0] | convert.address[1] << 8 |
                                     static_cast<uint32_t>(convert.address[2]) << 16;
            // DeviceConvert hands out the address's three low bytes.
            FUZZ_CHECK((fault.address & 0xFFFFFF) == address,
                       "explained address 0x%llX, DeviceConvert 0x%X",
                       static_cast<long long>(fault.address), address);
        }
        if (accessMode == 1 && result == ResultDevicePointsError) {
            FUZZ_CHECK(fault.available == convert.count, "explained available %d, DeviceConvert %d",
                       fault.available, convert.count);
        }
    }
}

void ConversionsCheck(KoCommunicationCPU* cpu, std::string_view text, const Setup& setup) {
    KoString designation = KoStringCreate(std::string(text).c_str());
    const std::vector<uint8_t> stateBefore = ObjectStateGet(cpu);

    const ConvertOutcome convert = HostDeviceConvert(cpu, designation, setup.count);
    FUZZ_CHECK(DesignationResultIs(convert.result), "DeviceConvert answered 0x%X", convert.result);
    FUZZ_CHECK(convert.address[3] == MarkerByte, "DeviceConvert wrote a fourth address byte");
    if (convert.result == ResultDevicePointsError) {
        // How much still fits: never negative, and less than was asked for.
        FUZZ_CHECK(convert.count >= 0 && convert.count < setup.count,
                   "available %d for a count of %d", convert.count, setup.count);
    } else {
        FUZZ_CHECK(convert.count == setup.count, "the count changed on result 0x%X",
                   convert.result);
    }
    if (convert.result != 0) {
        FUZZ_CHECK(convert.deviceType == Marker && convert.deviceNumber == Marker &&
                       convert.address[0] == MarkerByte && convert.address[1] == MarkerByte &&
                       convert.address[2] == MarkerByte,
                   "DeviceConvert wrote an output on result 0x%X", convert.result);
    } else {
        FUZZ_CHECK(TypeWordValid(convert.deviceType), "type word 0x%X", convert.deviceType);
    }

    // With access mode 1 and the same count both exports run the same parse.
    const CheckOutcome check = HostDeviceCheckConvert(cpu, designation, setup.count, 1);
    FUZZ_CHECK(check.result == convert.result, "DeviceCheckConvert 0x%X, DeviceConvert 0x%X",
               check.result, convert.result);
    if (check.result == 0) {
        FUZZ_CHECK(
            check.deviceType == convert.deviceType && check.deviceNumber == convert.deviceNumber,
            "type 0x%X/0x%X number %d/%d", check.deviceType, convert.deviceType, check.deviceNumber,
            convert.deviceNumber);
        FUZZ_CHECK(check.radix == 10 || check.radix == 16, "radix %d", check.radix);
        // The normalised name is part of what the host wrote (M of M9000 or
        // SM9000, ER1\R of ER1\R100, EM of EM3\EM100).
        FUZZ_CHECK(!check.nameKept && !check.deviceName.empty() &&
                       text.find(check.deviceName) != std::string_view::npos,
                   "name \"%s\"", check.deviceName.c_str());
        // In the families with forms only a file register block begins with
        // E: its name is the block prefix as typed with the R behind it, and
        // typed without leading zeros it is an immortal string, which costs
        // no memory.
        if (text[0] == 'E' &&
            static_cast<KoCommunicationCPUWren*>(cpu)->DesignationTablesGet().rules->forms) {
            const std::string_view typed = text.substr(0, text.find('\\') + 2);
            FUZZ_CHECK(check.deviceName == typed, "block form name \"%s\"",
                       check.deviceName.c_str());
            const bool plain = typed[2] != '0';
            FUZZ_CHECK(check.nameImmortal == plain, "block form name \"%s\" %s",
                       check.deviceName.c_str(), check.nameImmortal ? "immortal" : "allocated");
        }
    } else {
        FUZZ_CHECK(check.nameKept && check.radix == Marker,
                   "deviceName or radix written on result 0x%X", check.result);
    }

    // The host's own access mode: word access only ever refuses more.
    const CheckOutcome hostMode =
        HostDeviceCheckConvert(cpu, designation, setup.count, setup.accessMode);
    FUZZ_CHECK(DesignationResultIs(hostMode.result), "DeviceCheckConvert answered 0x%X",
               hostMode.result);
    if (hostMode.result == 0) {
        FUZZ_CHECK(check.result == 0 && hostMode.deviceType == check.deviceType &&
                       hostMode.deviceNumber == check.deviceNumber &&
                       hostMode.deviceName == check.deviceName && hostMode.radix == check.radix,
                   "access mode %d converts what mode 1 does not, or differently",
                   setup.accessMode);
    } else {
        FUZZ_CHECK(hostMode.nameKept && hostMode.radix == Marker,
                   "deviceName or radix written on result 0x%X", hostMode.result);
        if (setup.accessMode != 0) {
            FUZZ_CHECK(hostMode.result == check.result, "access mode %d: 0x%X, mode 1: 0x%X",
                       setup.accessMode, hostMode.result, check.result);
        }
    }

    ReadingsCheck(cpu, designation, text, setup, convert, check, hostMode);

    FUZZ_CHECK(ObjectStateGet(cpu) == stateBefore, "a conversion changed the object");
    KoStringRelease(designation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return TextInputRun(data, size, ConversionsCheck);
}
