// The device grid: one row per device, one column per family, each cell where
// the family puts device number 0 and the code it reports for the device, or
// that the family lacks it. Every family's device table, its letter-pair
// index and Plover's initial range table are built from it at compile time.
//
// Adding a device to a family: its cell here; for a device no family had, its
// row in tables/DeviceRows.h; for a point count no device had, its offset in
// tables/SettingsRecords.h, its KOCPU_SYSTEM_DATA1_ macro in the public header
// and its key in the points section of the host kit's profile keys
// (profile/ProfileKeys.cpp), through which a host sets it; and its place in
// tables/DeviceNameTables.h if DeviceNameGet lists it. The host kit learns the
// devices themselves from the module's vocabulary query, which reads these
// tables.
#pragma once

#include <array>
#include <cstdint>

#include "tables/DeviceRecord.h"
#include "tables/DeviceRows.h"
#include "tables/PloverRangeRecord.h"

// The families, in the order of the grid's columns.
enum class DeviceFamily : uint8_t { Wren, Finch, Lark, Heron, Egret, Plover, Robin, Count };
constexpr size_t DeviceFamilyCount = static_cast<size_t>(DeviceFamily::Count);

enum class CellKind : uint8_t {
    Unwritten,  // never in a finished grid
    Lacks,      // no such device, and no record for it in the family's table
    Kept,       // no such device, but its record keeps its place (address and code 0), so
                // the other records keep the numbers the whole Wren family shares
    Has,        // the device at baseAddress, reporting deviceCode
    InRanges,   // the device lies in ranges the object's settings place (Plover):
                // record rangeRecord of the range table; baseAddress is where a
                // second range the settings never set points
};

struct GridCell {
    CellKind kind;
    uint32_t baseAddress;  // byte address of device number 0; 24 significant bits
    uint32_t deviceCode;   // what the device code lookup reports; fits in 16 bits
    uint32_t unit;         // 0: the row's unit; else the family's own (Wren's X: 5)
    uint8_t rangeRecord;   // InRanges only
};

struct GridRow {
    Device device;  // the row's own place, asserted below
    std::array<GridCell, DeviceFamilyCount> cells;
};

// The cells as the grid writes them.
namespace DeviceGridCells {
constexpr GridCell At(uint32_t baseAddress, uint32_t deviceCode) {
    return {CellKind::Has, baseAddress, deviceCode, 0, 0};
}
constexpr GridCell AtWithUnit(uint32_t baseAddress, uint32_t deviceCode, uint32_t unit) {
    return {CellKind::Has, baseAddress, deviceCode, unit, 0};
}
constexpr GridCell InRanges(PloverRange record, uint32_t secondRangeAddress) {
    return {CellKind::InRanges, secondRangeAddress, 0, 0, record};
}
constexpr GridCell Kept = {CellKind::Kept, 0, 0, 0, 0};
constexpr GridCell No = {CellKind::Lacks, 0, 0, 0, 0};
}  // namespace DeviceGridCells

