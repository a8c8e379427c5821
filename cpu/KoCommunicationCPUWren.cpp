// Construction of the first model class and the settings every family shares:
// what the host stores, and the sizes derived from it.
#include "cpu/KoCommunicationCPUWren.h"

#include <cstring>

#include "tables/DesignationVocabulary.h"

KoCommunicationCPUWren::KoCommunicationCPUWren() : KoCommunicationCPUWren(WrenTables) {}

KoCommunicationCPUWren::KoCommunicationCPUWren(const DesignationTables& tables)
    : designationTables_(&tables) {}

KoCommunicationCPUWren::~KoCommunicationCPUWren() = default;

namespace {

struct CasetSizeRow {
    uint32_t casetType;
    uint32_t casetSize;
};

// Types 2 and above 9 have no size.
// clang-format off
//  type size
constexpr CasetSizeRow CasetSizeTable[] = {
    {0,   0x24000},
    {1,   0x4000},
    {3,   0x4000},
    {4,   0x8000},
    {5,   0x10000},
    {6,   0x18000},
    {7,   0x24000},
    {8,   0x24000},
    {9,   0x24000},
};
// clang-format on

constexpr uint32_t CasetSizeGetOf(uint32_t casetType) {
    for (const auto& row : CasetSizeTable) {
        if (row.casetType == casetType) return row.casetSize;
    }
    return 0;
}

struct MemoryCapacityRow {
    uint32_t memoryCapacity;
    uint32_t casetType;
};

// The memory capacity codes of system data 2 that imply a cassette type.
constexpr MemoryCapacityRow MemoryCapacityTable[] = {{448, 7}, {768, 8}, {1024, 9}};

constexpr uint32_t StatusLatchAreaSize = 8192;
constexpr uint32_t SamplingTraceAreaSize = 8192;
constexpr uint32_t SizeNone = 0xFFFF;  // a parameter record's mark for an absent area
constexpr uint32_t CpuCodeSelectsMode3 = 161;

uint32_t OptionalSizeRead(const uint8_t* bytes) {
    uint32_t size = Bytes16Read(bytes);
    return size == SizeNone ? 0 : size;
}

}  // namespace

void KoCommunicationCPUWren::CpuCodeSet(uint32_t code) { CpuCode = code; }

void KoCommunicationCPUWren::NestcpuCodeSet(uint32_t code) { NestcpuCode = code; }

uint32_t KoCommunicationCPUWren::NestcpuCodeGet() { return NestcpuCode; }

// Once a type is stored, only system data 2's capacity code can change it;
// the size always follows the type as it stands now.
void KoCommunicationCPUWren::CasetTypeSet(uint32_t type) {
    if (CasetType == 0) CasetType = type;
    CasetSize = CasetSizeGetOf(CasetType);
}

uint32_t KoCommunicationCPUWren::CasetTypeGet() { return CasetType; }

void KoCommunicationCPUWren::CasetProtectSet(uint32_t bits) { CasetProtect = bits; }

// Selector 0 selects mode 2; CPU code 161 also reaches mode 3 with selector 2.
void KoCommunicationCPUWren::RomRamOperationSet(uint32_t selector) {
    if (selector == 0) {
        RomRamOperation = 2;
    } else if (selector == 2 && CpuCode == CpuCodeSelectsMode3) {
        RomRamOperation = 3;
    } else {
        RomRamOperation = 1;
    }
}

uint32_t KoCommunicationCPUWren::RomRamOperationGet() { return RomRamOperation; }

void KoCommunicationCPUWren::FileRSegmentSet(uint32_t segment) { FileRSegment = segment; }

void KoCommunicationCPUWren::ParameterWorkSet(const void* record) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    namespace Field = ParameterWorkField;
    MainProgramSize = Bytes16Read(bytes + Field::MainProgramSize);
    Sub1ProgramSize = Bytes16Read(bytes + Field::Sub1ProgramSize);
    FileRSize = Bytes16Read(bytes + Field::FileRSize);
    CommentSize = Bytes16Read(bytes + Field::CommentSize);
    MainMiconSize = Bytes16Read(bytes + Field::MainMiconSize);
    Sub1MiconSize = Bytes16Read(bytes + Field::Sub1MiconSize);
    StatusLatchDataSize = (bytes[Field::StatusLatch] & 0x01) != 0 ? StatusLatchAreaSize : 0;
    StatusLatchFileRSize = (bytes[Field::StatusLatch] & 0x02) != 0 ? FileRSize : 0;
    SamplingTraceSize = bytes[Field::SamplingTrace] == 0xFF ? SamplingTraceAreaSize : 0;
    Sub2ProgramSize = OptionalSizeRead(bytes + Field::Sub2ProgramSize);
    Sub3ProgramSize = OptionalSizeRead(bytes + Field::Sub3ProgramSize);
    SedgeParameterSize = OptionalSizeRead(bytes + Field::SedgeParameterSize);
    ExtendCommentSize = OptionalSizeRead(bytes + Field::ExtendCommentSize);
    // The file register size is also the point count of R.
    Bytes16Write(SystemData1 + PointCountR, FileRSize);
    std::memcpy(ParameterWork, bytes, sizeof ParameterWork);
}

uint32_t KoCommunicationCPUWren::ParameterWorkGet(void* buffer) {
    std::memcpy(buffer, ParameterWork, sizeof ParameterWork);
    return 0;
}

// A clear bit changes nothing: this never switches an area off.
void KoCommunicationCPUWren::StatusLatchSizeSet(uint32_t flags) {
    if ((flags & 0x01) != 0) StatusLatchDataSize = StatusLatchAreaSize;
    if ((flags & 0x02) != 0) StatusLatchFileRSize = FileRSize;
}

// Wren CPUs always have 256 special relays and 256 special registers.
void KoCommunicationCPUWren::SystemData1Set(const void* record) {
    std::memcpy(SystemData1, record, sizeof SystemData1);
    Bytes16Write(SystemData1 + PointCountSM, 256);
    Bytes16Write(SystemData1 + PointCountSD, 256);
}

uint32_t KoCommunicationCPUWren::SystemData1Get(void* buffer) {
    std::memcpy(buffer, SystemData1, SystemData1Field::HostSize);
    return 0;
}

// The capacity code implies a cassette type; the size follows only at the
// next CasetTypeSet.
void KoCommunicationCPUWren::SystemData2Set(const void* record) {
    std::memcpy(SystemData2, record, sizeof SystemData2);
    uint32_t capacity = Bytes16Read(SystemData2 + SystemData2Field::MemoryCapacity);
    for (const auto& row : MemoryCapacityTable) {
        if (row.memoryCapacity == capacity) CasetType = row.casetType;
    }
}

void KoCommunicationCPUWren::ExtendFileRSet(const void* blockMap) {
    std::memcpy(ExtendFileR, blockMap, sizeof ExtendFileR);
}
