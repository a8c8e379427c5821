// Throwaway: the tables as they were written out by hand, compared with what
// the device grid builds. Deleted once it compiles.
#include <cstring>
#include <string_view>

#include "tables/DeviceTables.h"

namespace {

// name  baseAddress unit radix pointCount         deviceCode
constexpr DeviceRecord OldWrenDeviceTable[] = {
    {"SM", 0x008740, 1, 10, PointCountSM, 0x09C0},
    {"TS", 0x008780, 1, 10, PointCountTimer, 0x0780},
    {"CS", 0x0087C0, 1, 10, PointCountCounter, 0x0900},
    {"TN", 0x009800, 2, 10, PointCountTimer, 0x3800},
    {"CN", 0x009A00, 2, 10, PointCountCounter, 0x0C00},
    {"TC", 0x009C00, 1, 10, PointCountTimer, 0x0800},  // TC and TB share an address
    {"TB", 0x009C00, 1, 10, PointCountTimer, 0x0880},
    {"CC", 0x009C40, 1, 10, PointCountCounter, 0x0940},  // CC and CB share an address
    {"CB", 0x009C40, 1, 10, PointCountCounter, 0x0980},
    {"SD", 0x009D00, 2, 10, PointCountSD, 0x0A00},
    {"X", 0x008000, 5, 16, PointCountXY, 0x0000},  // unit 5: Wren's own X
    {"Y", 0x008200, 1, 16, PointCountXY, 0x0200},
    {"M", 0x008400, 1, 10, PointCountMLS, 0x0400},
    {"L", 0x008400, 1, 10, PointCountMLS, 0x0400},
    {"S", 0x008400, 1, 10, PointCountMLS, 0x0400},
    {"B", 0x008600, 1, 16, PointCountB, 0x0600},
    {"F", 0x008700, 1, 10, PointCountF, 0x0700},
    {"D", 0x008800, 2, 10, PointCountD, 0x2000},
    {"W", 0x009000, 2, 16, PointCountW, 0x1000},
    {"A", 0x009FF8, 2, 10, PointCountA, 0x09FE},
    {"Z", 0x009FFC, 2, 10, PointCountZ, 0xFF01},
    {"V", 0x009FFE, 2, 10, PointCountV, 0xFF09},
    {"R", 0, 2, 10, PointCountR, 0x4000},
    {},  // terminator, all zero
};

// name  baseAddress unit radix pointCount         deviceCode
constexpr DeviceRecord OldFinchDeviceTable[] = {
    {"SM", 0x008740, 1, 10, PointCountSM, 0x09C0},
    {"TS", 0x008780, 1, 10, PointCountTimer, 0x0780},
    {"CS", 0x0087C0, 1, 10, PointCountCounter, 0x0900},
    {"TN", 0x009800, 2, 10, PointCountTimer, 0x3800},
    {"CN", 0x009A00, 2, 10, PointCountCounter, 0x0C00},
    {"TC", 0x009C00, 1, 10, PointCountTimer, 0x0800},
    {"TB", 0x009C20, 1, 10, PointCountTimer, 0x0880},
    {"CC", 0x009C40, 1, 10, PointCountCounter, 0x0940},
    {"CB", 0x009C60, 1, 10, PointCountCounter, 0x0980},
    {"SD", 0x009D00, 2, 10, PointCountSD, 0x0A00},
    {"X", 0x008000, 1, 16, PointCountXY, 0x0000},
    {"Y", 0x008200, 1, 16, PointCountXY, 0x0200},
    {"M", 0x008400, 1, 10, PointCountMLS, 0x0400},
    {"L", 0x008400, 1, 10, PointCountMLS, 0x0400},
    {"S", 0x008400, 1, 10, PointCountMLS, 0x0400},
    {"B", 0x008600, 1, 16, PointCountB, 0x0600},
    {"F", 0x008700, 1, 10, PointCountF, 0x0700},
    {"D", 0x008800, 2, 10, PointCountD, 0x2000},
    {"W", 0x009000, 2, 16, PointCountW, 0x1000},
    {"A", 0x009FF8, 2, 10, PointCountA, 0x09FE},
    {"Z", 0x009FFC, 2, 10, PointCountZ, 0xFF01},
    {"V", 0x009FFE, 2, 10, PointCountV, 0xFF09},
    {"R", 0, 2, 10, PointCountR, 0x4000},
    {},  // terminator, all zero
};

// name  baseAddress unit radix pointCount         deviceCode
constexpr DeviceRecord OldLarkDeviceTable[] = {
    {"SM", 0x081380, 1, 10, PointCountSM, 0x09C0},
    {"TS", 0x080F00, 1, 10, PointCountTimer, 0x0780},
    {"CS", 0x081200, 1, 10, PointCountCounter, 0x0900},
    {"TN", 0x087000, 2, 10, PointCountTimer, 0x3800},
    {"CN", 0x081800, 2, 10, PointCountCounter, 0x0C00},
    {"TC", 0x081000, 1, 10, PointCountTimer, 0x0800},
    {"TB", 0x081100, 1, 10, PointCountTimer, 0x0880},
    {"CC", 0x081280, 1, 10, PointCountCounter, 0x0940},
    {"CB", 0x081300, 1, 10, PointCountCounter, 0x0980},
    {"SD", 0x081400, 2, 10, PointCountSD, 0x0A00},
    {"X", 0x080000, 1, 16, PointCountXY, 0x0000},
    {"Y", 0x080400, 1, 16, PointCountXY, 0x0200},
    {"M", 0x080800, 1, 10, PointCountMLS, 0x0400},
    {"L", 0x080800, 1, 10, PointCountMLS, 0x0400},
    {"S", 0x080800, 1, 10, PointCountMLS, 0x0400},
    {"B", 0x080C00, 1, 16, PointCountB, 0x0600},
    {"F", 0x080E00, 1, 10, PointCountF, 0x0700},
    {"D", 0x084000, 2, 10, PointCountD, 0x2000},
    {"W", 0x082000, 2, 16, PointCountW, 0x1000},
    {"A", 0x0813FC, 2, 10, PointCountA, 0x09FE},
    {"Z", 0x0F0002, 2, 10, PointCountZ, 0xFF01},
    {"V", 0x0F0012, 2, 10, PointCountV, 0xFF09},
    {"R", 0, 2, 10, PointCountR, 0x4000},
    {},  // terminator, all zero
};

// name  baseAddress unit radix pointCount         deviceCode
constexpr DeviceRecord OldHeronDeviceTable[] = {
    {"SM", 0x091980, 1, 10, PointCountSM, 0x0CC0},
    {"TS", 0x091500, 1, 10, PointCountTimer, 0x0A80},
    {"CS", 0x091800, 1, 10, PointCountCounter, 0x0C00},
    {"TN", 0x09A800, 2, 10, PointCountTimer, 0x5400},
    {"CN", 0x092000, 2, 10, PointCountCounter, 0x1000},
    {"TC", 0x091600, 1, 10, PointCountTimer, 0x0B00},
    {"TB", 0x091700, 1, 10, PointCountTimer, 0x0B80},
    {"CC", 0x091880, 1, 10, PointCountCounter, 0x0C40},
    {"CB", 0x091900, 1, 10, PointCountCounter, 0x0C80},
    {"SD", 0x091A00, 2, 10, PointCountSD, 0x0D00},
    {"X", 0x090000, 1, 16, PointCountXY, 0x0000},
    {"Y", 0x090800, 1, 16, PointCountXY, 0x0400},
    {"M", 0x090C00, 1, 10, PointCountMLS, 0x0600},
    {"L", 0x090C00, 1, 10, PointCountMLS, 0x0600},
    {"S", 0x090C00, 1, 10, PointCountMLS, 0x0600},
    {"B", 0x091000, 1, 16, PointCountB, 0x0800},
    {"F", 0x091400, 1, 10, PointCountF, 0x0A00},
    {"D", 0x096800, 2, 10, PointCountD, 0x3400},
    {"W", 0x092800, 2, 16, PointCountW, 0x1400},
    {"A", 0x0919FC, 2, 10, PointCountA, 0x0CFE},
    {"Z", 0x0F0002, 2, 10, PointCountZ, 0xFF01},
    {"V", 0x0F0012, 2, 10, PointCountV, 0xFF09},
    {"R", 0, 2, 10, PointCountR, 0x8000},
    {},  // terminator, all zero
};

// The rows the Egret index table cannot reach keep address 0; Egret reports
// no device codes.
// name  baseAddress unit radix pointCount         deviceCode
constexpr DeviceRecord OldEgretDeviceTable[] = {
    {"SM", 0x091980, 1, 10, PointCountSM, 0}, {"TS", 0, 1, 10, PointCountTimer, 0},
    {"CS", 0, 1, 10, PointCountCounter, 0},   {"TN", 0, 2, 10, PointCountTimer, 0},
    {"CN", 0, 2, 10, PointCountCounter, 0},   {"TC", 0, 1, 10, PointCountTimer, 0},
    {"TB", 0, 1, 10, PointCountTimer, 0},     {"CC", 0, 1, 10, PointCountCounter, 0},
    {"CB", 0, 1, 10, PointCountCounter, 0},   {"SD", 0x091A00, 2, 10, PointCountSD, 0},
    {"X", 0x090000, 1, 16, PointCountXY, 0},  {"Y", 0x090800, 1, 16, PointCountXY, 0},
    {"M", 0x090C00, 1, 10, PointCountMLS, 0}, {"L", 0, 1, 10, PointCountMLS, 0},
    {"S", 0, 1, 10, PointCountMLS, 0},        {"B", 0x091000, 1, 16, PointCountB, 0},
    {"F", 0, 1, 10, PointCountF, 0},          {"D", 0x096800, 2, 10, PointCountD, 0},
    {"W", 0x092800, 2, 16, PointCountW, 0},   {"A", 0, 2, 10, PointCountA, 0},
    {"Z", 0, 2, 10, PointCountZ, 0},          {"V", 0, 2, 10, PointCountV, 0},
    {"R", 0, 2, 10, PointCountR, 0},          {},  // terminator, all zero
};

// Robin's extension memories: both devices count 8192 points per block.
// name  baseAddress unit radix pointCount                 deviceCode
constexpr DeviceRecord OldRobinDeviceTable[] = {
    {"EM", 0xBC0000, 1, 10, PointCountExtensionMemory, 0},
    {"ED", 0xC00000, 2, 10, PointCountExtensionMemory, 0},
    {},  // terminator, all zero
};

// One entry group of an index table: the second characters listed in seconds
// (a blank standing for every character that is not a capital letter) after
// the first character give the record number.
struct OldIndexEntry {
    // Must be a capital letter, since 'A' is subtracted from it to pick one of the 26 rows. Any
    // other character would index outside the table, which the compiler rejects while it evaluates
    // the constexpr tables below.
    char first;
    // Each character is a column of its own, not part of a longer name: " ABCDEF" fills seven
    // cells of the row. An empty string would fill none.
    const char* seconds;
    // The row number in the family's own table, so it has to stay below 0xFF, which is NoDevice.
    uint8_t record;
};

// Builds an index in two passes: every cell is first marked as naming nothing, then each entry
// group writes its record over the cells it lists. For {'B', " ABCDEF", 15} that is row 1, columns
// 26 and 0 to 5, so both "B10" and "BA0" find record 15. The group {'C', "B", 8} fills just row 2,
// column 1, and as no group gives 'C' a blank, "C0" finds nothing.
template <size_t N>
constexpr DeviceIndexTable OldIndexTableMake(const OldIndexEntry (&entries)[N]) {
    DeviceIndexTable table{};
    for (auto& row : table.entries) {
        // The zeros from the initializer will not do as "nothing here", because 0 is a real record
        // number (SM in the Wren family). Without this fill every unlisted pair would find record
        // 0.
        for (auto& entry : row) entry = NoDevice;
    }
    for (const auto& entry : entries) {
        // Stops at the string's terminating zero, so the blank in front of the hexadecimal digits
        // is handled as a character like the others.
        for (const char* second = entry.seconds; *second != 0; ++second) {
            // The blank takes column 26, the one DeviceIndexFind uses when the second character is
            // no capital letter or the text ends. A letter takes its distance from 'A': 'D' gives
            // 3. Other characters must not appear in seconds; 'a' would give 32, past the 27
            // columns.
            int column = *second == ' ' ? 26 : *second - 'A';
            // A later group would silently replace an earlier one that names the same pair, so the
            // entry lists must keep their pairs distinct.
            table.entries[entry.first - 'A'][column] = entry.record;
        }
    }
    return table;
}

// A one-letter device numbered in hexadecimal (B, W, X, Y) is also found when
// its number begins with one of the digits A to F; a decimal one is not.
constexpr const char* HexNumberSeconds = " ABCDEF";

// first seconds           record
constexpr OldIndexEntry WrenFamilyIndexEntries[] = {
    {'A', " ", 19},
    {'B', HexNumberSeconds, 15},
    {'C', "B", 8},
    {'C', "C", 7},
    {'C', "N", 4},
    {'C', "S", 2},
    {'D', " ", 17},
    {'F', " ", 16},
    {'L', " ", 13},
    {'M', " ", 12},
    {'R', " ", 22},
    {'S', " ", 14},
    {'S', "D", 9},
    {'S', "M", 0},
    {'T', "B", 6},
    {'T', "C", 5},
    {'T', "N", 3},
    {'T', "S", 1},
    {'V', " ", 21},
    {'W', HexNumberSeconds, 18},
    {'X', HexNumberSeconds, 10},
    {'Y', HexNumberSeconds, 11},
    {'Z', " ", 20},
};

// Egret has no timers, counters, L, S, F, A, Z, V or R.
// first seconds           record
constexpr OldIndexEntry EgretIndexEntries[] = {
    {'B', HexNumberSeconds, 15},
    {'D', " ", 17},
    {'M', " ", 12},
    {'S', "D", 9},
    {'S', "M", 0},
    {'W', HexNumberSeconds, 18},
    {'X', HexNumberSeconds, 10},
    {'Y', HexNumberSeconds, 11},
};

// first seconds           record of the Plover device range table
constexpr OldIndexEntry PloverIndexEntries[] = {
    {'W', HexNumberSeconds, PloverRangeW},
    {'X', HexNumberSeconds, PloverRangeX},
    {'Y', HexNumberSeconds, PloverRangeY},
};

// Serves for four families: it is compared below with the indexes of Wren, Finch, Lark and Heron.
constexpr DeviceIndexTable OldWrenFamilyIndexTable = OldIndexTableMake(WrenFamilyIndexEntries);
constexpr DeviceIndexTable OldEgretIndexTable = OldIndexTableMake(EgretIndexEntries);


// The records here are PloverRange values, positions in the three-row range table, and not Device
// values as in the Wren family's index.
constexpr DeviceIndexTable OldPloverIndexTable = OldIndexTableMake(PloverIndexEntries);
// The rows are compared by position, so W, X and Y must stand in the same order as in the built
// table. X and Y differ from W in one value of all ones and in their unit, 1 instead of 2.
constexpr PloverRangeRecord OldPloverRangeTableInitial[3] = {
    {"W", 0, 0, 0, 0, 0, 0, 2, 16},
    {"X", 0, 0xFFFFFFFF, 0, 0, 0, 0, 1, 16},
    {"Y", 0, 0xFFFFFFFF, 0, 0, 0, 0, 1, 16},
};

// The two lengths are deduced separately so that tables of different length still compile as a
// call and give false. The all-zero terminator counts as a row: Wren's table has 24, 23 devices
// and the end.
template <size_t N, size_t M>
constexpr bool SameTable(const DeviceRecord (&old)[N], const std::array<DeviceRecord, M>& built) {
    // Has to come before the loop: with fewer built rows the loop would read past their end, and
    // with more the extra rows would go uncompared.
    if (N != M) return false;
    for (size_t i = 0; i < N; ++i) {
        const DeviceRecord& a = old[i];
        const DeviceRecord& b = built[i];
        // All three name characters are compared one by one, which covers the zero padding too.
        // Comparing the arrays themselves with != would compare their addresses, not their text.
        if (a.name[0] != b.name[0] || a.name[1] != b.name[1] || a.name[2] != b.name[2] ||
            a.baseAddress != b.baseAddress || a.unit != b.unit || a.radix != b.radix ||
            a.pointCount != b.pointCount || a.deviceCode != b.deviceCode) {
            return false;
        }
    }
    return true;
}
// Covers what sets Wren apart: unit 5 for X, where the device's own row says 1, and the address TC
// and TB share, as CC and CB do.
static_assert(SameTable(OldWrenDeviceTable, WrenDeviceTable));
static_assert(SameTable(OldFinchDeviceTable, FinchDeviceTable));
static_assert(SameTable(OldLarkDeviceTable, LarkDeviceTable));
static_assert(SameTable(OldHeronDeviceTable, HeronDeviceTable));
// Rows that Egret's index never reaches are compared as well. They hold the places that keep the
// record numbers equal across the model tables, for example B at 15 and W at 18.
static_assert(SameTable(OldEgretDeviceTable, EgretDeviceTable));
static_assert(SameTable(OldRobinDeviceTable, RobinDeviceTable));
// All 26 by 27 cells are compared, the NoDevice ones included, so a pair the built index finds in
// addition fails here just as a lost one does.
static_assert(IndexTablesEqual(OldWrenFamilyIndexTable, WrenFamilyIndexTable));
static_assert(IndexTablesEqual(OldEgretIndexTable, EgretIndexTable));
static_assert(IndexTablesEqual(OldPloverIndexTable, PloverIndexTable));
// These three families have no index constant of their own, so each index is made here for the
// comparison.
static_assert(IndexTablesEqual(OldWrenFamilyIndexTable, FamilyIndexMake(DeviceFamily::Finch).table));
static_assert(IndexTablesEqual(OldWrenFamilyIndexTable, FamilyIndexMake(DeviceFamily::Lark).table));
static_assert(IndexTablesEqual(OldWrenFamilyIndexTable, FamilyIndexMake(DeviceFamily::Heron).table));

// Compares the initial range rows field by field. The fixed bound of 3 relies on the assertion in
// DeviceTables.h that the built table has exactly three rows.
constexpr bool SameRanges() {
    for (size_t i = 0; i < 3; ++i) {
        const PloverRangeRecord& a = OldPloverRangeTableInitial[i];
        const PloverRangeRecord& b = PloverRangeTableInitial[i];
        if (a.name[0] != b.name[0] || a.name[1] != b.name[1] || a.name[2] != b.name[2] ||
            a.baseAddress1 != b.baseAddress1 || a.baseAddress2 != b.baseAddress2 ||
            a.start1 != b.start1 || a.start2 != b.start2 || a.size1 != b.size1 ||
            a.size2 != b.size2 || a.unit != b.unit || a.radix != b.radix) {
            return false;
        }
    }
    return true;
}
static_assert(SameRanges());

// The old numbering, by name.
struct OldNumbering { const char* name; int32_t first; int32_t end; };
// Lists just the devices whose numbering departs from the usual range. The end is exclusive: M
// runs to 8999, and 9000 is the first number of SM.
constexpr OldNumbering OldNumberings[] = {
    {"SM", 9000, 0x7FFFFFFF}, {"SD", 9000, 0x7FFFFFFF}, {"M", 0, 9000}, {"D", 0, 9000}};
// Goes through every row of DeviceRows, EM and ED included, so a device not named in the list is
// held to the default range and cannot change unnoticed.
constexpr bool SameNumbering() {
    for (const DeviceRow& row : DeviceRows) {
        // Set afresh for each row, so that one device's exception does not carry over to the next.
        // TS matches no entry and keeps 0 and 0x7FFFFFFF; SM gets 9000 as its first number.
        int32_t first = 0, end = 0x7FFFFFFF;
        for (const auto& o : OldNumberings) {
            // Whole names are compared by content, so M does not match SM, and S takes neither of
            // the special ranges.
            if (std::string_view(o.name) == row.name) { first = o.first; end = o.end; }
        }
        if (row.firstNumber != first || row.numberEnd != end) return false;
    }
    return true;
}
static_assert(SameNumbering());

}  // namespace

namespace {
// The position is the record number. "M" and "D" therefore occur twice: at 0 and 9 for SM and SD,
// and at 12 and 17 for M and D themselves. The table's terminator has no name here.
constexpr const char* OldNames[23] = {"M", "TS", "CS", "TN", "CN", "TC", "TB", "CC",
                                      "CB", "D",  "X",  "Y",  "M",  "L",  "S",  "B",
                                      "F",  "D",  "W",  "A",  "Z",  "V",  "R"};
// Takes each name through the same two calls that ReportedNamesMake uses for the name strings.
// Record 9, for example, is read as "SD", reported as "D" and compared with OldNames[9].
constexpr bool SameNames() {
    for (size_t i = 0; i < 23; ++i) {
        if (DeviceReportedName(RecordNameView(WrenDeviceTable[i])) != OldNames[i]) return false;
    }
    // The remaining names belong to Robin's table and Plover's range table, which the loop does
    // not walk. Each must be reported unchanged.
    return DeviceReportedName("EM") == "EM" && DeviceReportedName("ED") == "ED" &&
           DeviceReportedName("W") == "W" && DeviceReportedName("X") == "X" &&
           DeviceReportedName("Y") == "Y";
}
static_assert(SameNames());
}  // namespace