// Among these values: on Wren TC and TB share an address and so do CC and CB,
// on Finch they do not; L and S lie at M's address everywhere. R's 0 is the
// start of the file register area, which moves with the cassette layout.
// Egret lacks the timers, counters, L, S, F, A, Z, V and R but keeps their
// records, and reports no device codes. Plover's W, X and Y lie in up to two
// ranges each; only W has a second one, so X's and Y's point nowhere. Plover's
// code lookup reads Finch's table, and Robin's the Wren family's index over
// its own table, as their classes inherit them.
inline constexpr std::array<GridRow, DeviceCount> DeviceGrid = [] {
    using namespace DeviceGridCells;
    using enum Device;
    // clang-format off
    return std::array<GridRow, DeviceCount>{{
        //     Wren                        Finch                 Lark                  Heron                 Egret            Plover                              Robin
        {SM, {{At(0x008740, 0x09C0),       At(0x008740, 0x09C0), At(0x081380, 0x09C0), At(0x091980, 0x0CC0), At(0x091980, 0), No,                                 No}}},
        {TS, {{At(0x008780, 0x0780),       At(0x008780, 0x0780), At(0x080F00, 0x0780), At(0x091500, 0x0A80), Kept,            No,                                 No}}},
        {CS, {{At(0x0087C0, 0x0900),       At(0x0087C0, 0x0900), At(0x081200, 0x0900), At(0x091800, 0x0C00), Kept,            No,                                 No}}},
        {TN, {{At(0x009800, 0x3800),       At(0x009800, 0x3800), At(0x087000, 0x3800), At(0x09A800, 0x5400), Kept,            No,                                 No}}},
        {CN, {{At(0x009A00, 0x0C00),       At(0x009A00, 0x0C00), At(0x081800, 0x0C00), At(0x092000, 0x1000), Kept,            No,                                 No}}},
        {TC, {{At(0x009C00, 0x0800),       At(0x009C00, 0x0800), At(0x081000, 0x0800), At(0x091600, 0x0B00), Kept,            No,                                 No}}},
        {TB, {{At(0x009C00, 0x0880),       At(0x009C20, 0x0880), At(0x081100, 0x0880), At(0x091700, 0x0B80), Kept,            No,                                 No}}},
        {CC, {{At(0x009C40, 0x0940),       At(0x009C40, 0x0940), At(0x081280, 0x0940), At(0x091880, 0x0C40), Kept,            No,                                 No}}},
        {CB, {{At(0x009C40, 0x0980),       At(0x009C60, 0x0980), At(0x081300, 0x0980), At(0x091900, 0x0C80), Kept,            No,                                 No}}},
        {SD, {{At(0x009D00, 0x0A00),       At(0x009D00, 0x0A00), At(0x081400, 0x0A00), At(0x091A00, 0x0D00), At(0x091A00, 0), No,                                 No}}},
        {X,  {{AtWithUnit(0x008000, 0, 5), At(0x008000, 0x0000), At(0x080000, 0x0000), At(0x090000, 0x0000), At(0x090000, 0), InRanges(PloverRangeX, 0xFFFFFFFF), No}}},
        {Y,  {{At(0x008200, 0x0200),       At(0x008200, 0x0200), At(0x080400, 0x0200), At(0x090800, 0x0400), At(0x090800, 0), InRanges(PloverRangeY, 0xFFFFFFFF), No}}},
        {M,  {{At(0x008400, 0x0400),       At(0x008400, 0x0400), At(0x080800, 0x0400), At(0x090C00, 0x0600), At(0x090C00, 0), No,                                 No}}},
        {L,  {{At(0x008400, 0x0400),       At(0x008400, 0x0400), At(0x080800, 0x0400), At(0x090C00, 0x0600), Kept,            No,                                 No}}},
        {S,  {{At(0x008400, 0x0400),       At(0x008400, 0x0400), At(0x080800, 0x0400), At(0x090C00, 0x0600), Kept,            No,                                 No}}},
        {B,  {{At(0x008600, 0x0600),       At(0x008600, 0x0600), At(0x080C00, 0x0600), At(0x091000, 0x0800), At(0x091000, 0), No,                                 No}}},
        {F,  {{At(0x008700, 0x0700),       At(0x008700, 0x0700), At(0x080E00, 0x0700), At(0x091400, 0x0A00), Kept,            No,                                 No}}},
        {D,  {{At(0x008800, 0x2000),       At(0x008800, 0x2000), At(0x084000, 0x2000), At(0x096800, 0x3400), At(0x096800, 0), No,                                 No}}},
        {W,  {{At(0x009000, 0x1000),       At(0x009000, 0x1000), At(0x082000, 0x1000), At(0x092800, 0x1400), At(0x092800, 0), InRanges(PloverRangeW, 0),          No}}},
        {A,  {{At(0x009FF8, 0x09FE),       At(0x009FF8, 0x09FE), At(0x0813FC, 0x09FE), At(0x0919FC, 0x0CFE), Kept,            No,                                 No}}},
        {Z,  {{At(0x009FFC, 0xFF01),       At(0x009FFC, 0xFF01), At(0x0F0002, 0xFF01), At(0x0F0002, 0xFF01), Kept,            No,                                 No}}},
        {V,  {{At(0x009FFE, 0xFF09),       At(0x009FFE, 0xFF09), At(0x0F0012, 0xFF09), At(0x0F0012, 0xFF09), Kept,            No,                                 No}}},
        {R,  {{At(0,        0x4000),       At(0,        0x4000), At(0,        0x4000), At(0,        0x8000), Kept,            No,                                 No}}},
        {EM, {{No,                         No,                   No,                   No,                   No,              No,                                 At(0xBC0000, 0)}}},
        {ED, {{No,                         No,                   No,                   No,                   No,              No,                                 At(0xC00000, 0)}}},
    }};
    // clang-format on
}();

constexpr const GridCell& GridCellGet(Device device, DeviceFamily family) {
    return DeviceGrid[static_cast<size_t>(device)].cells[static_cast<size_t>(family)];
}

// Rows in the order of Device, every cell written, and a cell that is no
// device carries no address or code.
constexpr bool DeviceGridShapeIs() {
    for (size_t r = 0; r < DeviceCount; ++r) {
        if (static_cast<size_t>(DeviceGrid[r].device) != r) return false;
        for (const GridCell& cell : DeviceGrid[r].cells) {
            if (cell.kind == CellKind::Unwritten) return false;  // a row or a cell left out
            if ((cell.kind == CellKind::Lacks || cell.kind == CellKind::Kept) &&
                (cell.baseAddress != 0 || cell.deviceCode != 0 || cell.unit != 0)) {
                return false;
            }
            if (cell.unit != 0 && BitUnitIs(cell.unit) != BitUnitIs(DeviceRows[r].unit)) {
                return false;
            }
            if (cell.kind != CellKind::InRanges && cell.rangeRecord != 0) return false;
        }
    }
    return true;
}
static_assert(DeviceGridShapeIs(),
              "rows follow Device, every cell is written, a unit of its own keeps the row's kind");

