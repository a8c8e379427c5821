// The baseline of the batch benchmark: a host converting a list it holds, in
// a plain loop. Reads one designation a line from standard input and makes
// the strings first; then times DeviceConvert alone over them, five times, on
// an object of the family's built-in default profile, as kocpu.Cpu(family)
// makes it, and prints the best time in nanoseconds and the sum of the
// accepted addresses.
// Usage: kocpu_c_loop FAMILY < designations
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Families.h"
#include "ProfileLoad.h"
#include "SettingsBuild.h"

int main(int argc, char** argv) {
    const Family* family = argc == 2 ? FamilyFind(argv[1]) : nullptr;
    if (family == nullptr) {
        std::cerr << "usage: kocpu_c_loop FAMILY < designations\n";
        return 2;
    }
    const CpuPtr cpu = CpuCreate(ProfileDefaultGet(*family));
    std::vector<KoString> strings;
    for (std::string line; std::getline(std::cin, line);) {
        strings.push_back(KoStringBytesCreate(line.data(), static_cast<uint32_t>(line.size())));
        if (strings.back() == nullptr) return 2;
    }
    auto best = std::chrono::nanoseconds::max();
    uint64_t sum = 0;
    for (int run = 0; run < 5; ++run) {
        sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (KoString& string : strings) {
            uint8_t address[3] = {};
            int32_t available = -1;
            int32_t type = 0;
            int32_t number = 0;
            DeviceConvertRequest request{&string, address, &available, &type, &number};
            if (DeviceConvert(cpu.get(), &request) == 0) {
                sum += static_cast<uint32_t>(address[0] | (address[1] << 8) | (address[2] << 16));
            }
        }
        best = std::min(best, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now() - start));
    }
    for (KoString string : strings) KoStringRelease(string);
    std::printf("%lld %llu\n", static_cast<long long>(best.count()),
                static_cast<unsigned long long>(sum));
    return 0;
}
