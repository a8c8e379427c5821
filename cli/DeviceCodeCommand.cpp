// device-code: the device of the model that a device address record of the
// controller's own codes denotes (DeviceAddressConvert).
#include <iostream>
#include <string>

#include "Commands.h"
#include "Designations.h"

namespace {

// Builds one device address record from the options, asks the CPU model for its device code and
// prints the record, its text and the outcome as a single row. The options stay strings until the
// action runs; RecordGet then parses them with a limit for each field. Rendering the text and
// converting the record are separate calls on the same record, so either can fail without the
// other. Only the conversion decides the exit status.
struct DeviceCodeOptions {
    std::string device;
    std::string qualifier = "0";
    std::string number = "0";
    std::string modifiers = "0";
    std::string extensionModifiers = "0";
};

DeviceAddressRecord RecordGet(const DeviceCodeOptions& options) {
    // One option fills two fields of the record: 0x00120064 gives 0x0064 as the low half and
    // 0x0012 as the high half.
    const uint32_t number = NumberParse(options.number, "--number", 0xFFFFFFFF);
    // Each limit is the largest value of the type it is cast to, so a value within it loses no
    // bits. The order of the initialisers has to follow the record's fields.
    return {static_cast<uint8_t>(NumberParse(options.device, "--device", 0xFF)),
            static_cast<uint8_t>(NumberParse(options.qualifier, "--qualifier", 0xFF)),
            static_cast<uint16_t>(number & 0xFFFF),
            static_cast<uint16_t>(number >> 16),
            static_cast<uint16_t>(NumberParse(options.modifiers, "--modifiers", 0xFFFF)),
            static_cast<uint16_t>(
                NumberParse(options.extensionModifiers, "--extension-modifiers", 0xFFFF))};
}

int DeviceCodeRun(const Session& session, const DeviceCodeOptions& options) {
    const OutputFormat format = session.FormatGet();
    // Parsed before the CPU is created, so the options are read before any model exists.
    const DeviceAddressRecord record = RecordGet(options);
    const Profile profile = session.ProfileGet();
    const auto cpu = CpuCreate(profile);
    // Shown only when the conversion succeeds; otherwise the cell stays empty and this zero is not
    // printed as a code.
    uint32_t code = 0;
    const uint32_t result = DeviceAddressConvert(cpu.get(), &record, &code);
    // The text the record renders to, before the timer and counter sub-kind
    // letter goes in; a record that does not render has none.
    KoString text = nullptr;
    const bool rendered = DeviceAddressTextGet(cpu.get(), &record, &text) == 0;
    // Copied before the release, because the row is built after the handle is gone.
    const std::string renderedText = KoStringTextGet(text);
    KoStringRelease(text);
    // The cells of the row below are matched to these names by position, so a new column has to be
    // added at the same place in both.
    Rows rows{{"device", "qualifier", "number_low", "number_high", "modifiers",
               "extension_modifiers", "text", "result", "device_code", "message"},
              {}};
    // A row carries either a device code or a message, never both. The text cell depends on the
    // rendering alone and can be filled even when the conversion was refused.
    rows.rows.push_back({HexCell(record.deviceCode, 2), HexCell(record.qualifierCode, 2),
                         HexCell(record.numberLow, 4), HexCell(record.numberHigh, 4),
                         HexCell(record.modifiers, 4), HexCell(record.extensionModifiers, 4),
                         rendered ? TextCell(renderedText) : NoneCell(), ResultCell(result),
                         result == 0 ? HexCell(code, 4) : NoneCell(),
                         result == 0 ? NoneCell() : MessageCell(result)});
    DocumentPrint(std::cout, DocumentHeadMake(profile), {{"records", rows}}, format);
    // A refused record is still printed in full, and the status 1 lets a script notice it. A text
    // that does not render leaves the status unchanged.
    return result == 0 ? 0 : 1;
}

}  // namespace

void DeviceCodeCommandAdd(CLI::App& app, Session& session) {
    // Shared between the CLI11 definition, which writes the values, and the action, which reads
    // them after this function has returned.
    auto options = std::make_shared<DeviceCodeOptions>();
    auto* command = app.add_subcommand("device-code",
                                       "The model's device code for a controller device record "
                                       "(DeviceAddressConvert); numbers decimal or 0x hex");
    // The only option without a usable default; the others start as "0", so a plain device needs
    // no more than this one and a number.
    command->add_option("--device", options->device, "Controller device code, e.g. 0xA8 for D")
        ->required();
    command->add_option("--qualifier", options->qualifier,
                        "Qualifier code: 0 plain, a long-number code, 0xF8-0xFF a prefix");
    command->add_option("--number", options->number,
                        "Number: low 16 bits the device number, high 16 bits the long "
                        "number's high half or the prefix number");
    command->add_option("--modifiers", options->modifiers,
                        "Index, digit count, bit number and @ bits");
    command->add_option("--extension-modifiers", options->extensionModifiers,
                        "Index of the extension prefix");
    command->footer(
        "Examples:\n  kocpu device-code --device 0xA8 --number 100\n  kocpu device-code --device "
        "0xA8 --number 100 --json");
    // The callback only records what to run. The record is parsed and converted when the session's
    // action is called, so session must still exist then.
    command->callback([&session, options] {
        session.action = [&session, options] { return DeviceCodeRun(session, *options); };
    });
}
