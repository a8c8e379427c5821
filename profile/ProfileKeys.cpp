// The profile key table.
#include "ProfileKeys.h"

namespace {

// Holds the table that ties each section and name to a record, a byte offset, a width and the
// families that accept it, and looks rows up in it. ProfileKeyFind turns a pair of names into a
// row index, and ProfileKeysGet gives the rows for that index to select from. The same index
// selects the entry in a profile's values, so table and values must stay parallel. Rows may share
// a byte: the two status latch flags both use byte 12 of ParameterWork, with masks 0x01 and 0x02.
// The table is constant, so nothing here depends on call order.
constexpr FamilyMask KiteFamilies = FamilyHeron | FamilyEgret | FamilyRobin;
// Clearing the Plover bit gives 0x7F & ~0x20 = 0x5F. KeyRead tests this mask against the family's
// bit, so points.xy in a Plover profile stops the load (0x5F & 0x20 is 0), while a Finch profile
// passes (0x5F & 0x02 is 0x02). Plover describes its ranges through the keys of the plover
// section, which carry the opposite mask. ProfileNumberGet does not look at the mask: asked for
// points.r of a Plover profile, it still returns a number, so code that must skip foreign keys has
// to call ProfileKeyApplies first.
constexpr FamilyMask PointFamilies = FamilyAll & ~FamilyPlover;
// Serves as the absent value of the four two-byte sizes at offsets 68 to 74 of the parameter
// record, where leaving the key out has to differ from giving a size of 0. The sizes at offsets 0
// to 10 use plain 0 as their absent value instead. 0xFFFF is also the largest number a two-byte
// field accepts, so a profile may write it out and get the same number as by omitting the key. A
// wider value such as 0x10000 is refused by the loader.
constexpr uint32_t None16 = 0xFFFF;  // "no such area" in the parameter record

using enum Target;
using enum KeyKind;
using enum KeyDisplay;

// Sections appear in the order of this table in --show and --template; the set-up
// order is fixed by ProfileApply, not by this order.
// section  name  target  offset  width  mask  kind  display  families  absent  fallback  comment
constexpr ProfileKey ProfileKeys[] = {
    {"cpu", "cpu_code", Setup, SetupCpuCode, 4, 0, Integer, Decimal, FamilyAll, 0, "",
     "CPU code of the connected CPU; picks the group of fixed area addresses"},
    {"cpu", "series_cpu_code", Setup, SetupNestcpuCode, 4, 0, Integer, Decimal, FamilyAll, 130, "",
     "series CPU code (112, 113 and 130 matter to the Wren block number check)"},
    {"cpu", "cassette_type", Setup, SetupCasetType, 4, 0, Integer, Decimal, FamilyAll, 0, "",
     "memory cassette type: 0, 7, 8, 9 = 0x24000 bytes; 1, 3 = 0x4000; 4 = 0x8000; "
     "5 = 0x10000; 6 = 0x18000; others none"},
    {"cpu", "operation_mode_selector", Setup, SetupRomRamOperation, 4, 0, Integer, Decimal,
     FamilyAll, 1, "",
     "operation mode selector: 0 gives mode 2; 2 gives mode 3 on CPU code 161; "
     "anything else mode 1"},
    {"cpu", "e2rom_operation", Setup, SetupE2RomRamOperation, 4, 0, Integer, Decimal, KiteFamilies,
     0, "", "1 turns operation mode 1 into mode 3"},
    {"cpu", "cassette_protect", Setup, SetupCasetProtect, 4, 0, Integer, Hex, FamilyAll, 0, "",
     "cassette write-protect switches: bit i guards the i-th 16 KB range from 0x20000"},
    {"cpu", "kite_protect", Setup, SetupKiteCasetProtect, 4, 0, Integer, Hex, KiteFamilies, 0, "",
     "write-protect bits of the extended ranges (active when "
     "system_data_3.memory_cassette_information_3_flag is 1)"},
    {"cpu", "file_register_segment", Setup, SetupFileRSegment, 4, 0, Integer, Decimal, FamilyAll, 0,
     "", "file register segment number"},
    {"cpu", "status_latch", Setup, SetupStatusLatch, 4, 0, Integer, Hex, FamilyAll, 0, "",
     "status latch flags set after the parameter record: bit 0 data area, bit 1 file "
     "register copy"},

    {"parameters", "main_program_size", ParameterWork, 0, 2, 0, Integer, Decimal, FamilyAll, 0, "",
     "main program size, words"},
    {"parameters", "sub1_program_size", ParameterWork, 2, 2, 0, Integer, Decimal, FamilyAll, 0, "",
     "sub program 1 size, words"},
    {"parameters", "file_register_size", ParameterWork, 4, 2, 0, Integer, Decimal, FamilyAll, 0, "",
     "file register size, words"},
    {"parameters", "comment_size", ParameterWork, 6, 2, 0, Integer, Decimal, FamilyAll, 0, "",
     "comment size, words"},
    {"parameters", "main_micon_size", ParameterWork, 8, 2, 0, Integer, Decimal, FamilyAll, 0, "",
     "main micon program size, bytes"},
    {"parameters", "sub1_micon_size", ParameterWork, 10, 2, 0, Integer, Decimal, FamilyAll, 0, "",
     "sub 1 micon program size, bytes"},
    {"parameters", "status_latch_data", ParameterWork, 12, 1, 0x01, Flag, Decimal, FamilyAll, 0, "",
     "status latch data area present (8192 bytes)"},
    {"parameters", "status_latch_file_registers", ParameterWork, 12, 1, 0x02, Flag, Decimal,
     FamilyAll, 0, "", "status latch also holds a copy of the file registers"},
    {"parameters", "sampling_trace", ParameterWork, 16, 1, 0xFF, Flag, Decimal, FamilyAll, 0, "",
     "sampling trace area present (8192 bytes)"},
    {"parameters", "extend_comment_size", ParameterWork, 68, 2, 0, Integer, Hex, FamilyAll, None16,
     "", "extension comment size; 0xFFFF = none"},
    {"parameters", "sub2_program_size", ParameterWork, 70, 2, 0, Integer, Hex, FamilyAll, None16,
     "", "sub program 2 size; 0xFFFF = none"},
    {"parameters", "sub3_program_size", ParameterWork, 72, 2, 0, Integer, Hex, FamilyAll, None16,
     "", "sub program 3 size; 0xFFFF = none"},
    {"parameters", "network_parameter_size", ParameterWork, 74, 2, 0, Integer, Hex, FamilyAll,
     None16, "", "network parameter size; 0xFFFF = none"},

    {"points", "xy", SystemData1, 0, 2, 0, Integer, Decimal, PointFamilies, 0, "",
     "points of X and Y"},
    {"points", "mls", SystemData1, 2, 2, 0, Integer, Decimal, PointFamilies, 0, "",
     "points of M, L and S"},
    {"points", "b", SystemData1, 4, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of B"},
    {"points", "f", SystemData1, 6, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of F"},
    {"points", "timers", SystemData1, 8, 2, 0, Integer, Decimal, PointFamilies, 0, "",
     "points of the timers TS, TN, TC, TB"},
    {"points", "counters", SystemData1, 10, 2, 0, Integer, Decimal, PointFamilies, 0, "",
     "points of the counters CS, CN, CC, CB"},
    {"points", "d", SystemData1, 12, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of D"},
    {"points", "w", SystemData1, 14, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of W"},
    {"points", "a", SystemData1, 18, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of A"},
    {"points", "z", SystemData1, 20, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of Z"},
    {"points", "v", SystemData1, 22, 2, 0, Integer, Decimal, PointFamilies, 0, "", "points of V"},
    {"points", "sm", SystemData1, 35, 2, 0, Integer, Decimal, PointFamilies, 0, "",
     "points of SM (the Wren family always uses 256)"},
    {"points", "sd", SystemData1, 37, 2, 0, Integer, Decimal, PointFamilies, 0, "",
     "points of SD (the Wren family always uses 256)"},
    // The system data record is stored after the parameter record, so its points
    // of R win; without a value of their own they follow the file register size.
    {"points", "r", SystemData1, 39, 2, 0, Integer, Decimal, PointFamilies, 0,
     "parameters.file_register_size", "points of R"},

    {"system_data_1", "parameter_default_address", SystemData1, 28, 3, 0, Integer, Hex,
     PointFamilies, 0, "", "parameter default address"},
    {"system_data_1", "cpu_type_address", SystemData1, 32, 3, 0, Integer, Hex, PointFamilies, 0, "",
     "CPU type address"},

    {"system_data_2", "memory_capacity_code", SystemData2, 9, 2, 0, Integer, Decimal, FamilyAll, 0,
     "", "memory capacity code: 448, 768 and 1024 make the cassette type 7, 8 and 9"},
    {"system_data_2", "proper_code_address", SystemData2, 36, 3, 0, Integer, Hex, FamilyAll, 0, "",
     "proper code address (CPU codes of the default group)"},
    {"system_data_2", "sfc_work_address", SystemData2, 52, 3, 0, Integer, Hex, FamilyAll, 0, "",
     "SFC work address"},
    {"system_data_2", "sfc_work_flag", SystemData2, 55, 1, 0, Integer, Decimal, FamilyAll, 0, "",
     "SFC work flag"},
    {"system_data_2", "online_status_latch_address", SystemData2, 56, 3, 0, Integer, Hex, FamilyAll,
     0, "", "online status latch address"},
    {"system_data_2", "online_status_latch_flag", SystemData2, 59, 1, 0, Integer, Decimal,
     FamilyAll, 0, "", "online status latch flag"},
    {"system_data_2", "online_sampling_trace_address", SystemData2, 60, 3, 0, Integer, Hex,
     FamilyAll, 0, "", "online sampling trace address"},
    {"system_data_2", "online_sampling_trace_flag", SystemData2, 63, 1, 0, Integer, Decimal,
     FamilyAll, 0, "", "online sampling trace flag"},
    {"system_data_2", "extend_comment_address", SystemData2, 64, 3, 0, Integer, Hex, FamilyAll, 0,
     "", "extension comment address"},
    {"system_data_2", "breakdown_history_address", SystemData2, 68, 3, 0, Integer, Hex, FamilyAll,
     0, "", "breakdown history address"},
    {"system_data_2", "breakdown_history_flag", SystemData2, 71, 1, 0, Integer, Decimal, FamilyAll,
     0, "", "breakdown history flag"},
    {"system_data_2", "step_run_break_address", SystemData2, 72, 3, 0, Integer, Hex, FamilyAll, 0,
     "", "step run break address"},
    {"system_data_2", "step_run_break_flag", SystemData2, 75, 1, 0, Integer, Decimal, FamilyAll, 0,
     "", "step run break flag"},
    {"system_data_2", "step_run_device_break_address", SystemData2, 76, 3, 0, Integer, Hex,
     FamilyAll, 0, "", "step run device break address"},
    {"system_data_2", "step_run_device_break_flag", SystemData2, 79, 1, 0, Integer, Decimal,
     FamilyAll, 0, "", "step run device break flag"},
    {"system_data_2", "extend_file_register_address", SystemData2, 80, 3, 0, Integer, Hex,
     FamilyAll, 0, "", "extended file register address"},
    {"system_data_2", "extend_file_register_flag", SystemData2, 83, 1, 0, Integer, Decimal,
     FamilyAll, 0, "", "extended file register flag"},

    {"system_data_3", "network_parameter_size", SystemData3, 2, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "", "network parameter size"},
    {"system_data_3", "network_unit_sheets", SystemData3, 3, 1, 0, Integer, Decimal, KiteFamilies,
     0, "", "network unit equipment sheets"},
    {"system_data_3", "data_block_number", SystemData3, 15, 1, 0, Integer, Decimal, KiteFamilies, 0,
     "", "data block number"},
    {"system_data_3", "sub_program_memory_address", SystemData3, 16, 3, 0, Integer, Hex,
     KiteFamilies, 0, "", "sub program memory address"},
    {"system_data_3", "sub_program_memory_flag", SystemData3, 19, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "", "sub program memory flag"},
    {"system_data_3", "network_parameter_address", SystemData3, 20, 3, 0, Integer, Hex,
     KiteFamilies, 0, "", "network parameter address"},
    {"system_data_3", "network_parameter_flag", SystemData3, 23, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "", "network parameter flag"},
    {"system_data_3", "new_link_information_address", SystemData3, 24, 3, 0, Integer, Hex,
     KiteFamilies, 0, "", "new link information address"},
    {"system_data_3", "new_link_information_flag", SystemData3, 27, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "", "new link information flag"},
    {"system_data_3", "routing_parameter_address", SystemData3, 28, 3, 0, Integer, Hex,
     KiteFamilies, 0, "", "routing parameter address"},
    {"system_data_3", "routing_parameter_flag", SystemData3, 31, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "", "routing parameter flag"},
    {"system_data_3", "pi_work_area_address", SystemData3, 32, 3, 0, Integer, Hex, KiteFamilies, 0,
     "", "PI work area address"},
    {"system_data_3", "pi_work_area_flag", SystemData3, 35, 1, 0, Integer, Decimal, KiteFamilies, 0,
     "", "PI work area flag"},
    {"system_data_3", "refresh_parameter_address", SystemData3, 36, 3, 0, Integer, Hex,
     KiteFamilies, 0, "", "refresh parameter address"},
    {"system_data_3", "refresh_parameter_flag", SystemData3, 39, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "", "refresh parameter flag"},
    {"system_data_3", "memory_cassette_information_3_address", SystemData3, 48, 3, 0, Integer, Hex,
     KiteFamilies, 0, "", "memory cassette information 3 address"},
    {"system_data_3", "memory_cassette_information_3_flag", SystemData3, 51, 1, 0, Integer, Decimal,
     KiteFamilies, 0, "",
     "memory cassette information 3 flag; exactly 1 also switches the kite write protection on"},

    {"system_data_6", "monitor_work_address", SystemData6, 10, 3, 0, Integer, Hex, FamilyEgret, 0,
     "", "monitor work address"},

    {"plover", "w_range1_start", PloverSystemData, 1, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "W range 1 starts at this value / 2"},
    {"plover", "w_range1_size", PloverSystemData, 3, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "W range 1 points"},
    {"plover", "w_range1_base", PloverSystemData, 5, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "W range 1 base address"},
    {"plover", "x_range1_start", PloverSystemData, 7, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "X starts at this value * 4"},
    {"plover", "x_range1_size", PloverSystemData, 9, 1, 0, Integer, Hex, FamilyPlover, 0, "",
     "X points / 16"},
    {"plover", "x_range1_base", PloverSystemData, 10, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "X base address"},
    {"plover", "w_range2_start", PloverSystemData, 12, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "W range 2 starts at this value / 2"},
    {"plover", "w_range2_size", PloverSystemData, 14, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "W range 2 points"},
    {"plover", "w_range2_base", PloverSystemData, 16, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "W range 2 base address"},
    {"plover", "y_range1_start", PloverSystemData, 18, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "Y starts at this value * 4"},
    {"plover", "y_range1_size", PloverSystemData, 20, 1, 0, Integer, Hex, FamilyPlover, 0, "",
     "Y points / 16"},
    {"plover", "y_range1_base", PloverSystemData, 21, 2, 0, Integer, Hex, FamilyPlover, 0, "",
     "Y base address"},

    {"blocks", "present", BlockMap, 0, 1, 0, BlockList, Decimal, FamilyAll, 0, "",
     "extended file register blocks marked present in the block map (0 to 287)"},
    {"blocks", "excluded", BlockMap, 4, 1, 0, BlockList, Decimal, FamilyAll, 0, "",
     "blocks marked excluded (an excluded block is not present)"},
};

}  // namespace

// The span refers to the static array itself, so nothing is copied and the rows, with their text,
// stay valid for the whole run. Its size is the row count, which ProfileParse uses to size a
// profile's values; a new row therefore gets its slot without further change. Inserting or moving
// a row shifts the indices after it, so an index should be looked up by name and not written down
// as a number. Indexing the span is unchecked: the index must be below its size, and a result of
// ProfileKeyFind must be tested for -1 first.
std::span<const ProfileKey> ProfileKeysGet() { return ProfileKeys; }

// Scans the table from the top and returns the position of the first row whose section and name
// both match. The two parts arrive separately: the loader passes the TOML table's name and the key
// inside it, and ProfileNumberGet splits a fallback such as "parameters.file_register_size" at its
// dot. The search depends on neither the family nor the key's kind, so a key of another family is
// found here and refused later by KeyRead, which lets the message tell a foreign key from an
// unknown one.
int ProfileKeyFind(std::string_view section, std::string_view name) {
    // std::size takes the row count from the array's type, so added rows are searched without a
    // constant to maintain. Each pair of section and name must occur once: a second row with the
    // same pair would never be returned, its slot in the profile would never be marked as given,
    // and it would keep reporting its fallback or absent value.
    for (size_t i = 0; i < std::size(ProfileKeys); ++i) {
        // Both parts are needed because names repeat across sections: network_parameter_size
        // exists under parameters, as a two-byte field, and under system_data_3, as a one-byte
        // field. The comparison covers the full length and is case-sensitive, so "points" with "R"
        // does not find the row "r", and "s" matches neither "sm" nor "sd".
        if (ProfileKeys[i].section == section && ProfileKeys[i].name == name) {
            // The position counts from 0: cpu.cassette_type is the third row and gives 2. The cast
            // loses nothing, since the table is far shorter than an int can count, and the signed
            // type leaves room for -1 as the answer for no match.
            return static_cast<int>(i);
        }
    }
    // Callers must test for this before indexing, because -1 converted to size_t becomes a huge
    // index. The two callers react differently: KeyRead stops the load with "unknown key", while
    // ProfileNumberGet moves on to the row's absentValue. A misspelled fallback in the table
    // therefore raises no error; points.r would merely stop following the file register size and
    // report 0 when not given.
    return -1;
}
