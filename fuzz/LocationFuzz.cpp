// The address lookup at an arbitrary address on every family, with the
// object's settings drawn from the input: every designation it lists must
// convert back to that address, name the number it reports, and hold the
// points it claims; nothing past the host's capacity is written and the
// object does not change.
//
// Input: the address (4 bytes), the capacity (4 bytes, folded into -4 ... 64),
// then the set-up of FuzzSetup.h. A field the input does not reach keeps its
// default, so an address alone already looks up a fully set-up object.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzSetup.h"
#include "kocpu/kocpu.h"

namespace {

using namespace fuzz;

constexpr uint8_t MarkerByte = 0xA5;
constexpr int32_t CapacityFirst = -4;
constexpr int32_t CapacitySpan = 69;

struct Converted {
    uint32_t result;
    uint32_t address;
    int32_t deviceType;
    int32_t deviceNumber;
};

Converted Convert(KoCommunicationCPU* cpu, const std::string& text) {
    KoString designation = KoStringCreate(text.c_str());
    uint8_t address[3] = {};
    int32_t count = -1;
    Converted out{0, 0, 0, 0};
    DeviceConvertRequest request{&designation, address, &count, &out.deviceType, &out.deviceNumber};
    out.result = DeviceConvert(cpu, &request);
    out.address = address[0] | address[1] << 8 | address[2] << 16;
    KoStringRelease(designation);
    return out;
}

// The number as a designation writes it: capital hexadecimal digits.
std::string NumberText(int64_t number, uint32_t radix) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[number % radix]);
        number /= radix;
    } while (number != 0);
    return digits;
}

void LocationCheck(KoCommunicationCPU* cpu, uint32_t address, const DeviceLocation& location) {
    const char* const end =
        static_cast<const char*>(std::memchr(location.designation, 0, sizeof location.designation));
    FUZZ_CHECK(end != nullptr, "designation without its ending zero");
    for (const char* p = end; p != location.designation + sizeof location.designation; ++p) {
        FUZZ_CHECK(*p == 0, "bytes after the designation are not zero");
    }
    const std::string text(location.designation, end);
    FUZZ_CHECK((location.unit == 1 || location.unit == 2) &&
                   (location.radix == 10 || location.radix == 16),
               "%s: unit %u radix %u", text.c_str(), location.unit, location.radix);
    const int32_t bytePoints = location.unit == 1 ? 8 : 1;
    FUZZ_CHECK(
        location.pointCount >= 1 && location.byteOffset >= 0 &&
            location.pointCount + (location.unit == 1 ? location.byteOffset : 0) <= bytePoints &&
            location.byteOffset <= (location.unit == 1 ? 7 : 1),
        "%s: %d points from offset %d", text.c_str(), location.pointCount, location.byteOffset);

    // A word converts to its low byte.
    const uint32_t pointAddress =
        (address - (location.unit == 2 ? static_cast<uint32_t>(location.byteOffset) : 0)) &
        0xFFFFFF;
    const Converted back = Convert(cpu, text);
    FUZZ_CHECK(back.result == 0 && back.address == pointAddress,
               "%s listed at 0x%X converts to 0x%X with 0x%X", text.c_str(), address, back.address,
               back.result);
    FUZZ_CHECK(back.deviceNumber == location.deviceNumber && (back.deviceType & 0xFF) != 0 &&
                   ((back.deviceType & 0xFF) == 2) == (location.unit == 2),
               "%s: number %d type 0x%X, listed %d unit %u", text.c_str(), back.deviceNumber,
               back.deviceType, location.deviceNumber, location.unit);

    // The points after the first that the run claims lie in the same byte.
    const std::string number = NumberText(location.deviceNumber, location.radix);
    FUZZ_CHECK(text.size() > number.size() &&
                   text.compare(text.size() - number.size(), number.size(), number) == 0,
               "%s does not end in its number %d", text.c_str(), location.deviceNumber);
    const std::string head = text.substr(0, text.size() - number.size());
    for (int32_t i = 1; i < location.pointCount; ++i) {
        const std::string next =
            head + NumberText(int64_t{location.deviceNumber} + i, location.radix);
        const Converted point = Convert(cpu, next);
        FUZZ_CHECK(point.result == 0 && point.address == address,
                   "%s, point %d of the run from %s, converts to 0x%X with 0x%X", next.c_str(), i,
                   text.c_str(), point.address, point.result);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FieldReader reader(data, size);
    const uint32_t address = reader.Value(uint32_t{0x8400});
    const int32_t capacity =
        CapacityFirst +
        static_cast<int32_t>(reader.Value(uint32_t{16}) % static_cast<uint32_t>(CapacitySpan));
    const Setup setup = SetupRead(reader);
    KoCommunicationCPU* cpu = CpuMake(setup);
    if (cpu == nullptr) return 0;
    const std::vector<uint8_t> before = ObjectStateGet(cpu);

    // One guard entry behind the capacity shows a write past it.
    const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    std::vector<DeviceLocation> locations(room + 1);
    std::memset(locations.data(), MarkerByte, locations.size() * sizeof(DeviceLocation));
    int32_t found = -1;
    FUZZ_CHECK(DeviceLocationGet(cpu, address, locations.data(), capacity, &found) == 0,
               "the lookup failed");
    FUZZ_CHECK(found >= 0, "found %d", found);
    if (address > 0xFFFFFF) FUZZ_CHECK(found == 0, "%d found past 24 bits", found);
    const size_t written = std::min(room, static_cast<size_t>(found));
    for (size_t i = written; i < locations.size(); ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&locations[i]);
        for (size_t b = 0; b < sizeof(DeviceLocation); ++b) {
            FUZZ_CHECK(bytes[b] == MarkerByte, "entry %zu written past %zu of %d", i, written,
                       found);
        }
    }

    // Asked again with room for all, the first entries are the same.
    std::vector<DeviceLocation> all(static_cast<size_t>(found));
    int32_t again = -1;
    FUZZ_CHECK(DeviceLocationGet(cpu, address, all.data(), found, &again) == 0 && again == found,
               "a second lookup found %d, not %d", again, found);
    for (size_t i = 0; i < written; ++i) {
        FUZZ_CHECK(std::memcmp(&all[i], &locations[i], sizeof(DeviceLocation)) == 0,
                   "entry %zu differs with a larger capacity", i);
    }
    for (const DeviceLocation& location : all) LocationCheck(cpu, address, location);

    FUZZ_CHECK(ObjectStateGet(cpu) == before, "the lookup changed the object");
    DeleteCPU(cpu);
    return 0;
}
