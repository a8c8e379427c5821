// Every setter and query export with records and arguments from the input, on
// every family: each answer must be a result code the query may give, each
// output must be written exactly as wide as its convention says and only on
// success, an address taken from a host record must be that record's bytes,
// and no query may change the object.
//
// Input: the set-up of FuzzSetup.h from the first byte on, then the query
// arguments below; fields the input does not reach keep their defaults.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzSetup.h"
#include "kocpu/kocpu.h"

namespace {

using namespace fuzz;

// These fields follow the set-up in the input. The defaults fit together: 0x20000 to 0x23FFF is
// 0x4000 bytes, as many as the 16 KB cassette of the default set-up holds, so an input that ends
// early still asks about a plausible range.
struct Arguments {
    int32_t piIndex = 1;
    int32_t blockNumber = 1;
    int32_t blockAddress = 0x20000;
    int32_t firstAddress = 0x20000;
    int32_t lastAddress = 0x23FFF;
    uint32_t cardCode = 0;  // 0: no change of the shared table
    // The default is one of the request codes CpuDataCheck knows, so a short input exercises a
    // request that may write fields rather than an unknown one.
    uint32_t cpuDataRequest = 0x4B430001;
    uint32_t unused[7] = {};
};

// The order of these reads is the input format: moving one changes what every stored input means.
// The set-up takes 464 bytes, so piIndex starts at byte 464 and the last word ends at byte 520. A
// field reached only in part mixes input and default: with the two bytes 34 12 left, blockAddress
// 0x20000 becomes 0x21234.
Arguments ArgumentsRead(FieldReader& reader) {
    Arguments arguments;
    arguments.piIndex = reader.Value(arguments.piIndex);
    arguments.blockNumber = reader.Value(arguments.blockNumber);
    arguments.blockAddress = reader.Value(arguments.blockAddress);
    arguments.firstAddress = reader.Value(arguments.firstAddress);
    arguments.lastAddress = reader.Value(arguments.lastAddress);
    arguments.cardCode = reader.Value(arguments.cardCode);
    arguments.cpuDataRequest = reader.Value(arguments.cpuDataRequest);
    for (uint32_t& value : arguments.unused) value = reader.Value(value);
    return arguments;
}

constexpr uint8_t MarkerByte = 0xA5;
// Four times MarkerByte, so the low 24 bits of Marker are also what Bytes24 reads from an address
// buffer nobody wrote. The two constants must be changed together.
constexpr uint32_t Marker = 0xA5A5A5A5;

// Low byte first: 00 80 01 gives 0x018000. The result never exceeds 0xFFFFFF, so the shifts stay
// within a positive int.
uint32_t Bytes24(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8 | bytes[2] << 16; }

// Which host record an address comes from, and where its flag is (NoFlag: the
// flag is always 1).
enum class Source : uint8_t { Table, SystemData1, SystemData2, SystemData3 };
// Negative, so it cannot be mistaken for a real offset into a record.
constexpr int NoFlag = -1;

using Address3Flag8 = uint32_t (*)(KoCommunicationCPU*, uint8_t*, uint8_t*) noexcept;
// A query that writes a three-byte address and a one-byte flag. A row with a flag offset must name
// a source for which SourceBytes gives a record on every family, because the flag check reads the
// record without testing it for null.
struct Address3Query {
    const char* name;
    Address3Flag8 query;
    Source source;
    int addressOffset;
    int flagOffset;
};
// name                                     query    source  address flag
constexpr Address3Query Address3Queries[] = {
    {"MemoryCasetInfomation1AddressGet", MemoryCasetInfomation1AddressGet, Source::Table, 0,
     NoFlag},
    {"MemoryCasetInfomation2AddressGet", MemoryCasetInfomation2AddressGet, Source::Table, 0,
     NoFlag},
    {"ParameterWorkAddressGet", ParameterWorkAddressGet, Source::Table, 0, NoFlag},
    {"FileRSegmentAddressGet", FileRSegmentAddressGet, Source::Table, 0, NoFlag},
    {"RunFlagAddressGet", RunFlagAddressGet, Source::Table, 0, NoFlag},
    {"RunWriteAddressGet", RunWriteAddressGet, Source::Table, 0, NoFlag},
    {"ParameterDefaultAddressGet", ParameterDefaultAddressGet, Source::SystemData1, 28, NoFlag},
    {"ExtendFileRAddressGet", ExtendFileRAddressGet, Source::SystemData2, 80, 83},
    {"OnlineStatusLatchAddressGet", OnlineStatusLatchAddressGet, Source::SystemData2, 56, 59},
    {"OnlineSamplingTraceAddressGet", OnlineSamplingTraceAddressGet, Source::SystemData2, 60, 63},
    {"BreakdownHistoryAddressGet", BreakdownHistoryAddressGet, Source::SystemData2, 68, 71},
    {"SubProgramMemoryAddressGet", SubProgramMemoryAddressGet, Source::SystemData3, 16, 19},
    {"QuillParameterAddressGet", QuillParameterAddressGet, Source::SystemData3, 20, 23},
    {"NewLinkInfomationAddressGet", NewLinkInfomationAddressGet, Source::SystemData3, 24, 27},
    {"RootingParameterAddressGet", RootingParameterAddressGet, Source::SystemData3, 28, 31},
    {"PIWorkAreaAddressGet", PIWorkAreaAddressGet, Source::SystemData3, 32, 35},
    {"RefreshParameterAddressGet", RefreshParameterAddressGet, Source::SystemData3, 36, 39},
    {"MemoryCasetInfomation3AddressGet", MemoryCasetInfomation3AddressGet, Source::SystemData3, 48,
     51},
};

using Address3Flag32 = uint32_t (*)(KoCommunicationCPU*, uint8_t*, uint32_t*) noexcept;
// The same three-byte address, but with a flag four bytes wide, which is why these queries have a
// table and a loop of their own.
struct StepQuery {
    const char* name;
    Address3Flag32 query;
    int addressOffset;  // in system data 2, flag behind it
};
// Each entry covers four record bytes: the address at 72 to 74 with its flag at 75, then 76 to 78
// with the flag at 79.
constexpr StepQuery StepQueries[] = {
    {"StepRunBreakAddressGet", StepRunBreakAddressGet, 72},
    {"StepRunDeviceBreakAddressGet", StepRunDeviceBreakAddressGet, 76},
};

using Out32Flag32 = uint32_t (*)(KoCommunicationCPU*, uint32_t*, uint32_t*) noexcept;
// Here both outputs are 32 bits wide. The names serve the failure messages, while the function
// pointer also selects the one query whose answer is compared with a host record.
constexpr std::pair<const char*, Out32Flag32> Out32Queries[] = {
    {"MainMiconAddressGet", MainMiconAddressGet},
    {"Sub1MiconAddressGet", Sub1MiconAddressGet},
    {"ProperCodeAddressGet", ProperCodeAddressGet},
    {"StepRunAddressGet", StepRunAddressGet},
    {"SfcWorkAddressGet", SfcWorkAddressGet},
    {"CardInformationAddressGet", CardInformationAddressGet},
};

using ByteOut = uint32_t (*)(KoCommunicationCPU*, uint8_t*) noexcept;
struct ByteQuery {
    const char* name;
    ByteOut query;
    int offset;  // in system data 3
};
constexpr ByteQuery ByteQueries[] = {
    {"QuillParameterSizeGet", QuillParameterSizeGet, 2},
    {"QuillUnitequipSheetsGet", QuillUnitequipSheetsGet, 3},
    {"DataBlockNumberGet", DataBlockNumberGet, 15},
};

using ValueQuery = uint32_t (*)(KoCommunicationCPU*) noexcept;
// These return their value directly and have no output to guard. The entry point calls each one
// and drops the answer, so what is tested is that the call survives any settings and leaves the
// object as it was.
constexpr ValueQuery ValueQueries[] = {
    NestcpuCodeGet,
    CasetTypeGet,
    RomRamOperationGet,
    MainProgramSizeGet,
    Sub1ProgramSizeGet,
    Sub2ProgramSizeGet,
    Sub3ProgramSizeGet,
    MainMiconSizeGet,
    Sub1MiconSizeGet,
    CommentSizeGet,
    ExtendCommentSizeGet,
    FileRSizeGet,
    CasetSizeGet,
    SamplingTraceSizeGet,
    StatusLatchDataSizeGet,
    StatusLatchFileRSizeGet,
    SedgeParameterSizeGet,
    ParameterAddressGet,
    MainProgramAddressGet,
    Sub1ProgramAddressGet,
    CommentAddressGet,
    ExtendCommentAddressGet,
    SamplingTraceAddressGet,
    StatusLatchDataAddressGet,
    StatusLatchFileRAddressGet,
    MoniterWorkAddressGet,
    CpuTypeAddressGet,
};

// Plover keeps its own system data in place of system data 1, so the address
// of system data 1 is not the host's record there.
const uint8_t* SourceBytes(const Setup& setup, Source source) {
    // Family 5 is Plover's index in Factories. A null return tells OutputQueriesCheck to skip the
    // address comparison for that row; the result code, the width and the flag are still checked.
    switch (source) {
        case Source::SystemData1:
            return setup.family == 5 ? nullptr : setup.systemData1.data();
        case Source::SystemData2:
            return setup.systemData2.data();
        case Source::SystemData3:
            return setup.systemData3.data();
        case Source::Table:
            break;
    }
    // Source::Table ends here: such an address comes from no record in the set-up, so there is
    // nothing to compare it with.
    return nullptr;
}

// Every output buffer has one element more than the query may write, all filled with the marker.
// For each query the order is the same: the result code, then the guard element, then either
// untouched outputs on a refusal or the expected values on success.
void OutputQueriesCheck(KoCommunicationCPU* cpu, const Setup& setup) {
    for (const Address3Query& q : Address3Queries) {
        // Three bytes for the address and a fourth as guard, so a query that stores a whole 32-bit
        // word is caught.
        uint8_t address[4] = {MarkerByte, MarkerByte, MarkerByte, MarkerByte};
        uint8_t flag[2] = {MarkerByte, MarkerByte};
        const uint32_t result = q.query(cpu, address, flag);
        FUZZ_CHECK(result == 0 || result == ResultNotSupported, "%s: 0x%X", q.name, result);
        // Tested before the result is looked at, so a refused query is held to the same width as a
        // successful one.
        FUZZ_CHECK(address[3] == MarkerByte && flag[1] == MarkerByte, "%s wrote too wide", q.name);
        if (result != 0) {
            FUZZ_CHECK(Bytes24(address) == (Marker & 0xFFFFFF) && flag[0] == MarkerByte,
                       "%s wrote an output on 0x%X", q.name, result);
            continue;
        }
        const uint8_t* record = SourceBytes(setup, q.source);
        if (q.flagOffset == NoFlag) {
            FUZZ_CHECK(flag[0] == 1, "%s: flag %u", q.name, flag[0]);
        } else {
            // The flag is the record's byte as it stands, not reduced to 0 or 1: a host byte of 7
            // must come back as 7.
            FUZZ_CHECK(flag[0] == record[q.flagOffset], "%s: flag %u, record %u", q.name, flag[0],
                       record[q.flagOffset]);
        }
        // Null for the table rows, and on Plover for ParameterDefaultAddressGet, the one row taken
        // from system data 1.
        if (record != nullptr) {
            // For OnlineStatusLatchAddressGet, bytes 56 to 58 of system data 2 holding 00 80 01
            // must come back as 0x018000.
            FUZZ_CHECK(Bytes24(address) == Bytes24(record + q.addressOffset),
                       "%s: 0x%06X, record 0x%06X", q.name, Bytes24(address),
                       Bytes24(record + q.addressOffset));
        }
    }
    for (const StepQuery& q : StepQueries) {
        uint8_t address[4] = {MarkerByte, MarkerByte, MarkerByte, MarkerByte};
        uint32_t flag[2] = {Marker, Marker};
        const uint32_t result = q.query(cpu, address, flag);
        FUZZ_CHECK(result == 0 || result == ResultNotSupported, "%s: 0x%X", q.name, result);
        FUZZ_CHECK(address[3] == MarkerByte && flag[1] == Marker, "%s wrote too wide", q.name);
        if (result != 0) {
            FUZZ_CHECK(Bytes24(address) == (Marker & 0xFFFFFF) && flag[0] == Marker,
                       "%s wrote an output on 0x%X", q.name, result);
            continue;
        }
        // The pointer is moved to the entry itself, so bytes 0 to 2 are the address and byte 3 is
        // the flag.
        const uint8_t* record = setup.systemData2.data() + q.addressOffset;
        // The record's flag byte is compared as a full 32-bit value. A query that stored only one
        // byte of a flag 2 would leave 0xA5A5A502 and fail here.
        FUZZ_CHECK(Bytes24(address) == Bytes24(record) && flag[0] == record[3],
                   "%s: 0x%06X flag %u", q.name, Bytes24(address), flag[0]);
    }
    for (const auto& [name, query] : Out32Queries) {
        uint32_t address[2] = {Marker, Marker};
        uint32_t flag[2] = {Marker, Marker};
        const uint32_t result = query(cpu, address, flag);
        FUZZ_CHECK(result == 0 || result == ResultNotSupported, "%s: 0x%X", name, result);
        FUZZ_CHECK(address[1] == Marker && flag[1] == Marker, "%s wrote too wide", name);
        if (result != 0) {
            FUZZ_CHECK(address[0] == Marker && flag[0] == Marker, "%s wrote on 0x%X", name, result);
        } else if (query == SfcWorkAddressGet) {
            // This address and its flag are the host's bytes 52 to 55. The flag may therefore be
            // any byte value, and the address must be written even when the flag is 0, unlike in
            // the branch below.
            FUZZ_CHECK(address[0] == Bytes24(setup.systemData2.data() + 52) &&
                           flag[0] == setup.systemData2[55],
                       "%s: 0x%X flag %u", name, address[0], flag[0]);
        } else {
            // A flag of 0 says there is no address, and then none is written.
            FUZZ_CHECK(flag[0] == 1 || (flag[0] == 0 && address[0] == Marker),
                       "%s: address 0x%X flag %u", name, address[0], flag[0]);
        }
    }
    for (const ByteQuery& q : ByteQueries) {
        uint8_t value[2] = {MarkerByte, MarkerByte};
        const uint32_t result = q.query(cpu, value);
        FUZZ_CHECK(result == 0 || result == ResultNotSupported, "%s: 0x%X", q.name, result);
        FUZZ_CHECK(value[1] == MarkerByte, "%s wrote two bytes", q.name);
        // On success the byte must equal the one at the query's offset in system data 3; on a
        // refusal the marker must still be there.
        FUZZ_CHECK(result == 0 ? value[0] == setup.systemData3[q.offset] : value[0] == MarkerByte,
                   "%s: %u on 0x%X", q.name, value[0], result);
    }
}

// The records read back: no wider than they are, unchanged when refused, the
// host's bytes when given.
void RecordGettersCheck(KoCommunicationCPU* cpu, const Setup& setup) {
    // Larger than the longest record read here, 96 bytes, so at least 32 marked bytes remain
    // behind it to show a write that runs on.
    std::vector<uint8_t> buffer(128, MarkerByte);
    uint32_t result = SystemData1Get(cpu, buffer.data());
    FUZZ_CHECK(result == 0 || result == ResultNotSupported, "SystemData1Get: 0x%X", result);
    // Only bytes 0 to 38 may be written, although SystemData1Set is given a 41-byte record. The
    // word at offset 39, which SetupDefault fills with the last point count, must not come back.
    for (size_t i = 39; i < buffer.size(); ++i) {
        FUZZ_CHECK(buffer[i] == MarkerByte, "SystemData1Get wrote byte %zu", i);
    }
    // Marked afresh, since bytes left by the previous getter would look like writes of the next
    // one.
    buffer.assign(128, MarkerByte);
    result = ParameterWorkGet(cpu, buffer.data());
    FUZZ_CHECK(result == 0 || result == ResultNotSupported, "ParameterWorkGet: 0x%X", result);
    if (result == 0) {
        // Compared only on success, because a family that refuses the query hands back no record.
        // The tail check below applies in both cases.
        FUZZ_CHECK(std::memcmp(buffer.data(), setup.parameter.data(), 96) == 0,
                   "ParameterWorkGet differs from the record stored");
    }
    for (size_t i = 96; i < buffer.size(); ++i) {
        FUZZ_CHECK(buffer[i] == MarkerByte, "ParameterWorkGet wrote byte %zu", i);
    }
    buffer.assign(128, MarkerByte);
    result = ExtendFileRGet(cpu, buffer.data());
    FUZZ_CHECK(result == 0 || result == ResultNotSupported, "ExtendFileRGet: 0x%X", result);
    if (result == 0) {
        FUZZ_CHECK(std::memcmp(buffer.data(), setup.blockMap.data(), 72) == 0,
                   "ExtendFileRGet differs from the block map stored");
    }
    for (size_t i = 72; i < buffer.size(); ++i) {
        FUZZ_CHECK(buffer[i] == MarkerByte, "ExtendFileRGet wrote byte %zu", i);
    }
}

// The name records in a block of exactly the family's size.
void DeviceNamesCheck(KoCommunicationCPU* cpu, uint8_t family) {
    // The indexes 4 and 5 follow the order of Factories and must move with it. With a block of
    // exactly two records, a memory checker sees a third one being written; ObjectStateGet
    // reserves 16 records for every family and would hide it.
    const size_t records = family == 4 || family == 5 ? 2 : 16;  // Egret and Plover: two
    std::vector<DeviceNameRecord> names(records);
    FUZZ_CHECK(DeviceNameGet(cpu, names.data()) == 0, "DeviceNameGet failed");
    for (const DeviceNameRecord& record : names) {
        // The zero byte is searched within the name field alone. This comes first because the next
        // check prints the name with %s, which needs an ending.
        FUZZ_CHECK(std::memchr(record.name, 0, sizeof record.name) != nullptr,
                   "a name without its zero byte");
        FUZZ_CHECK((record.unit == 1 || record.unit == 2) && record.pointCount != nullptr,
                   "name %s unit %u", record.name, record.unit);
    }
}

// Runs the two directions of the block lookup: number to address with any number from the input,
// then address to number, and finally the number found back to an address.
void BlockQueriesCheck(KoCommunicationCPU* cpu, const Arguments& arguments) {
    uint32_t address[2] = {Marker, Marker};
    uint32_t result = ExtendFileRBlockNumberAddressGet(cpu, arguments.blockNumber, address);
    FUZZ_CHECK(result == 0 || result == ResultNotSupported || result == ResultBlockNumberError,
               "ExtendFileRBlockNumberAddressGet(%d): 0x%X", arguments.blockNumber, result);
    // The second word must stay marked whatever the result, the first one whenever the result is
    // not 0.
    FUZZ_CHECK(address[1] == Marker && (result == 0 || address[0] == Marker),
               "ExtendFileRBlockNumberAddressGet wrote on 0x%X", result);

    uint32_t block[2] = {Marker, Marker};
    result = ExtendFileRBlockNumberGet(cpu, arguments.blockAddress, block);
    FUZZ_CHECK(result == 0 || result == ResultNotSupported || result == ResultBlockAddressError,
               "ExtendFileRBlockNumberGet(0x%X): 0x%X", arguments.blockAddress, result);
    FUZZ_CHECK(block[1] == Marker && (result == 0 || block[0] == Marker),
               "ExtendFileRBlockNumberGet wrote on 0x%X", result);
    // Everything below relies on a block number that was really written; after a refusal block[0]
    // still holds the marker.
    if (result != 0) return;
    // Checked before the number is passed on, so the lookup below is asked only about blocks 1 to
    // 256.
    FUZZ_CHECK(block[0] >= 1 && block[0] <= 256, "block %u", block[0]);
    // A block found by its address starts there.
    uint32_t start = Marker;
    // A number the object itself reported must be accepted by the opposite query, so here any
    // answer but 0 is a failure, whereas the first call could be refused.
    FUZZ_CHECK(ExtendFileRBlockNumberAddressGet(cpu, static_cast<int32_t>(block[0]), &start) == 0,
               "block %u found but has no address", block[0]);
    // The start is compared only from block 29 on: if 0x20000 gives block 30, block 30 must start
    // at 0x20000. For blocks 1 to 28 it is enough that an address is given. The cast compares a
    // negative input address by its bits.
    FUZZ_CHECK(block[0] < 29 || start == static_cast<uint32_t>(arguments.blockAddress),
               "0x%X gives block %u, which starts at 0x%X", arguments.blockAddress, block[0],
               start);
}

// The two addresses come straight from the input, so the last may lie before the first and either
// may be negative. The checks must still answer with one of the three codes; which one is right
// for the range is not judged.
void ProtectionCheck(KoCommunicationCPU* cpu, const Arguments& arguments) {
    for (auto check : {WriteProtectCheck, KiteWriteProtectCheck}) {
        const uint32_t result = check(cpu, arguments.firstAddress, arguments.lastAddress);
        FUZZ_CHECK(result == 0 || result == ResultWriteProtected || result == ResultNotSupported,
                   "protect check (0x%X, 0x%X): 0x%X", arguments.firstAddress,
                   arguments.lastAddress, result);
    }
    uint32_t value[2] = {Marker, Marker};
    const uint32_t result = PITableAddressGet(cpu, arguments.piIndex, value);
    FUZZ_CHECK(value[1] == Marker, "PITableAddressGet wrote too wide");
    // Indexes 0 to 3 are the valid ones. For 4 or -1 every family must refuse and leave the value
    // at 0xA5A5A5A5; within the range a family may answer or say that it does not support the
    // query.
    if (arguments.piIndex < 0 || arguments.piIndex > 3) {
        FUZZ_CHECK(result != 0 && value[0] == Marker, "PITableAddressGet(%d): 0x%X",
                   arguments.piIndex, result);
    } else {
        FUZZ_CHECK(result == 0 || result == ResultNotSupported, "PITableAddressGet(%d): 0x%X",
                   arguments.piIndex, result);
    }
}

// Only the fields of its request code, and nothing else of the 32 bytes.
void CpuDataCheck(KoCommunicationCPU* cpu, uint32_t requestCode) {
    struct Written {
        uint32_t requestCode;
        uint32_t mask;  // bit i: byte i may be written
    };
    // Read the masks from bit 0 up: 0xF7 is 1111 0111, so byte 3 must stay marked between the
    // version bytes and the count, and 0xF0F leaves out bytes 4 to 7. A field added to a request
    // needs its bits here, or the check stops on it.
    constexpr Written Fields[] = {
        {0x4B430001, 0x0000007F},  // signature, revision, families
        {0x4B430002, 0x000000F7},  // version bytes 0-2, export count 4-7
        {0x4B430003, 0x00000F0F},  // four layout sizes, two record sizes
    };
    // A request code that is not in the table keeps the mask 0: the call must still return 0, but
    // may not write a single byte.
    uint32_t mask = 0;
    for (const Written& field : Fields) {
        if (field.requestCode == requestCode) mask = field.mask;
    }
    // Eight bytes more than the 32 of the record, as a guard behind its end.
    uint8_t record[40];
    std::memset(record, MarkerByte, sizeof record);
    FUZZ_CHECK(SetCpuData(cpu, requestCode, record) == 0, "SetCpuData failed");
    for (uint32_t i = 0; i < sizeof record; ++i) {
        // The test for i < 32 must stand before the shift, since shifting a 32-bit value by 32 or
        // more is undefined. A permitted byte may also keep its marker: the check says where
        // writes may go, not that they happen.
        FUZZ_CHECK(record[i] == MarkerByte || (i < 32 && (mask >> i & 1) != 0),
                   "SetCpuData(0x%X) wrote byte %u", requestCode, i);
    }
}

// The operations no family provides look at none of their arguments.
void UnprovidedCheck(KoCommunicationCPU* cpu, const Arguments& a) {
    const uint32_t* u = a.unused;
    // The braces run the calls from top to bottom, all of them before the first answer is looked
    // at. A failure therefore reports the answer but not which operation gave it.
    const uint32_t answers[] = {
        RequestManagePointGet(cpu, u[0]),
        RequestManagePointGet1(cpu, u[0], u[1]),
        RequestManagePointGet2(cpu, u[0], u[1], u[2]),
        RequestCodeGet(cpu, u[0], u[1], u[2]),
        OtherPatyConfirmationGet(cpu, u[0]),
        SystemData1AddressGet(cpu, u[0]),
        MiconProgramAddressGet(cpu, u[0], u[1]),
        DeviceSequenceConvert(cpu, u[0], u[1], u[2], u[3], u[4], u[5]),
        DeviceSequenceConvertEX(cpu, u[0], u[1], u[2], u[3], u[4], u[5]),
        DeviceTypeCheck(cpu, u[0], u[1]),
        DevicePointTableSizeGet(cpu),
        DevicePointTableAddressGet(cpu, u[0]),
        WorkDeviceTableRead(cpu, u[0], u[1], u[2]),
        WorkDeviceTopNumber(cpu, u[0]),
        DeviceSizeCheckConvert(cpu, u[0], u[1]),
        UnitTypeNameGet(cpu, u[0]),
        PeculiarCodeGet(cpu, u[0]),
        CpuBufferSizeGet(cpu, u[0]),
        CountValueGet(cpu, u[0]),
        DeviceRangeTableGet(cpu, u[0], u[1]),
        DeviceNumberSet(cpu, u[0]),
        DeviceConvertEX(cpu, u[0]),
        DeviceCheckConvertEX(cpu, u[0]),
    };
    for (uint32_t answer : answers) {
        FUZZ_CHECK(answer == ResultNotSupported, "an operation no family has answered 0x%X",
                   answer);
    }
    // No answer is taken from these five. A change they made to the settings would show in the
    // state comparison that the entry point makes after this function.
    DeviceCheckTableMake(cpu, u[0], u[1], u[2]);
    DeviceCheckTableMake2(cpu, u[0], u[1]);
    DevicePointTableGet(cpu, u[0]);
    WorkDeviceTableMake(cpu, u[0], u[1]);
    WorkDeviceConvert(cpu, u[0], u[1], u[2], u[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One reader serves both calls below, and its position carries over from the set-up to the
    // arguments, so SetupRead has to run first. Input bytes past the last argument are ignored.
    FieldReader reader(data, size);
    const Setup setup = SetupRead(reader);
    const Arguments arguments = ArgumentsRead(reader);
    // SetupRead has already reduced the family to a valid index. Each input gets an object of its
    // own, so settings do not carry over from one input to the next.
    KoCommunicationCPU* cpu = Factories[setup.family]();
    if (cpu == nullptr) return 0;
    // SetupStore hands over temporary copies that are gone after each setter returns. The record
    // checks below compare with the set-up's own bytes, so a getter that still read through a
    // setter's pointer would touch freed memory.
    SetupStore(cpu, setup);

    // Taken after the last setter and before the first query, so that any later difference comes
    // from a query.
    const std::vector<uint8_t> stateBefore = ObjectStateGet(cpu);
    const uint32_t casetSize = CasetSizeGet(cpu);
    // In kilobytes the sizes allowed are 144, 16, 32, 64 and 96, besides 0 and the not-supported
    // code. This holds for any cassette type in the input, including values that name no type.
    FUZZ_CHECK(casetSize == 0x24000 || casetSize == 0x4000 || casetSize == 0x8000 ||
                   casetSize == 0x10000 || casetSize == 0x18000 || casetSize == 0 ||
                   casetSize == ResultNotSupported,
               "cassette size 0x%X", casetSize);
    for (ValueQuery query : ValueQueries) query(cpu);
    const uint32_t cpuType = CpuTypeAddressGet(cpu);
    // An address must fit in 24 bits. The not-supported code is let through separately because
    // this query returns its code and its address through the same value.
    FUZZ_CHECK(cpuType <= 0xFFFFFF || cpuType == ResultNotSupported, "CPU type address 0x%X",
               cpuType);
    OutputQueriesCheck(cpu, setup);
    RecordGettersCheck(cpu, setup);
    DeviceNamesCheck(cpu, setup.family);
    BlockQueriesCheck(cpu, arguments);
    ProtectionCheck(cpu, arguments);
    CpuDataCheck(cpu, arguments.cpuDataRequest);
    UnprovidedCheck(cpu, arguments);
    // One comparison covers all the queries above, so a failure here does not tell which of them
    // changed the object.
    FUZZ_CHECK(ObjectStateGet(cpu) == stateBefore, "a query changed the object");

    // The shared card information table: only its own entries may change, and
    // the answer is 0 whatever the code.
    if (arguments.cardCode != 0) {
        // Placed after all the queries, so that those of this input have run before the shared
        // table is touched.
        const uint32_t result = CardInformationAddressChange(cpu, arguments.cardCode);
        FUZZ_CHECK(result == 0 || result == ResultNotSupported,
                   "CardInformationAddressChange(%u): 0x%X", arguments.cardCode, result);
        FUZZ_CHECK(ObjectStateGet(cpu) == stateBefore,
                   "CardInformationAddressChange changed the object");
    }
    // Reached only when every check has held, since a failed one aborts the process. Without it
    // each input would leave an object behind.
    DeleteCPU(cpu);
    return 0;
}
