// One conversion, one diagnosis and the batch loop over the exported interface.
#include "Designations.h"

#include <atomic>
#include <new>

namespace {

std::atomic<int64_t> CpuLiveCount{0};

std::string TextCopy(KoString string) {
    return std::string(KoStringTextGet(string), KoStringLengthGet(string));
}

}  // namespace

CpuShared CpuSharedCreate(const Profile& profile) {
    CpuPtr cpu = CpuCreate(profile);
    ++CpuLiveCount;
    return CpuShared(cpu.release(), [](KoCommunicationCPU* object) {
        DeleteCPU(object);
        --CpuLiveCount;
    });
}

int64_t CpuLiveCountGet() { return CpuLiveCount.load(); }

ConversionFacts DesignationConvert(KoCommunicationCPU* cpu, std::string_view text, int32_t count) {
    BorrowedText borrowed(text);
    KoString designation = borrowed.Get();
    uint8_t address[3] = {};
    ConversionFacts facts;
    facts.available = count;
    DeviceConvertRequest request{&designation, address, &facts.available, &facts.type,
                                 &facts.number};
    facts.result = DeviceConvert(cpu, &request);
    if (facts.result != ResultDevicePointsError) facts.available = -1;
    if (facts.result != 0) return facts;
    facts.address = static_cast<uint32_t>(address[0] | (address[1] << 8) | (address[2] << 16));
    DesignationNameGet(cpu, text, count, facts);
    return facts;
}

void DesignationNameGet(KoCommunicationCPU* cpu, std::string_view text, int32_t count,
                        ConversionFacts& facts) {
    BorrowedText borrowed(text);
    DeviceDesignationRecord record{borrowed.Get(), count, 1, nullptr, 0, 0, 0};
    if (DeviceCheckConvert(cpu, &record) == 0) {
        facts.name = TextCopy(record.deviceName);
        facts.radix = record.radix;
    }
    KoStringRelease(record.deviceName);
}

DiagnosisFacts DesignationDiagnose(KoCommunicationCPU* cpu, std::string_view text, int32_t count,
                                   bool wordAccess) {
    BorrowedText borrowed(text);
    const DeviceDesignationRecord record{
        borrowed.Get(), count, wordAccess ? 0 : 1, nullptr, 0, 0, 0};
    DeviceDesignationDiagnosis diagnosis{~0u, 0, -1, 0, nullptr, nullptr};
    DiagnosisFacts facts;
    DeviceDesignationDiagnose(cpu, &record, &diagnosis);
    if (diagnosis.message == nullptr) {
        // No diagnosis was made (out of memory, the answer left as it was):
        // the text is still judged, the result coming from the check itself,
        // with the result's own text.
        DeviceDesignationRecord check = record;
        facts.result = DeviceCheckConvert(cpu, &check);
        KoStringRelease(check.deviceName);
        facts.message = ResultCodeTextGet(facts.result);
    } else {
        facts.result = diagnosis.result;
        facts.reason = diagnosis.reason;
        facts.position = diagnosis.position;
        facts.length = diagnosis.length;
        facts.message = TextCopy(diagnosis.message);
        if (diagnosis.suggestion != nullptr) facts.suggestion = TextCopy(diagnosis.suggestion);
    }
    KoStringRelease(diagnosis.message);
    KoStringRelease(diagnosis.suggestion);
    // The check reports that a count does not fit but not how much would;
    // DeviceConvert tells, with the same count.
    if (facts.result == ResultDevicePointsError) {
        const ConversionFacts conversion = DesignationConvert(cpu, text, count);
        if (conversion.result == ResultDevicePointsError) facts.available = conversion.available;
    }
    return facts;
}

size_t BatchConvert(KoCommunicationCPU* cpu, std::span<const std::string_view> texts, int32_t count,
                    const BatchColumns& columns, size_t first) {
    // Each entry is written once: the columns' memory is touched by its
    // values only.
    size_t accepted = 0;
    size_t at = first;
    for (const std::string_view text : texts) {
        BorrowedText borrowed(text);
        KoString designation = borrowed.Get();
        uint8_t address[3] = {};
        int32_t points = count;  // DeviceConvert's count, and the available count it reports
        int32_t type = 0;
        int32_t number = 0;
        DeviceConvertRequest request{&designation, address, &points, &type, &number};
        const uint32_t result = DeviceConvert(cpu, &request);
        const bool ok = result == 0;
        accepted += ok;
        columns.results[at] = result;
        columns.addresses[at] =
            ok ? static_cast<uint32_t>(address[0] | (address[1] << 8) | (address[2] << 16)) : 0;
        columns.types[at] = ok ? type : 0;
        columns.numbers[at] = ok ? number : 0;
        ++at;
    }
    return accepted;
}
