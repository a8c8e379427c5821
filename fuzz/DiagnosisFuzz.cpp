// The designation diagnosis on arbitrary text, on every family, with the
// object's settings drawn from the input as for the designation target: it
// answers DeviceCheckConvert's result, a reason exactly when it refuses, a
// span inside the text, a plain-text message, and only suggestions that
// convert.
//
// Input: the designation text, then a zero byte and the set-up of FuzzSetup.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzSetup.h"
#include "kocpu/kocpu.h"

namespace {

using namespace fuzz;

uint32_t HostCheck(KoCommunicationCPU* cpu, KoString designation, int32_t count,
                   int32_t accessMode) {
    DeviceDesignationRecord record{designation, count, accessMode, nullptr, 0, 0, 0};
    const uint32_t result = DeviceCheckConvert(cpu, &record);
    KoStringRelease(record.deviceName);
    return result;
}

void DiagnosisCheck(KoCommunicationCPU* cpu, std::string_view text, const Setup& setup) {
    KoString designation = KoStringCreate(std::string(text).c_str());
    // KoStringCreate stops at a zero byte; the text holds none.
    DeviceDesignationRecord record{designation, setup.count, setup.accessMode, nullptr, 0, 0, 0};
    DeviceDesignationDiagnosis diagnosis{};
    const uint32_t answer = DeviceDesignationDiagnose(cpu, &record, &diagnosis);
    const uint32_t check = HostCheck(cpu, designation, setup.count, setup.accessMode);
    FUZZ_CHECK(record.designation == designation && record.deviceName == nullptr,
               "the diagnosis changed the host's record");
    FUZZ_CHECK(answer == diagnosis.result, "answer %x, field %x", answer, diagnosis.result);
    FUZZ_CHECK(answer == check, "diagnosis %x, DeviceCheckConvert %x", answer, check);
    FUZZ_CHECK((diagnosis.reason == ReasonAccepted) == (answer == 0), "reason %u with result %x",
               diagnosis.reason, answer);
    FUZZ_CHECK(DesignationReasonNameGet(diagnosis.reason)[0] != '\0', "reason %u has no name",
               diagnosis.reason);
    if (diagnosis.position == -1) {
        FUZZ_CHECK(diagnosis.length == 0, "no position, length %d", diagnosis.length);
    } else {
        FUZZ_CHECK(
            diagnosis.position >= 0 && diagnosis.length > 0 &&
                static_cast<size_t>(diagnosis.position) + static_cast<size_t>(diagnosis.length) <=
                    text.size(),
            "span %d+%d outside a text of %zu", diagnosis.position, diagnosis.length, text.size());
    }
    const std::string_view message(KoStringTextGet(diagnosis.message),
                                   KoStringLengthGet(diagnosis.message));
    FUZZ_CHECK(!message.empty(), "empty message");
    for (char c : message) {
        FUZZ_CHECK(c >= 0x20 && c < 0x7F, "a byte %02x in the message", static_cast<uint8_t>(c));
    }
    if (diagnosis.suggestion != nullptr) {
        FUZZ_CHECK(answer != 0, "a suggestion for an accepted designation");
        FUZZ_CHECK(HostCheck(cpu, diagnosis.suggestion, setup.count, setup.accessMode) == 0,
                   "suggestion %s does not convert", KoStringTextGet(diagnosis.suggestion));
    }
    KoStringRelease(diagnosis.message);
    KoStringRelease(diagnosis.suggestion);
    KoStringRelease(designation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return TextInputRun(data, size, DiagnosisCheck);
}
