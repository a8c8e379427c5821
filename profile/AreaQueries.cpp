// The area query table and the adapters that give each output shape of the
// exports one answer shape.
#include "AreaQueries.h"

namespace {

// Gives the area queries one common shape, so that a single table can hold them and two walks can
// read it. Each adapter takes one export as a template argument, calls it and packs its outputs
// into an AreaAnswer, which makes every table entry a plain function pointer taking only the
// object. AreaMapRowsGet keeps the rows of which at least one query is provided, whatever else
// that query answered; AreaSpansGet is stricter and keeps only areas with a usable start and a
// size in bytes. Nothing is cached here: both walks call the queries anew each time.
uint32_t Address3Read(const uint8_t* bytes) {
    // The lowest byte comes first, so the bytes 00 40 02 give 0x024000. The result stays within 24
    // bits.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
}

// Sizes and addresses returned directly: 0x1800001 in place of the value means
// the family does not provide the query, 0x1802027 that the area does not exist.
template <uint32_t (*Query)(KoCommunicationCPU*) noexcept>
AreaAnswer Direct(KoCommunicationCPU* cpu) {
    const uint32_t value = Query(cpu);
    // The result code and the value share one return, so only these two codes are taken as
    // failures and any other number passes as the value. Both codes lie above 0xFFFFFF, so a
    // 24-bit address cannot be mistaken for one of them.
    if (value == ResultNotSupported || value == ResultAreaNotAvailable) return {.result = value};
    return {.result = 0, .value = value};
}

// For exports that write the address as three bytes and the flag as one. The flag is widened to 32
// bits, so readers of AreaAnswer need not know which width the export used.
template <uint32_t (*Query)(KoCommunicationCPU*, uint8_t*, uint8_t*) noexcept>
AreaAnswer Address3Flag8(KoCommunicationCPU* cpu) {
    // Zeroed so that a query which fails without writing still gives a defined value, 0; the
    // result is what tells that 0 from an address.
    uint8_t address[3] = {};
    uint8_t flag = 0;
    const uint32_t result = Query(cpu, address, &flag);
    return {.result = result, .value = Address3Read(address), .hasFlag = true, .flag = flag};
}

// Differs from Address3Flag8 only in the flag's width. The two have separate names because the
// export's pointer type must match the template parameter exactly.
template <uint32_t (*Query)(KoCommunicationCPU*, uint8_t*, uint32_t*) noexcept>
AreaAnswer Address3Flag32(KoCommunicationCPU* cpu) {
    uint8_t address[3] = {};
    uint32_t flag = 0;
    const uint32_t result = Query(cpu, address, &flag);
    return {.result = result, .value = Address3Read(address), .hasFlag = true, .flag = flag};
}

// A query may succeed without writing the address (the step run address of
// CPU codes 152 and 154); a value no 24-bit address has tells.
template <uint32_t (*Query)(KoCommunicationCPU*, uint32_t*, uint32_t*) noexcept>
AreaAnswer Out32Flag32(KoCommunicationCPU* cpu) {
    constexpr uint32_t Unwritten = 0xFFFFFFFF;
    uint32_t address = Unwritten;
    uint32_t flag = 0;
    const uint32_t result = Query(cpu, &address, &flag);
    // The result is passed on as it came, so an unwritten address can stand beside a result of 0.
    // Readers must test written before using value, which is then 0xFFFFFFFF.
    return {.result = result,
            .value = address,
            .written = address != Unwritten,
            .hasFlag = true,
            .flag = flag};
}

// For exports whose answer is a count or number in a single byte, so the value is at most 255. The
// table uses it in the size column only.
template <uint32_t (*Query)(KoCommunicationCPU*, uint8_t*) noexcept>
AreaAnswer Byte(KoCommunicationCPU* cpu) {
    uint8_t value = 0;
    const uint32_t result = Query(cpu, &value);
    return {.result = result, .value = value};
}

// The table number is a template argument because an AreaQuery has no room for a second parameter;
// each index becomes a function of its own.
template <int32_t Index>
AreaAnswer PITableEntry(KoCommunicationCPU* cpu) {
    uint32_t value = 0;
    const uint32_t result = PITableAddressGet(cpu, Index, &value);
    return {.result = result, .value = value};
}

// This address has no failure answer here: the result is 0 for every object. The row therefore
// always appears in the map, and only the size query can keep the area out of AreaSpansGet.
AreaAnswer FileRegisters(KoCommunicationCPU* cpu) {
    return {.result = 0, .value = FileRAddressGet(cpu)};
}

// area  address export  address query  size export  size query  unit
constexpr AreaRow AreaRows[] = {
    {"memory cassette", "", nullptr, "CasetSizeGet", Direct<CasetSizeGet>, "bytes"},
    {"parameters", "ParameterAddressGet", Direct<ParameterAddressGet>, "", nullptr, ""},
    {"main program", "MainProgramAddressGet", Direct<MainProgramAddressGet>, "MainProgramSizeGet",
     Direct<MainProgramSizeGet>, "words"},
    {"main micon program", "MainMiconAddressGet", Out32Flag32<MainMiconAddressGet>,
     "MainMiconSizeGet", Direct<MainMiconSizeGet>, "bytes"},
    {"sub program 1", "Sub1ProgramAddressGet", Direct<Sub1ProgramAddressGet>, "Sub1ProgramSizeGet",
     Direct<Sub1ProgramSizeGet>, "words"},
    {"sub 1 micon program", "Sub1MiconAddressGet", Out32Flag32<Sub1MiconAddressGet>,
     "Sub1MiconSizeGet", Direct<Sub1MiconSizeGet>, "bytes"},
    {"sub program 2", "", nullptr, "Sub2ProgramSizeGet", Direct<Sub2ProgramSizeGet>, "words"},
    {"sub program 3", "", nullptr, "Sub3ProgramSizeGet", Direct<Sub3ProgramSizeGet>, "words"},
    {"comments", "CommentAddressGet", Direct<CommentAddressGet>, "CommentSizeGet",
     Direct<CommentSizeGet>, "words"},
    {"extension comments", "ExtendCommentAddressGet", Direct<ExtendCommentAddressGet>,
     "ExtendCommentSizeGet", Direct<ExtendCommentSizeGet>, ""},
    {"file registers", "(R0)", FileRegisters, "FileRSizeGet", Direct<FileRSizeGet>, "words"},
    {"status latch file registers", "StatusLatchFileRAddressGet",
     Direct<StatusLatchFileRAddressGet>, "StatusLatchFileRSizeGet", Direct<StatusLatchFileRSizeGet>,
     "words"},
    {"status latch data", "StatusLatchDataAddressGet", Direct<StatusLatchDataAddressGet>,
     "StatusLatchDataSizeGet", Direct<StatusLatchDataSizeGet>, "bytes"},
    {"sampling trace", "SamplingTraceAddressGet", Direct<SamplingTraceAddressGet>,
     "SamplingTraceSizeGet", Direct<SamplingTraceSizeGet>, "bytes"},
    {"monitor work", "MoniterWorkAddressGet", Direct<MoniterWorkAddressGet>, "", nullptr, ""},
    {"CPU type", "CpuTypeAddressGet", Direct<CpuTypeAddressGet>, "", nullptr, ""},
    {"memory cassette information 1", "MemoryCasetInfomation1AddressGet",
     Address3Flag8<MemoryCasetInfomation1AddressGet>, "", nullptr, ""},
    {"memory cassette information 2", "MemoryCasetInfomation2AddressGet",
     Address3Flag8<MemoryCasetInfomation2AddressGet>, "", nullptr, ""},
    {"memory cassette information 3", "MemoryCasetInfomation3AddressGet",
     Address3Flag8<MemoryCasetInfomation3AddressGet>, "", nullptr, ""},
    {"parameter work", "ParameterWorkAddressGet", Address3Flag8<ParameterWorkAddressGet>, "",
     nullptr, ""},
    {"file register segment", "FileRSegmentAddressGet", Address3Flag8<FileRSegmentAddressGet>, "",
     nullptr, ""},
    {"run flag", "RunFlagAddressGet", Address3Flag8<RunFlagAddressGet>, "", nullptr, ""},
    {"run write", "RunWriteAddressGet", Address3Flag8<RunWriteAddressGet>, "", nullptr, ""},
    {"parameter default", "ParameterDefaultAddressGet", Address3Flag8<ParameterDefaultAddressGet>,
     "", nullptr, ""},
    {"extended file registers", "ExtendFileRAddressGet", Address3Flag8<ExtendFileRAddressGet>, "",
     nullptr, ""},
    {"breakdown history", "BreakdownHistoryAddressGet", Address3Flag8<BreakdownHistoryAddressGet>,
     "", nullptr, ""},
    {"online sampling trace", "OnlineSamplingTraceAddressGet",
     Address3Flag8<OnlineSamplingTraceAddressGet>, "", nullptr, ""},
    {"online status latch", "OnlineStatusLatchAddressGet",
     Address3Flag8<OnlineStatusLatchAddressGet>, "", nullptr, ""},
    {"step run break", "StepRunBreakAddressGet", Address3Flag32<StepRunBreakAddressGet>, "",
     nullptr, ""},
    {"step run device break", "StepRunDeviceBreakAddressGet",
     Address3Flag32<StepRunDeviceBreakAddressGet>, "", nullptr, ""},
    {"sub program memory", "SubProgramMemoryAddressGet", Address3Flag8<SubProgramMemoryAddressGet>,
     "", nullptr, ""},
    {"network parameters", "QuillParameterAddressGet", Address3Flag8<QuillParameterAddressGet>,
     "SedgeParameterSizeGet", Direct<SedgeParameterSizeGet>, ""},
    {"network parameter size (system data 3)", "", nullptr, "QuillParameterSizeGet",
     Byte<QuillParameterSizeGet>, ""},
    {"network unit sheets", "", nullptr, "QuillUnitequipSheetsGet", Byte<QuillUnitequipSheetsGet>,
     "sheets"},
    {"data block number", "", nullptr, "DataBlockNumberGet", Byte<DataBlockNumberGet>, "number"},
    {"new link information", "NewLinkInfomationAddressGet",
     Address3Flag8<NewLinkInfomationAddressGet>, "", nullptr, ""},
    {"routing parameter", "RootingParameterAddressGet", Address3Flag8<RootingParameterAddressGet>,
     "", nullptr, ""},
    {"PI work area", "PIWorkAreaAddressGet", Address3Flag8<PIWorkAreaAddressGet>, "", nullptr, ""},
    {"refresh parameter", "RefreshParameterAddressGet", Address3Flag8<RefreshParameterAddressGet>,
     "", nullptr, ""},
    {"proper code", "ProperCodeAddressGet", Out32Flag32<ProperCodeAddressGet>, "", nullptr, ""},
    {"step run", "StepRunAddressGet", Out32Flag32<StepRunAddressGet>, "", nullptr, ""},
    {"SFC work", "SfcWorkAddressGet", Out32Flag32<SfcWorkAddressGet>, "", nullptr, ""},
    {"card information", "CardInformationAddressGet", Out32Flag32<CardInformationAddressGet>, "",
     nullptr, ""},
    {"PI table 0", "PITableAddressGet 0", PITableEntry<0>, "", nullptr, ""},
    {"PI table 1", "PITableAddressGet 1", PITableEntry<1>, "", nullptr, ""},
    {"PI table 2", "PITableAddressGet 2", PITableEntry<2>, "", nullptr, ""},
    {"PI table 3", "PITableAddressGet 3", PITableEntry<3>, "", nullptr, ""},
};

}  // namespace

