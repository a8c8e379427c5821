// The generators of Generate.h.
#include "Generate.h"

#include <cstdio>
#include <string_view>

namespace differential {

namespace {

template <size_t N>
void U16Put(std::array<uint8_t, N>& record, size_t offset, uint32_t value) {
    record[offset] = static_cast<uint8_t>(value);
    record[offset + 1] = static_cast<uint8_t>(value >> 8);
}
template <size_t N>
uint32_t U16Get(const std::array<uint8_t, N>& record, size_t offset) {
    return record[offset] | record[offset + 1] << 8;
}
template <size_t N>
void BytesRandom(Rng& rng, std::array<uint8_t, N>& record) {
    for (uint8_t& byte : record) byte = static_cast<uint8_t>(rng.U32());
}
// An address of three bytes followed by its flag byte.
template <size_t N>
void AddressPut(Rng& rng, std::array<uint8_t, N>& record, size_t offset, bool flag) {
    constexpr uint32_t Addresses[] = {0, 0x10000, 0x20000, 0x7E800, 0xFFFFFF, 0x800000, 0x1234};
    const uint32_t address = rng.OneIn(2) ? rng.Pick(Addresses) : rng.U32() & 0xFFFFFF;
    record[offset] = static_cast<uint8_t>(address);
    record[offset + 1] = static_cast<uint8_t>(address >> 8);
    record[offset + 2] = static_cast<uint8_t>(address >> 16);
    if (flag) {
        constexpr uint8_t Flags[] = {0, 1, 1, 2, 0xFF};
        record[offset + 3] = rng.Pick(Flags);
    }
}

// A point count as a host's system data gives it: the usual sizes, the edges
// of a 16-point word and of a byte, and anything.
uint32_t PointsPick(Rng& rng) {
    constexpr uint32_t Points[] = {0,    1,    7,     8,     15,    16,    17,    100,  255,
                                   256,  512,  1000,  1024,  2048,  4096,  8191,  8192, 8193,
                                   9000, 9256, 12288, 32767, 32768, 65534, 65535, 2047, 1023};
    switch (rng.Below(4)) {
        case 0:
            return rng.U32() & 0xFFFF;
        case 1:
            return rng.Below(4096);
        default:
            return rng.Pick(Points);
    }
}

// A size in words or bytes of a parameter record area.
uint32_t SizePick(Rng& rng) {
    constexpr uint32_t Sizes[] = {0, 1, 2, 512, 1024, 2048, 4096, 8192, 0x3FFF, 0x4000, 0xFFFF};
    return rng.OneIn(3) ? rng.U32() & 0xFFFF : rng.OneIn(2) ? rng.Below(8192) : rng.Pick(Sizes);
}

struct DeviceName {
    const char* name;
    int pointsOffset;  // in system data 1, -1: none
    bool hexadecimal;
};
// The names every family's designations use, and a few no family has.
constexpr DeviceName DeviceNames[] = {
    {"SM", 35, false}, {"TS", 8, false}, {"CS", 10, false}, {"TN", 8, false},  {"CN", 10, false},
    {"TC", 8, false},  {"TB", 8, false}, {"CC", 10, false}, {"CB", 10, false}, {"SD", 37, false},
    {"X", 0, true},    {"Y", 0, true},   {"M", 2, false},   {"L", 2, false},   {"S", 2, false},
    {"B", 4, true},    {"F", 6, false},  {"D", 12, false},  {"W", 14, true},   {"A", 18, false},
    {"Z", 20, false},  {"V", 22, false}, {"R", 39, false},  {"EM", -1, false}, {"ED", -1, false},
};
constexpr const char* ForeignNames[] = {"T",  "C",  "ZR", "J",  "U",  "E",  "ER", "K",  "Q",
                                        "QQ", "SB", "SW", "DX", "DY", "EN", "RD", "WX", "XY"};
constexpr const char* PloverNames[] = {"W", "X", "Y"};
constexpr const char* RobinNames[] = {"EM", "ED"};
constexpr const char* BitNames[] = {"X", "Y", "M", "L", "S", "B", "F", "SM", "EM"};
constexpr const char* WordNames[] = {"D", "W", "R", "SD", "TN", "CN", "A", "Z", "V", "ED"};

// Each family's own vocabulary, bit devices first.
struct Vocabulary {
    const char* const* names;
    size_t count;
    size_t bitCount;  // names[0 .. bitCount) are bit devices
};
constexpr const char* TableNames[] = {"X",  "Y",  "M",  "L",  "S",  "B",  "F", "SM",
                                      "TS", "CS", "TC", "TB", "CC", "CB", "D", "W",
                                      "R",  "SD", "TN", "CN", "A",  "Z",  "V"};
constexpr const char* EgretNames[] = {"X", "Y", "M", "B", "SM", "D", "W", "SD"};
constexpr const char* PloverOwnNames[] = {"X", "Y", "W"};
constexpr const char* RobinOwnNames[] = {"EM", "ED"};
Vocabulary VocabularyOf(uint32_t family) {
    switch (family) {
        case 4:
            return {EgretNames, std::size(EgretNames), 5};
        case PloverFamily:
            return {PloverOwnNames, std::size(PloverOwnNames), 2};
        case RobinFamily:
            return {RobinOwnNames, std::size(RobinOwnNames), 1};
        default:
            return {TableNames, std::size(TableNames), 14};
    }
}

const DeviceName* DeviceFind(std::string_view name) {
    for (const DeviceName& device : DeviceNames) {
        if (name == device.name) return &device;
    }
    return nullptr;
}

// The numbers that test a device's edges under this set-up.
uint32_t NumberPick(Rng& rng, const Setup& setup, std::string_view name) {
    const DeviceName* device = DeviceFind(name);
    uint32_t points = 8192;
    if (device != nullptr && device->pointsOffset >= 0) {
        points = U16Get(setup.systemData1, device->pointsOffset);
    }
    if (name == "R" && rng.OneIn(2)) points = U16Get(setup.parameter, 4);
    if (setup.family == PloverFamily && rng.OneIn(2)) {
        // the first and last numbers of the W, X and Y ranges
        const auto& p = setup.ploverSystemData;
        const uint32_t edges[] = {U16Get(p, 1) >> 1,  (U16Get(p, 1) >> 1) + U16Get(p, 3),
                                  U16Get(p, 12) >> 1, (U16Get(p, 12) >> 1) + U16Get(p, 14),
                                  U16Get(p, 7) << 2,  (U16Get(p, 7) << 2) + (p[9] << 4),
                                  U16Get(p, 18) << 2, (U16Get(p, 18) << 2) + (p[20] << 4)};
        const uint32_t edge = rng.Pick(edges);
        return edge + rng.Below(3) - 1;
    }
    const uint32_t sm = U16Get(setup.systemData1, 35);
    const uint32_t sd = U16Get(setup.systemData1, 37);
    const uint32_t near[] = {0,
                             1,
                             2,
                             7,
                             8,
                             15,
                             16,
                             17,
                             points - 1,
                             points,
                             points + 1,
                             points - 16,
                             points - 15,
                             points - 8,
                             points + 15,
                             8999,
                             9000,
                             9001,
                             9000 + sm - 1,
                             9000 + sm,
                             9000 + sd - 1,
                             9000 + sd,
                             8191,
                             8192,
                             32767,
                             32768,
                             65535,
                             65536,
                             0x7FFFFFFF,
                             0x80000000u,
                             0xFFFFFFFFu};
    return rng.OneIn(4) ? rng.Below(points + 32) : rng.Pick(near);
}

void NumberAppend(Rng& rng, std::string& text, uint32_t number, bool hexadecimal) {
    if (rng.OneIn(10)) hexadecimal = !hexadecimal;
    if (rng.OneIn(25)) {
        const uint32_t digits = 10 + rng.Below(40);  // past every width
        for (uint32_t i = 0; i < digits; ++i) text += static_cast<char>('0' + rng.Below(10));
        return;
    }
    if (rng.OneIn(25)) return;  // no number at all
    if (rng.OneIn(8)) text.append(1 + rng.Below(3), '0');
    char digits[16];
    const bool lower = rng.OneIn(4);
    std::snprintf(digits, sizeof digits, hexadecimal ? (lower ? "%x" : "%X") : "%u", number);
    std::string number_text = digits;
    if (rng.OneIn(12)) {
        // a digit the radix refuses, somewhere in the number
        constexpr char DecimalRefused[] = {'A', 'F', 'a', 'f', 'B'};
        constexpr char HexRefused[] = {'G', 'g', 'Z', 'H', 'x'};
        const char refused = hexadecimal ? rng.Pick(HexRefused) : rng.Pick(DecimalRefused);
        number_text.insert(rng.Below(static_cast<uint32_t>(number_text.size()) + 1), 1, refused);
    }
    text += number_text;
}

std::string BlockNumberText(Rng& rng) {
    constexpr uint32_t Blocks[] = {0,  1,  2,  3,  4,   8,   9,   10,  11,  12,  13,
                                   27, 28, 29, 30, 100, 255, 256, 257, 287, 288, 1000};
    if (rng.OneIn(20)) return "";
    std::string text;
    if (rng.OneIn(5)) text.append(1 + rng.Below(3), '0');
    text += std::to_string(rng.OneIn(4) ? rng.Below(300) : rng.Pick(Blocks));
    return text;
}

const char* NameFor(Rng& rng, const Setup& setup) {
    switch (rng.Below(10)) {
        case 0:
            return rng.Pick(ForeignNames);
        case 1:
        case 2:
        case 3:
            if (setup.family == PloverFamily) return rng.Pick(PloverNames);
            if (setup.family == RobinFamily) return rng.Pick(RobinNames);
            [[fallthrough]];
        default:
            return DeviceNames[rng.Below(std::size(DeviceNames))].name;
    }
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A byte no designation holds or one it does, never NUL.
char ByteRandom(Rng& rng) {
    switch (rng.Below(5)) {
        case 0:
            return static_cast<char>(1 + rng.Below(31));
        case 1:
            return static_cast<char>(0x80 + rng.Below(128));
        default:
            return static_cast<char>(0x20 + rng.Below(95));
    }
}

void Mutate(Rng& rng, std::string& text) {
    const uint32_t steps = 1 + rng.Below(3);
    for (uint32_t i = 0; i < steps; ++i) {
        const uint32_t size = static_cast<uint32_t>(text.size());
        const uint32_t at = rng.Below(size + 1);
        switch (rng.Below(5)) {
            case 0:
                text.insert(at, 1, ByteRandom(rng));
                break;
            case 1:
                if (at < size) text.erase(at, 1);
                break;
            case 2:
                if (at < size) text[at] = ByteRandom(rng);
                break;
            case 3:
                if (at < size) text[at] = Lower(text[at]);
                break;
            default:
                if (at < size) text.insert(at, 1, text[at]);
                break;
        }
    }
}

}  // namespace

uint32_t CpuCodePick(Rng& rng) {
    constexpr uint32_t Codes[] = {0,   130, 131, 132, 133, 146, 147, 148, 149,
                                  152, 153, 154, 160, 161, 162, 163, 164, 165};
    if (rng.OneIn(10)) return rng.U32();
    if (rng.OneIn(10)) return rng.Pick(Codes) | (rng.U32() << 8);  // a low byte that matches
    return rng.Pick(Codes);
}

uint32_t CasetTypePick(Rng& rng) { return rng.OneIn(10) ? rng.U32() : rng.Below(12); }

uint32_t ProtectBitsPick(Rng& rng) {
    constexpr uint32_t Bits[] = {0, 1, 2, 0x80, 0xFF, 0x100, 0xFFFFFFFF};
    return rng.OneIn(2) ? rng.Pick(Bits) : rng.OneIn(2) ? rng.Below(256) : rng.U32();
}

uint32_t SelectorPick(Rng& rng) { return rng.OneIn(8) ? rng.U32() : rng.Below(4); }

void SystemData1Fill(Rng& rng, std::array<uint8_t, 41>& record) {
    if (rng.OneIn(20)) return BytesRandom(rng, record);
    record.fill(0);
    for (size_t offset : {0, 2, 4, 6, 8, 10, 12, 14, 18, 20, 22, 35, 37, 39}) {
        U16Put(record, offset, rng.OneIn(12) ? 0 : PointsPick(rng));
    }
    // the same count on several devices, as real CPUs report it
    if (rng.OneIn(3)) {
        const uint32_t common = PointsPick(rng);
        for (size_t offset : {0, 2, 4, 12, 14}) U16Put(record, offset, common);
    }
    AddressPut(rng, record, 28, false);
    AddressPut(rng, record, 32, false);
}

void ParameterFill(Rng& rng, std::array<uint8_t, 96>& record) {
    if (rng.OneIn(20)) return BytesRandom(rng, record);
    record.fill(0);
    for (size_t offset : {0, 2, 4, 6, 8, 10}) U16Put(record, offset, SizePick(rng));
    if (rng.OneIn(2)) U16Put(record, 2, 0);  // no sub program
    record[12] = static_cast<uint8_t>(rng.OneIn(3) ? rng.U32() : rng.Below(4));
    record[16] = rng.OneIn(2) ? 0xFF : static_cast<uint8_t>(rng.U32());
    for (size_t offset : {68, 70, 72, 74}) {
        U16Put(record, offset, rng.OneIn(3) ? 0xFFFF : SizePick(rng));
    }
}

void SystemData2Fill(Rng& rng, std::array<uint8_t, 96>& record) {
    BytesRandom(rng, record);
    constexpr uint32_t Capacities[] = {0, 448, 768, 1024, 512, 447};
    U16Put(record, 9, rng.OneIn(4) ? rng.U32() & 0xFFFF : rng.Pick(Capacities));
    AddressPut(rng, record, 36, false);
    for (size_t offset : {52, 56, 60, 68, 72, 76, 80}) AddressPut(rng, record, offset, true);
    AddressPut(rng, record, 64, false);
}

void SystemData3Fill(Rng& rng, std::array<uint8_t, 56>& record) {
    BytesRandom(rng, record);
    for (size_t offset : {16, 20, 24, 28, 32, 36, 48}) AddressPut(rng, record, offset, true);
    if (rng.OneIn(2)) record[51] = 1;  // the Kite protection on
}

void SystemData6Fill(Rng& rng, std::array<uint8_t, 16>& record) {
    BytesRandom(rng, record);
    AddressPut(rng, record, 10, false);
}

void PloverSystemDataFill(Rng& rng, std::array<uint8_t, 38>& record) {
    if (rng.OneIn(10)) return BytesRandom(rng, record);
    record.fill(0);
    // W ranges: first number << 1, points, base; X and Y: first >> 2, points >> 4, base
    const auto wRange = [&](size_t offset) {
        const uint32_t first = rng.OneIn(3) ? rng.Below(0x8000) : rng.Below(0x40) << 8;
        U16Put(record, offset, first << 1);
        U16Put(record, offset + 2, rng.OneIn(4) ? rng.U32() & 0xFFFF : rng.Below(0x800) + 1);
        U16Put(record, offset + 4, rng.OneIn(4) ? rng.U32() & 0xFFFF : rng.Below(0x80) << 8);
    };
    const auto bitRange = [&](size_t offset) {
        U16Put(record, offset, rng.OneIn(3) ? rng.U32() & 0xFFFF : rng.Below(0x100));
        record[offset + 2] = static_cast<uint8_t>(rng.OneIn(4) ? rng.U32() : rng.Below(16) + 1);
        U16Put(record, offset + 3, rng.OneIn(4) ? rng.U32() & 0xFFFF : rng.Below(0x80) << 4);
    };
    wRange(1);
    wRange(12);
    if (rng.OneIn(4)) {
        // the second W range overlapping the first
        U16Put(record, 12, U16Get(record, 1) + 2 * rng.Below(U16Get(record, 3) + 1));
    }
    bitRange(7);
    bitRange(18);
}

void BlockMapFill(Rng& rng, std::array<uint8_t, 72>& record) {
    switch (rng.Below(5)) {
        case 0:
            record.fill(0);
            break;
        case 1:
            record.fill(0);
            for (size_t group = 0; group < 9; ++group) {
                for (size_t i = 0; i < 4; ++i) record[group * 8 + i] = 0xFF;
            }
            break;
        case 2:
            record.fill(0xFF);
            break;
        default:
            BytesRandom(rng, record);
            break;
    }
}

Setup SetupMake(Rng& rng, uint32_t family) {
    Setup setup;
    setup.family = family;
    setup.cpuCode = CpuCodePick(rng);
    setup.nestcpuCode = rng.OneIn(2) ? 130 : CpuCodePick(rng);
    setup.romRamSelector = SelectorPick(rng);
    setup.e2RomRamSwitch = SelectorPick(rng);
    setup.casetType = CasetTypePick(rng);
    setup.casetProtect = ProtectBitsPick(rng);
    setup.kiteCasetProtect = ProtectBitsPick(rng);
    setup.fileRSegment = rng.OneIn(2) ? 0 : rng.U32();
    setup.statusLatchFlags = rng.OneIn(5) ? rng.U32() : rng.Below(4);
    setup.extendCasetSize = rng.U32();
    SystemData2Fill(rng, setup.systemData2);
    ParameterFill(rng, setup.parameter);
    SystemData1Fill(rng, setup.systemData1);
    PloverSystemDataFill(rng, setup.ploverSystemData);
    SystemData3Fill(rng, setup.systemData3);
    SystemData6Fill(rng, setup.systemData6);
    BlockMapFill(rng, setup.blockMap);
    setup.order = rng.OneIn(10) ? 1 + rng.Below(2) : 0;
    return setup;
}

std::string SetupDescribe(const Setup& setup) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s cpuCode=%u nestcpu=%u romRam=%u e2=%u casetType=%u protect=0x%X kite=0x%X "
                  "latch=0x%X order=%u D=%u M=%u X=%u R=%u",
                  FamilyNames[setup.family], setup.cpuCode, setup.nestcpuCode, setup.romRamSelector,
                  setup.e2RomRamSwitch, setup.casetType, setup.casetProtect, setup.kiteCasetProtect,
                  setup.statusLatchFlags, setup.order, U16Get(setup.systemData1, 12),
                  U16Get(setup.systemData1, 2), U16Get(setup.systemData1, 0),
                  U16Get(setup.parameter, 4));
    return text;
}

