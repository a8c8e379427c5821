// where: which device points and which memory area hold a byte address
// (DeviceLocationGet and the area queries).
#include <fmt/format.h>

#include "AreaQueries.h"
#include "Commands.h"
#include "ItemCommand.h"

namespace {

constexpr int32_t LocationCapacity = 8;
constexpr uint32_t AddressLimit = 0xFFFFFF;  // addresses have three bytes

enum WhereField : size_t {
    Address,
    Designation,
    Number,
    Points,
    Byte,
    Area,
    AreaStart,
    AreaOffset,
    Message,
    Line
};

class WhereItems {
public:
    explicit WhereItems(KoCommunicationCPU* cpu) : cpu_(cpu), spans_(AreaSpansGet(cpu)) {
        fields_ = {{"address"}, {"designation"}, {"number"},      {"points"},  {"byte"},
                   {"area"},    {"area_start"},  {"area_offset"}, {"message"}, {"line", InCsvJson}};
    }

    // One item a byte address; an address that holds several devices prints
    // one of them, the others follow as items of their own.
    bool Handle(const TagItem& item, std::vector<Field>& fields) {
        for (auto& field : fields) field.Clear();
        fields[Address].TextSet(item.designation);
        if (item.line > 0) fields[Line].NumberSet(item.line);
        if (!item.fault.empty()) {
            fields[Message].TextSet(item.fault);  // the list reader could not take the record
            return false;
        }
        uint32_t address = 0;
        try {
            address = NumberParse(std::string(item.designation), "address", AddressLimit);
        } catch (const UsageError& error) {
            message_ = error.what();
            fields[Message].TextSet(message_);
            return false;
        }
        fields[Address].HexSet(address, 6);
        const AreaSpan* area = nullptr;
        for (const auto& span : spans_) {
            if (address >= span.start && address - span.start < span.size &&
                (area == nullptr || span.size < area->size)) {
                area = &span;
            }
        }
        if (area != nullptr) {
            fields[Area].TextSet(area->area);
            fields[AreaStart].HexSet(area->start, 6);
            fields[AreaOffset].HexSet(address - area->start, 4);
        }
        DeviceLocation locations[LocationCapacity] = {};
        int32_t found = 0;
        const uint32_t result =
            DeviceLocationGet(cpu_, address, locations, LocationCapacity, &found);
        if (result != 0 || found <= 0) {
            if (result != 0) {
                message_ = ResultCodeTextGet(result);
            } else {
                message_ = "no device point is stored at this address";
            }
            fields[Message].TextSet(message_);
            return area != nullptr && result == 0;
        }
        const DeviceLocation& location = locations[0];
        designation_.assign(location.designation,
                            strnlen(location.designation, sizeof location.designation));
        fields[Designation].TextSet(designation_);
        fields[Number].NumberSet(location.deviceNumber);
        fields[Points].NumberSet(location.pointCount);
        if (location.unit == 2) fields[Byte].TextSet(location.byteOffset == 0 ? "low" : "high");
        if (found > 1) {
            others_.clear();
            for (int32_t i = 1; i < std::min(found, LocationCapacity); ++i) {
                others_ += (others_.empty() ? "also " : ", ");
                others_.append(locations[i].designation,
                               strnlen(locations[i].designation, sizeof locations[i].designation));
            }
            fields[Message].TextSet(others_);
        }
        return true;
    }

    std::vector<Field> fields_;

private:
    KoCommunicationCPU* cpu_;
    std::vector<AreaSpan> spans_;
    std::string message_, designation_, others_;
};

int WhereRun(const Session& session, const TagListOptions& options) {
    const auto cpu = session.CpuGet();
    WhereItems items(cpu.get());
    return ItemsRun(session, options, items.fields_,
                    [&items](const TagItem& item, std::vector<Field>& fields, FaultMark&) {
                        return items.Handle(item, fields);
                    });
}

}  // namespace

void WhereCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<TagListOptions>();
    auto* command = app.add_subcommand(
        "where", "Which device points and memory area hold byte addresses (DeviceLocationGet)");
    TagListOptionsAdd(*command, *options, "Byte addresses, decimal or 0x hex");
    command->footer(
        "Examples:\n  kocpu where 0x88C8 0x8006\n  kocpu --family heron where 0x8400 --json");
    command->callback([&session, options] {
        session.action = [&session, options] { return WhereRun(session, *options); };
    });
}