// A cell that only one column has, one per column, pins the columns to the
// families: a transposed or shifted column moves one of them.
static_assert(GridCellGet(Device::X, DeviceFamily::Wren).unit == 5 &&
                  GridCellGet(Device::TB, DeviceFamily::Finch).baseAddress == 0x009C20 &&
                  GridCellGet(Device::TN, DeviceFamily::Lark).baseAddress == 0x087000 &&
                  GridCellGet(Device::R, DeviceFamily::Heron).deviceCode == 0x8000 &&
                  GridCellGet(Device::TS, DeviceFamily::Egret).kind == CellKind::Kept &&
                  GridCellGet(Device::W, DeviceFamily::Plover).kind == CellKind::InRanges &&
                  GridCellGet(Device::EM, DeviceFamily::Robin).baseAddress == 0xBC0000,
              "columns follow DeviceFamily");

// The cells that give a family's table a record.
constexpr bool CellHasRecord(const GridCell& cell) {
    return cell.kind != CellKind::Lacks && cell.kind != CellKind::Unwritten;
}
// The cells the family's designations can name.
constexpr bool CellNamesDevice(const GridCell& cell) {
    return cell.kind == CellKind::Has || cell.kind == CellKind::InRanges;
}

constexpr size_t FamilyRecordCount(DeviceFamily family) {
    size_t count = 0;
    for (const GridRow& row : DeviceGrid) count += CellHasRecord(row.cells[size_t(family)]);
    return count;
}

// A family's device table: a record for every cell that has one, in the
// order of Device, then the all-zero terminator.
template <DeviceFamily Family>
constexpr std::array<DeviceRecord, FamilyRecordCount(Family) + 1> FamilyDeviceTableMake() {
    std::array<DeviceRecord, FamilyRecordCount(Family) + 1> table{};
    size_t record = 0;
    for (size_t r = 0; r < DeviceCount; ++r) {
        const GridCell& cell = DeviceGrid[r].cells[size_t(Family)];
        if (!CellHasRecord(cell)) continue;
        const DeviceRow& row = DeviceRows[r];
        DeviceRecord& out = table[record++];
        out.name[0] = row.name[0];
        out.name[1] = row.name[1];
        out.baseAddress = cell.baseAddress;
        out.unit = cell.unit != 0 ? cell.unit : row.unit;
        out.radix = row.radix;
        out.pointCount = row.pointCount;
        out.deviceCode = cell.deviceCode;
    }
    return table;
}

// A one-letter device numbered in hexadecimal (B, W, X, Y) is also found when
// its number begins with one of the digits A to F; a decimal one is not.
constexpr char HexNumberSecondLast = 'F';

// A family's letter-pair index: each device its designations can name, by its
// record number in the family's table. clashes counts the entries two devices
// would claim; a grid that makes one does not compile.
struct FamilyIndex {
    DeviceIndexTable table;
    uint32_t clashes;
};

constexpr FamilyIndex FamilyIndexMake(DeviceFamily family) {
    FamilyIndex index{};
    for (auto& row : index.table.entries) {
        for (auto& entry : row) entry = NoDevice;
    }
    auto claim = [&index](char first, uint8_t column, uint8_t record) {
        uint8_t& entry = index.table.entries[first - 'A'][column];
        index.clashes += entry != NoDevice;
        entry = record;
    };
    uint8_t record = 0;
    for (size_t r = 0; r < DeviceCount; ++r) {
        const GridCell& cell = DeviceGrid[r].cells[size_t(family)];
        if (!CellHasRecord(cell)) continue;
        const DeviceRow& row = DeviceRows[r];
        const uint8_t found = cell.kind == CellKind::InRanges ? cell.rangeRecord : record;
        if (CellNamesDevice(cell)) {
            if (row.name[1] != 0) {
                claim(row.name[0], IndexColumnGet(row.name[1]), found);
            } else {
                claim(row.name[0], 26, found);
                for (char second = 'A'; row.radix == 16 && second <= HexNumberSecondLast;
                     ++second) {
                    claim(row.name[0], IndexColumnGet(second), found);
                }
            }
        }
        ++record;
    }
    return index;
}

// Plover's range table as the constructor copies it: the names, units and
// radixes of its devices in the order of PloverRange, no range until its
// system data places them.
constexpr std::array<PloverRangeRecord, FamilyRecordCount(DeviceFamily::Plover)>
PloverRangeTableMake() {
    std::array<PloverRangeRecord, FamilyRecordCount(DeviceFamily::Plover)> table{};
    for (size_t r = 0; r < DeviceCount; ++r) {
        const GridCell& cell = DeviceGrid[r].cells[size_t(DeviceFamily::Plover)];
        if (cell.kind != CellKind::InRanges) continue;
        const DeviceRow& row = DeviceRows[r];
        PloverRangeRecord& out = table[cell.rangeRecord];
        out.name[0] = row.name[0];
        out.name[1] = row.name[1];
        out.baseAddress2 = cell.baseAddress;
        out.unit = row.unit;
        out.radix = row.radix;
    }
    return table;
}
