// The immortal name strings the readers hand out, one per record of the
// grid-built device tables.
#include "tables/DeviceTables.h"

#include <array>
#include <string_view>
#include <utility>

#include "text/KoString.h"

namespace {

// One immortal string per record, in table order, so a converted designation
// costs no allocation: the name the record's device reports as.
template <typename Table, size_t... Record>
constexpr std::array<KoStringStatic, sizeof...(Record)> ReportedNamesMake(
    const Table& table, std::index_sequence<Record...>) {
    return {KoStringStatic{DeviceReportedName(RecordNameView(table[Record]))}...};
}

constexpr bool SameRecordNames(const DeviceRecord* a, const DeviceRecord* b) {
    for (size_t r = 0; r < ModelRecordCount; ++r) {
        if (RecordNameView(a[r]) != RecordNameView(b[r])) return false;
    }
    return true;
}
static_assert(SameRecordNames(WrenDeviceTable.data(), EgretDeviceTable.data()) &&
                  SameRecordNames(WrenDeviceTable.data(), HeronDeviceTable.data()),
              "the model tables share one set of names");

}  // namespace

// SM and SD (records 0 and 9) report M and D.
constinit std::array<KoStringStatic, ModelRecordCount> WrenFamilyDeviceNames =
    ReportedNamesMake(WrenDeviceTable, std::make_index_sequence<ModelRecordCount>());
constinit std::array<KoStringStatic, PloverRangeTableInitial.size()> PloverDeviceNames =
    ReportedNamesMake(PloverRangeTableInitial,
                      std::make_index_sequence<PloverRangeTableInitial.size()>());
constinit std::array<KoStringStatic, RobinDeviceTable.size() - 1> RobinDeviceNames =
    ReportedNamesMake(RobinDeviceTable, std::make_index_sequence<RobinDeviceTable.size() - 1>());
