#include <string_view>
#include "tables/DeviceNameTables.h"
namespace {
struct OldNameRow {
    const char* name;  // device name and its first number
    uint32_t unit;     // 1 bit device, 2 word device
    PointCount pointCount;
};

// X, Y, L, S, SM, SD and R are not listed.
// name  unit pointCount
constexpr OldNameRow OldWren[] = {
    {"TS0", 1, PointCountTimer},   {"CS0", 1, PointCountCounter}, {"TN0", 2, PointCountTimer},
    {"CN0", 2, PointCountCounter}, {"TC0", 1, PointCountTimer},   {"TB0", 1, PointCountTimer},
    {"CC0", 1, PointCountCounter}, {"CB0", 1, PointCountCounter}, {"M0", 1, PointCountMLS},
    {"B0", 1, PointCountB},        {"F0", 1, PointCountF},        {"D0", 2, PointCountD},
    {"W0", 2, PointCountW},        {"A0", 2, PointCountA},        {"Z0", 2, PointCountZ},
    {"V0", 2, PointCountV},
};
static_assert(std::size(OldWren) == 16);

// name  unit pointCount
constexpr OldNameRow OldEgret[] = {
    {"B0", 1, PointCountB},
    {"W0", 2, PointCountW},
};


template <size_t N>
constexpr bool Same(const OldNameRow (&a)[N], const std::array<DeviceNameRow, N>& b) {
    for (size_t i = 0; i < N; ++i) {
        if (std::string_view(a[i].name) != DeviceNameRowText(b[i]) || a[i].unit != b[i].unit ||
            a[i].pointCount != b[i].pointCount) return false;
    }
    return true;
}
static_assert(Same(OldWren, WrenDeviceNameTable));
static_assert(Same(OldEgret, EgretDeviceNameTable));
}  // namespace