// The span views a constant array that lives as long as the program, so the row pointers that
// AreaMapRowsGet hands out stay valid.
std::span<const AreaRow> AreaRowsGet() { return AreaRows; }

std::vector<AreaMapRow> AreaMapRowsGet(KoCommunicationCPU* cpu) {
    std::vector<AreaMapRow> rows;
    for (const auto& row : AreaRowsGet()) {
        // A missing query gets the default answer, whose result is ResultNotSupported, so it
        // counts the same as a query the family does not provide.
        const AreaAnswer address = row.address ? row.address(cpu) : AreaAnswer{};
        const AreaAnswer size = row.size ? row.size(cpu) : AreaAnswer{};
        if (address.result == ResultNotSupported && size.result == ResultNotSupported) continue;
        // The two tests differ on purpose of the result: an address query answering that the area
        // does not exist still counts as provided, while a size counts only when it was really
        // answered.
        const bool hasAddress = address.result != ResultNotSupported;
        const bool hasSize = size.result == 0;
        // The initialisers follow the member order of AreaMapRow. A row with only a size query
        // that answers ResultAreaNotAvailable is kept, showing the size export's name and an empty
        // unit.
        rows.push_back({&row, address, size, hasAddress, hasSize,
                        hasAddress ? row.addressName : row.sizeName,
                        hasSize ? row.unit : std::string_view()});
    }
    return rows;
}

