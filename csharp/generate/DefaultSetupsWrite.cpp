// Writes csharp/src/DefaultSetups.cs: every family's built-in default profile
// as the one-number settings and byte records the C# binding stores, built by
// the profile library itself, so that the binding's defaults are the tool's
// and the Python package's. A test holds the committed file to this output.
#include <cstdio>
#include <span>
#include <string>

#include "Families.h"
#include "ProfileLoad.h"
#include "SettingsBuild.h"

namespace {

// Each byte becomes exactly two digits, high half first, with nothing between them: the bytes 0A
// FF give "0AFF". The generated Bytes helper cuts the text at every second character, so a dropped
// leading zero or a separator would shift every byte behind it. An empty span gives an empty text.
std::string HexText(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

// "wren" as the C# enum member Wren.
std::string MemberName(std::string_view name) {
    std::string member(name);
    // The arithmetic holds only for a lower-case ASCII first letter: 'w' - 'a' + 'A' is 'W', while
    // a letter already in capitals would turn into another character. The guard keeps an empty
    // name from being indexed.
    if (!member.empty()) member[0] = static_cast<char>(member[0] - 'a' + 'A');
    return member;
}

struct NumberSetting {
    const char* property;
    SetupField field;
};
// The property text is printed as it stands into a C# object initializer, so it must match a
// member of CpuSetup. The row order is the order of the output lines, so moving a row changes the
// generated text.
constexpr NumberSetting NumberSettings[] = {
    {"CpuCode", SetupCpuCode},
    {"NestcpuCode", SetupNestcpuCode},
    {"CasetType", SetupCasetType},
    {"RomRamOperation", SetupRomRamOperation},
    {"E2RomRamOperation", SetupE2RomRamOperation},
    {"CasetProtect", SetupCasetProtect},
    {"KiteCasetProtect", SetupKiteCasetProtect},
    {"FileRSegment", SetupFileRSegment},
    {"StatusLatch", SetupStatusLatch},
};

void FamilyWrite(const Family& family) {
    // byteRecords below holds only views, so the records stay in a named local until the last line
    // is printed.
    const SettingsRecords records = SettingsRecordsBuild(ProfileDefaultGet(family));
    std::printf("                case Family.%s:\n", MemberName(family.name).c_str());
    std::printf("                    return new CpuSetup\n                    {\n");
    for (const auto& setting : NumberSettings) {
        std::printf("                        %s = %u,\n", setting.property,
                    records.SetupGet(setting.field));
    }
    const struct {
        const char* property;
        std::span<const uint8_t> bytes;
    } byteRecords[] = {
        {"ParameterWork", records.parameterWork}, {"SystemData1", records.systemData1},
        {"SystemData2", records.systemData2},     {"SystemData3", records.systemData3},
        {"SystemData6", records.systemData6},     {"PloverSystemData", records.ploverSystemData},
        {"BlockMap", records.blockMap},
    };
    for (const auto& record : byteRecords) {
        // The text HexText returns lives until the end of this statement, which is long enough for
        // printf to read its c_str().
        std::printf("                        %s = Bytes(\"%s\"),\n", record.property,
                    HexText(record.bytes).c_str());
    }
    // The case ends in a return, so it needs no break.
    std::printf("                    };\n");
}

}  // namespace

int main() {
    // This head leaves the namespace, the class, the method and the switch open; the tail after
    // the loop closes them, with the Bytes helper placed between method and class end.
    std::printf(
        "// The built-in default settings of every family, as the profile library builds\n"
        "// them from its default profiles. Written by csharp/generate/DefaultSetupsWrite.cpp\n"
        "// (the kocpu_csharp_defaults target); a test holds this file to its output.\n"
        "using System;\n\nnamespace Kocpu\n{\n    internal static class DefaultSetups\n    {\n"
        "        internal static CpuSetup Get(Family family)\n        {\n"
        "            switch (family)\n            {\n");
    for (const Family& family : FamiliesGet()) FamilyWrite(family);
    // A C# enum variable can hold a value without a name, so the method needs this throwing
    // default to end on every path.
    std::printf(
        "                default:\n"
        "                    throw new ArgumentOutOfRangeException(\"family\", family, \"not a "
        "family\");\n"
        "            }\n        }\n\n"
        "        private static byte[] Bytes(string hex)\n        {\n"
        "            byte[] bytes = new byte[hex.Length / 2];\n"
        "            for (int i = 0; i < bytes.Length; ++i)\n"
        "                bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);\n"
        "            return bytes;\n        }\n    }\n}\n");
    return 0;
}