namespace {

// A designation of the family's own vocabulary in the shape the family reads,
// its numbers mostly inside the points: the answers that succeed, and the
// edges right beside them.
std::string CleanDesignationMake(Rng& rng, const Setup& setup) {
    const Vocabulary vocabulary = VocabularyOf(setup.family);
    const size_t pick = rng.Below(static_cast<uint32_t>(vocabulary.count));
    const char* name = vocabulary.names[pick];
    const bool bit = pick < vocabulary.bitCount;
    const bool robin = setup.family == RobinFamily;
    char prefix[32] = "";
    if (bit && !robin && setup.family != PloverFamily && rng.OneIn(4)) {
        std::snprintf(prefix, sizeof prefix, "K%u", 1 + rng.Below(8));
    } else if (!robin && setup.family != PloverFamily && rng.OneIn(10)) {
        std::snprintf(prefix, sizeof prefix, "ER%u\\",
                      rng.OneIn(2) ? 1 + rng.Below(9) : rng.Below(290));
        name = "R";
    } else if (robin && rng.OneIn(3)) {
        std::snprintf(prefix, sizeof prefix, "%s%u\\", name,
                      rng.OneIn(2) ? rng.Below(4) : rng.Below(260));
    }
    std::string text = prefix;
    text += name;
    const DeviceName* device = DeviceFind(name);
    bool hexadecimal = device != nullptr && device->hexadecimal;
    if (setup.family == PloverFamily) hexadecimal = true;
    uint32_t number = NumberPick(rng, setup, name);
    if (setup.family == PloverFamily && rng.OneIn(2)) {
        // inside a range: W's first or second, X's or Y's
        const auto& p = setup.ploverSystemData;
        if (name[0] == 'W') {
            const size_t offset = rng.OneIn(2) ? 1 : 12;
            number = (U16Get(p, offset) >> 1) + rng.Below(U16Get(p, offset + 2));
        } else {
            const size_t offset = name[0] == 'X' ? 7 : 18;
            number = (U16Get(p, offset) << 2) + rng.Below(p[offset + 2] << 4);
        }
    } else if (rng.OneIn(2)) {
        uint32_t points = 8192;
        if (device != nullptr && device->pointsOffset >= 0) {
            points = U16Get(setup.systemData1, device->pointsOffset);
        }
        number = rng.Below(points);
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, hexadecimal ? (rng.OneIn(4) ? "%x" : "%X") : "%u", number);
    text += digits;
    if (!bit && !robin && setup.family != PloverFamily && rng.OneIn(5)) {
        text += '.';
        text += "0123456789ABCDEF"[rng.Below(16)];
    }
    return text;
}

}  // namespace