// The spans come in table order, not by address, and they can overlap: the cassette's own span
// starts at CassetteBase, where its areas lie above.
std::vector<AreaSpan> AreaSpansGet(KoCommunicationCPU* cpu) {
    std::vector<AreaSpan> spans;
    for (const auto& row : AreaRowsGet()) {
        // Only these two units can be turned into bytes. Rows with an empty unit, such as the
        // extension comments, and counts of sheets or numbers drop out before any query is called.
        if (row.size == nullptr || (row.unit != "bytes" && row.unit != "words")) continue;
        const AreaAnswer size = row.size(cpu);
        // A size of 0 is an area that takes no room, so it is left out just like a failed query.
        if (size.result != 0 || size.value == 0) continue;
        // A program of 0x1800 words takes 0x3000 bytes.
        const uint32_t bytes = row.unit == "words" ? size.value * 2 : size.value;
        if (row.address == nullptr) {
            // The cassette has a fixed start in place of an address query. The other sized rows
            // without one, sub programs 2 and 3, have no known start and are skipped.
            if (row.area == "memory cassette") spans.push_back({row.area, CassetteBase, bytes});
            continue;
        }
        const AreaAnswer address = row.address(cpu);
        // A flag of 0 rules the area out even when the result is 0. Among rows measured in bytes
        // or words only the two micon programs carry a flag; hasFlag keeps the default flag of 0
        // from dropping the rest.
        if (address.result != 0 || !address.written || (address.hasFlag && address.flag == 0)) {
            continue;
        }
        spans.push_back({row.area, address.value, bytes});
    }
    return spans;
}
