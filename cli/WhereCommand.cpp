// where: which device points and which memory area hold a byte address
// (DeviceLocationGet and the area queries).
#include <fmt/format.h>

#include "AreaQueries.h"
#include "Commands.h"
#include "ItemCommand.h"

namespace {

// Locations beyond the eighth are not named in the output.
constexpr int32_t LocationCapacity = 8;
constexpr uint32_t AddressLimit = 0xFFFFFF;  // addresses have three bytes

enum WhereField : size_t {
    TableAddress,
    Text,
    Address,
    Result,
    Designation,
    Number,
    Points,
    Byte,
    Area,
    AreaStart,
    AreaOffset,
    Message,
    Warning,
    ResultHex,
    ResultName,
    Line,
    File
};

// An address that names nothing, or a text that is no address, is refused
// with the code DeviceAddressConvert gives an address no device holds.
constexpr uint32_t NothingHeldResult = ResultDeviceNameError;

class WhereItems {
public:
    explicit WhereItems(KoCommunicationCPU* cpu) : cpu_(cpu), spans_(AreaSpansGet(cpu)) {
        // The table shows the address as given where it is no number; CSV
        // and JSON keep the text apart, so that their address is a number.
        fields_ = {{"address", InTable},
                   {"text", InCsvJson},
                   {"address", InCsvJson},
                   {"result"},
                   {"designation"},
                   {"number"},
                   {"points"},
                   {"byte"},
                   {"area"},
                   {"area_start"},
                   {"area_offset"},
                   {"message"},
                   {"warning", InCsvJson},
                   {"result_hex", InJson},
                   {"result_name", InJson},
                   {"line", InCsvJson},
                   {"file", InJson}};
    }

    // One item a byte address; an address that holds several devices shows
    // the first of them and names the others in its message.
    bool Handle(const TagItem& item, std::vector<Field>& fields) {
        for (auto& field : fields) field.Clear();
        fields[TableAddress].TextSet(item.designation);
        fields[Text].TextSet(item.designation);
        if (item.line > 0) fields[Line].NumberSet(item.line);
        if (!item.file.empty() && item.file != "-") fields[File].TextSet(item.file);
        // A record the list reader could not take is refused as every
        // command refuses it.
        if (!item.fault.empty()) return Refuse(fields, ResultDeviceNameError, item.fault);
        uint32_t address = 0;
        try {
            address = NumberParse(std::string(item.designation), "address", AddressLimit);
        } catch (const UsageError& error) {
            message_ = error.what();
            return Refuse(fields, NothingHeldResult, message_);
        }
        fields[TableAddress].HexSet(address, 6);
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
        if (result != 0) return Refuse(fields, result, ResultCodeTextGet(result));
        if (found <= 0) {
            constexpr std::string_view NoPoint = "no device point is stored at this address";
            if (area == nullptr) return Refuse(fields, NothingHeldResult, NoPoint);
            return Accept(fields, item, NoPoint);
        }
        const DeviceLocation& location = locations[0];
        designation_.assign(location.designation,
                            strnlen(location.designation, sizeof location.designation));
        fields[Designation].TextSet(designation_);
        fields[Number].NumberSet(location.deviceNumber);
        fields[Points].NumberSet(location.pointCount);
        if (location.unit == 2) fields[Byte].TextSet(location.byteOffset == 0 ? "low" : "high");
        others_.clear();
        for (int32_t i = 1; i < std::min(found, LocationCapacity); ++i) {
            others_ += (others_.empty() ? "also " : ", ");
            others_.append(locations[i].designation,
                           strnlen(locations[i].designation, sizeof locations[i].designation));
        }
        return Accept(fields, item, others_);
    }

    std::vector<Field> fields_;

private:
    void ResultFill(std::vector<Field>& fields, uint32_t result) {
        resultHex_ = fmt::format("0x{:07X}", result);
        fields[Result].ResultSet(result);
        fields[ResultHex].WordSet(resultHex_);
        fields[ResultName].WordSet(ResultCodeNameGet(result));
    }

    bool Refuse(std::vector<Field>& fields, uint32_t result, std::string_view message) {
        ResultFill(fields, result);
        fields[Message].TextSet(message);
        return false;
    }

    // The table has no warning column: a reader's note on the item goes into
    // its message cell.
    bool Accept(std::vector<Field>& fields, const TagItem& item, std::string_view message) {
        ResultFill(fields, 0);
        if (!message.empty()) fields[Message].TextSet(message);
        if (item.warning.empty()) return true;
        fields[Warning].TextSet(item.warning);
        tableMessage_.assign(message);
        tableMessage_ += tableMessage_.empty() ? "warning: " : "; warning: ";
        tableMessage_ += item.warning;
        fields[Message].TextSet(tableMessage_);
        return true;
    }

    KoCommunicationCPU* cpu_;
    std::vector<AreaSpan> spans_;
    std::string message_, designation_, others_, resultHex_, tableMessage_;
};

struct WhereOptions {
    TagListOptions list;
    ItemsOptions items;
};

int WhereRun(const Session& session, const WhereOptions& options) {
    const auto cpu = session.CpuGet();
    WhereItems items(cpu.get());
    return ItemsRun(session, options.list, options.items, items.fields_,
                    [&items](const TagItem& item, std::vector<Field>& fields, FaultMark&) {
                        return items.Handle(item, fields);
                    });
}

}  // namespace

void WhereCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<WhereOptions>();
    auto* command = app.add_subcommand(
        "where", "Which device points and memory area hold byte addresses (DeviceLocationGet)");
    TagListOptionsAdd(*command, options->list, "Byte addresses, decimal or 0x hex", "address");
    ItemsOnlyOptionAdd(*command, options->items);
    command->footer(
        "Examples:\n  kocpu where 0x88C8 0x8006\n  kocpu --family heron where 0x968C8 0x21000 "
        "--json");
    command->callback([&session, options] {
        session.action = [&session, options] { return WhereRun(session, *options); };
    });
}