std::string DesignationMake(Rng& rng, const Setup& setup) {
    if (rng.OneIn(60)) return "";
    if (rng.OneIn(2)) return CleanDesignationMake(rng, setup);
    std::string text;
    if (rng.OneIn(40)) {
        // bytes of any kind
        const uint32_t size = 1 + rng.Below(12);
        for (uint32_t i = 0; i < size; ++i) text += ByteRandom(rng);
        return text;
    }
    const char* name = NameFor(rng, setup);
    bool hexadecimal = false;
    if (const DeviceName* device = DeviceFind(name)) hexadecimal = device->hexadecimal;
    if (setup.family == PloverFamily && name[1] == '\0' &&
        (name[0] == 'W' || name[0] == 'X' || name[0] == 'Y')) {
        hexadecimal = true;
    }
    switch (rng.Below(12)) {
        case 0:
        case 1: {
            // Kd on a bit device, d around 1..8
            text += rng.OneIn(20) ? "k" : "K";
            if (!rng.OneIn(25))
                text += std::to_string(rng.OneIn(6) ? rng.Below(12) : 1 + rng.Below(8));
            if (rng.OneIn(3)) {
                name = rng.Pick(BitNames);
                hexadecimal = DeviceFind(name)->hexadecimal;
            }
            break;
        }
        case 2: {
            // ERk\ before R (or another device)
            text += rng.OneIn(15) ? "Er" : "ER";
            text += BlockNumberText(rng);
            constexpr const char* Separators[] = {"\\", "\\", "\\", "\\", "/", "", "\\\\"};
            text += rng.Pick(Separators);
            if (!rng.OneIn(5)) {
                name = "R";
                hexadecimal = false;
            }
            break;
        }
        case 3: {
            // EMk\ and EDk\ block heads, then EM or ED
            const char* head = rng.OneIn(2) ? "EM" : "ED";
            text += head;
            text += BlockNumberText(rng);
            text += rng.OneIn(10) ? "/" : "\\";
            name = rng.OneIn(4) ? (rng.OneIn(2) ? "EM" : "ED") : head;
            hexadecimal = false;
            break;
        }
        default:
            break;
    }
    text += name;
    NumberAppend(rng, text, NumberPick(rng, setup, name), hexadecimal);
    if (rng.OneIn(6)) {
        // .b on a word device (or not)
        if (!rng.OneIn(3)) {
            text = rng.Pick(WordNames);
            NumberAppend(rng, text, NumberPick(rng, setup, text), false);
        }
        text += '.';
        constexpr const char* Bits[] = {"0",  "1",  "7", "9",  "A",  "F",  "a", "f", "G",
                                        "10", "16", "",  "00", "0F", "F0", "x", ".1"};
        text += rng.Pick(Bits);
    }
    if (rng.OneIn(12)) {
        for (char& c : text) c = Lower(c);
    } else if (rng.OneIn(12) && !text.empty()) {
        char& c = text[rng.Below(static_cast<uint32_t>(text.size()))];
        c = Lower(c);
    }
    if (rng.OneIn(8)) Mutate(rng, text);
    if (rng.OneIn(60)) {
        // long texts: the designation repeated, or padded with digits
        const uint32_t size = 64 + rng.Below(400);
        const std::string unit = text.empty() ? "D" : text;
        while (text.size() < size)
            text += rng.OneIn(2) ? unit : std::string(1, '0' + rng.Below(10));
    }
    return text;
}

