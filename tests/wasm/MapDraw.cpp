// Draws the memory map of a family's built-in default profile, as
// `kocpu --family NAME map --svg -` does, so that the WebAssembly build's
// picture can be compared with the native tool's byte for byte.
#include <cstdio>
#include <string>

#include "MapSvg.h"
#include "ProfileLoad.h"
#include "SettingsBuild.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kocpu_wasm_map FAMILY\n");
        return 2;
    }
    const Family* family = FamilyFind(argv[1]);
    if (family == nullptr) {
        std::fprintf(stderr, "no family %s\n", argv[1]);
        return 2;
    }
    const Profile profile = ProfileDefaultGet(*family);
    const CpuPtr cpu = CpuCreate(profile);
    if (!cpu) return 2;
    const std::string svg =
        CassetteSvgMake(cpu.get(), std::string(family->name) + " (" + profile.source + ")");
    return std::fwrite(svg.data(), 1, svg.size(), stdout) == svg.size() ? 0 : 2;
}
