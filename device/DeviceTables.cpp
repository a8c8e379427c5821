// The device vocabulary of every model: the device tables, the letter-pair
// index tables that reach them, and the immortal name strings the parsers
// hand out.
#include <string_view>

#include "cpu/KoCommunicationCPUEgret.h"
#include "cpu/KoCommunicationCPUFinch.h"
#include "cpu/KoCommunicationCPUPlover.h"
#include "cpu/KoCommunicationCPURobin.h"
#include "tables/BlockGroups.h"
#include "designation/DesignationVocabulary.h"
#include "device/DeviceRecord.h"
#include "device/PloverRangeRecord.h"

namespace {

// The five model tables share their rows: the same names, units (but X),
// radixes and point counts in the same order, so that the index tables and
// the parser can name a device by its record number. They differ in base
// addresses and device codes. L and S share M's address and count; R starts
// at 0 because its area moves with the cassette layout.

// name  baseAddress unit radix pointCount         deviceCode
constexpr DeviceRecord WrenDeviceTable[] = {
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
constexpr DeviceRecord FinchDeviceTable[] = {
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
constexpr DeviceRecord LarkDeviceTable[] = {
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
constexpr DeviceRecord HeronDeviceTable[] = {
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
constexpr DeviceRecord EgretDeviceTable[] = {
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
constexpr DeviceRecord RobinDeviceTable[] = {
    {"EM", 0xBC0000, 1, 10, PointCountExtensionMemory, 0},
    {"ED", 0xC00000, 2, 10, PointCountExtensionMemory, 0},
    {},  // terminator, all zero
};

constexpr uint32_t ModelRecordCount = 23;

constexpr bool RecordNameIs(const DeviceRecord& record, std::string_view name) {
    return std::string_view(record.name) == name;
}

// The rows a model table shares with Wren's; X may differ in its unit only.
constexpr bool ModelTableShapeIs(const DeviceRecord (&table)[ModelRecordCount + 1]) {
    for (uint32_t r = 0; r < ModelRecordCount; ++r) {
        const DeviceRecord& wren = WrenDeviceTable[r];
        const DeviceRecord& row = table[r];
        if (!RecordNameIs(row, wren.name) || row.radix != wren.radix ||
            row.pointCount != wren.pointCount || BitUnitIs(row.unit) != BitUnitIs(wren.unit)) {
            return false;
        }
        if (r != 10 && row.unit != wren.unit) return false;
    }
    const DeviceRecord& end = table[ModelRecordCount];
    return end.name[0] == 0 && end.baseAddress == 0 && end.unit == 0 && end.radix == 0 &&
           end.deviceCode == 0;
}

static_assert(ModelTableShapeIs(WrenDeviceTable) && ModelTableShapeIs(FinchDeviceTable) &&
              ModelTableShapeIs(LarkDeviceTable) && ModelTableShapeIs(HeronDeviceTable) &&
              ModelTableShapeIs(EgretDeviceTable));
static_assert(RecordNameIs(WrenDeviceTable[0], "SM") && RecordNameIs(WrenDeviceTable[9], "SD"),
              "the parser reaches SM and SD as records 0 and 9");
static_assert(RecordNameIs(WrenDeviceTable[22], "R"), "the block form reaches R as record 22");
static_assert(RobinDeviceTable[2].name[0] == 0, "Robin's table ends after EM and ED");

// One entry group of an index table: the second characters listed in seconds
// (a blank standing for every character that is not a capital letter) after
// the first character give the record number.
struct DeviceIndexEntry {
    char first;
    const char* seconds;
    uint8_t record;
};

template <size_t N>
constexpr DeviceIndexTable DeviceIndexTableMake(const DeviceIndexEntry (&entries)[N]) {
    DeviceIndexTable table{};
    for (auto& row : table.entries) {
        for (auto& entry : row) entry = NoDevice;
    }
    for (const auto& entry : entries) {
        for (const char* second = entry.seconds; *second != 0; ++second) {
            int column = *second == ' ' ? 26 : *second - 'A';
            table.entries[entry.first - 'A'][column] = entry.record;
        }
    }
    return table;
}

// A one-letter device numbered in hexadecimal (B, W, X, Y) is also found when
// its number begins with one of the digits A to F; a decimal one is not.
constexpr const char* HexNumberSeconds = " ABCDEF";

// first seconds           record
constexpr DeviceIndexEntry WrenFamilyIndexEntries[] = {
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
constexpr DeviceIndexEntry EgretIndexEntries[] = {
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
constexpr DeviceIndexEntry PloverIndexEntries[] = {
    {'W', HexNumberSeconds, PloverRangeW},
    {'X', HexNumberSeconds, PloverRangeX},
    {'Y', HexNumberSeconds, PloverRangeY},
};

constexpr DeviceIndexTable WrenFamilyIndexTable = DeviceIndexTableMake(WrenFamilyIndexEntries);
constexpr DeviceIndexTable EgretIndexTable = DeviceIndexTableMake(EgretIndexEntries);

static_assert(DeviceIndexFind(WrenFamilyIndexTable, "XA0") == 10);
static_assert(DeviceIndexFind(WrenFamilyIndexTable, "DA0") == NoDevice);
static_assert(DeviceIndexFind(EgretIndexTable, "TN0") == NoDevice);

}  // namespace

extern constexpr DeviceIndexTable PloverIndexTable = DeviceIndexTableMake(PloverIndexEntries);

// Normalised names in record order of the five model tables: records 0 and 9
// (SM, SD) report M and D.
constinit KoStringStatic WrenFamilyDeviceNames[ModelRecordCount] = {
    KoStringStatic{"M"},  KoStringStatic{"TS"}, KoStringStatic{"CS"}, KoStringStatic{"TN"},
    KoStringStatic{"CN"}, KoStringStatic{"TC"}, KoStringStatic{"TB"}, KoStringStatic{"CC"},
    KoStringStatic{"CB"}, KoStringStatic{"D"},  KoStringStatic{"X"},  KoStringStatic{"Y"},
    KoStringStatic{"M"},  KoStringStatic{"L"},  KoStringStatic{"S"},  KoStringStatic{"B"},
    KoStringStatic{"F"},  KoStringStatic{"D"},  KoStringStatic{"W"},  KoStringStatic{"A"},
    KoStringStatic{"Z"},  KoStringStatic{"V"},  KoStringStatic{"R"},
};

constinit KoStringStatic PloverDeviceNames[3] = {KoStringStatic{"W"}, KoStringStatic{"X"},
                                                 KoStringStatic{"Y"}};

constinit KoStringStatic RobinDeviceNames[2] = {KoStringStatic{"EM"}, KoStringStatic{"ED"}};

// clang-format off
// forms  block head                         lookup                          point source                            bit spacing names
constexpr DesignationRules WrenRules{
    true,  DesignationBlockHead::ExtendFileR, DesignationLookup::LetterPair, DesignationPointSource::DeviceRecord, 2, WrenFamilyDeviceNames};
constexpr DesignationRules WrenFamilyRules{
    true,  DesignationBlockHead::ExtendFileR, DesignationLookup::LetterPair, DesignationPointSource::DeviceRecord, 1, WrenFamilyDeviceNames};
constexpr DesignationRules PloverRules{
    false, DesignationBlockHead::None,        DesignationLookup::LetterPair, DesignationPointSource::PloverRange,  1, PloverDeviceNames};
constexpr DesignationRules RobinRules{
    false, DesignationBlockHead::OwnDevice,   DesignationLookup::TableScan,  DesignationPointSource::DeviceRecord, 1, RobinDeviceNames};
// clang-format on
static_assert(WrenRules.bitSpacing != 0 && WrenFamilyRules.bitSpacing != 0 &&
                  PloverRules.bitSpacing != 0 && RobinRules.bitSpacing != 0,
              "a bit device's bytes lie at least one byte apart");

// Wren spaces the bytes of a bit device two apart; every later family packs
// them.
// clang-format off
//                                 rules             devices           index                  ranges   block limits      block presence
constexpr DesignationTables WrenTables{ &WrenRules,       WrenDeviceTable,  &WrenFamilyIndexTable, nullptr, WrenBlockLimits,  BlockPresence::FreeSpace};
constexpr DesignationTables FinchTables{&WrenFamilyRules, FinchDeviceTable, &WrenFamilyIndexTable, nullptr, FinchBlockLimits, BlockPresence::FreeSpace};
constexpr DesignationTables LarkTables{ &WrenFamilyRules, LarkDeviceTable,  &WrenFamilyIndexTable, nullptr, LarkBlockLimits,  BlockPresence::BlockMap};
constexpr DesignationTables HeronTables{&WrenFamilyRules, HeronDeviceTable, &WrenFamilyIndexTable, nullptr, HeronBlockLimits, BlockPresence::BlockMap};
constexpr DesignationTables EgretTables{&WrenFamilyRules, EgretDeviceTable, &EgretIndexTable,      nullptr, HeronBlockLimits, BlockPresence::BlockMap};
constexpr DesignationTables RobinTables{&RobinRules,      RobinDeviceTable, nullptr,               nullptr, HeronBlockLimits, BlockPresence::BlockMap};
// clang-format on

// The byte that holds bit n of a bit device, from the device base.
int32_t KoCommunicationCPUWren::BitDeviceOffsetGet(std::string_view, int32_t deviceNumber) const {
    return static_cast<int32_t>(DesignationTablesGet().rules->bitSpacing) * (deviceNumber / 8);
}