int32_t CountPick(Rng& rng) {
    constexpr int32_t Counts[] = {0,    1,     2,     3,          7,
                                  8,    15,    16,    17,         31,
                                  32,   64,    100,   256,        1024,
                                  8191, 8192,  -2,    -1,         -1,
                                  4096, 65535, 65536, 2147483647, -2147483647 - 1};
    switch (rng.Below(5)) {
        case 0:
        case 1:
            return -1;
        case 2:
            return static_cast<int32_t>(rng.Below(64));
        default:
            return rng.Pick(Counts);
    }
}

int32_t AccessModePick(Rng& rng) {
    constexpr int32_t Modes[] = {0, 0, 0, 1, 1, 1, 2, -1};
    return rng.OneIn(20) ? static_cast<int32_t>(rng.U32()) : rng.Pick(Modes);
}

std::string DigitTextMake(Rng& rng) {
    constexpr const char* Texts[] = {"",         "0",        "9",          "10",
                                     "A",        "f",        "FF",         "ff",
                                     "G",        "1G",       "-1",         "+1",
                                     " 1",       "0x10",     "2147483647", "2147483648",
                                     "7FFFFFFF", "80000000", "FFFFFFFF",   "99999999999999"};
    if (rng.OneIn(2)) return rng.Pick(Texts);
    std::string text;
    const uint32_t size = rng.Below(14);
    constexpr char Digits[] = "0123456789abcdefABCDEFgG .-";
    for (uint32_t i = 0; i < size; ++i) {
        text += rng.OneIn(30) ? ByteRandom(rng) : Digits[rng.Below(sizeof Digits - 1)];
    }
    return text;
}

}  // namespace differential
