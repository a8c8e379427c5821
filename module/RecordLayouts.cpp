// The records the host shares with the module keep their byte layouts: with
// 4-byte pointers exactly the controller library's layouts, with 8-byte
// pointers the natural layout of the same fields.
#include <cstddef>

#include "tables/SettingsRecords.h"
#include "kocpu/kocpu.h"

// Pins record layouts and header constants at compile time: nothing here runs, and a field that
// moves stops the build before host and module can read different bytes. The first assertions take
// sizes and offsets of the shared structs, the later ones compare the header's KOCPU_ constants
// with the field constants used inside the module. Offsets behind a pointer are written in terms
// of PointerSize, so one line serves both 32-bit and 64-bit builds. A deliberate layout change
// therefore has to be made in the declaration and here together.
constexpr size_t PointerSize = sizeof(void*);

static_assert(offsetof(DeviceDesignationRecord, designation) == 0);
// Binding.cpp fills this record by position, as {string, count, access mode, ...}. Two
// neighbouring integers that changed places would still compile there, and only these offsets
// would show it.
static_assert(offsetof(DeviceDesignationRecord, count) == PointerSize);
static_assert(offsetof(DeviceDesignationRecord, accessMode) == PointerSize + 4);
static_assert(offsetof(DeviceDesignationRecord, deviceName) == PointerSize + 8);
static_assert(offsetof(DeviceDesignationRecord, deviceNumber) == 2 * PointerSize + 8);
static_assert(offsetof(DeviceDesignationRecord, deviceType) == 2 * PointerSize + 12);
static_assert(offsetof(DeviceDesignationRecord, radix) == 2 * PointerSize + 16);
// The fields end at 2 * PointerSize + 20. With 4-byte pointers that is 28 and needs no padding;
// with 8-byte pointers it is 36, which pointer alignment rounds up to 40. Hence two numbers
// instead of one formula.
static_assert(sizeof(DeviceDesignationRecord) == (PointerSize == 4 ? 28 : 40));

// Five pointers and nothing else, so 20 or 40 bytes without padding. Callers pass the addresses of
// their own variables in this order, and the last three of them all point to 32-bit integers, so
// the compiler would not notice an exchange among those.
static_assert(sizeof(DeviceConvertRequest) == 5 * PointerSize);
static_assert(offsetof(DeviceConvertRequest, address) == PointerSize);
static_assert(offsetof(DeviceConvertRequest, deviceNumber) == 4 * PointerSize);

// Packed to 1: the pointer follows the unit directly.
static_assert(sizeof(DeviceNameRecord) == 14 + PointerSize);
// The four bytes of the unit end at 14, which is a multiple of neither 4 nor 8. Without the
// packing the pointer would move to 16 at both widths; with it the record is 18 or 22 bytes long.
static_assert(offsetof(DeviceNameRecord, unit) == 10);
static_assert(offsetof(DeviceNameRecord, pointCount) == 14);

static_assert(sizeof(DeviceAddressRecord) == 10);
static_assert(offsetof(DeviceAddressRecord, qualifierCode) == 1);
// The device number is held as two 16-bit halves, low half first: 0x12345 is stored as 0x2345 here
// and 0x0001 in numberHigh. A single 32-bit field would be aligned to offset 4 and push the record
// past its 10 bytes.
static_assert(offsetof(DeviceAddressRecord, numberLow) == 2);
static_assert(offsetof(DeviceAddressRecord, numberHigh) == 4);
static_assert(offsetof(DeviceAddressRecord, modifiers) == 6);
static_assert(offsetof(DeviceAddressRecord, extensionModifiers) == 8);

// No pointer: the same 36 bytes at every pointer width.
static_assert(sizeof(DeviceLocation) == 36);
// The designation text lies inside the record, in the first 16 bytes, and five 4-byte fields
// follow: 16 + 5 * 4 = 36. DeviceLocationGet fills an array of these, so the size is also the step
// from one location to the next.
static_assert(offsetof(DeviceLocation, deviceNumber) == 16);
static_assert(offsetof(DeviceLocation, pointCount) == 20);
static_assert(offsetof(DeviceLocation, byteOffset) == 24);
static_assert(offsetof(DeviceLocation, unit) == 28);
static_assert(offsetof(DeviceLocation, radix) == 32);

// Four 32-bit fields, then the two strings at pointer alignment.
static_assert(offsetof(DeviceDesignationDiagnosis, result) == 0);
static_assert(offsetof(DeviceDesignationDiagnosis, reason) == 4);
static_assert(offsetof(DeviceDesignationDiagnosis, position) == 8);
static_assert(offsetof(DeviceDesignationDiagnosis, length) == 12);
static_assert(offsetof(DeviceDesignationDiagnosis, message) == 16);
// Offset 16 is a multiple of 8, so no padding precedes the strings at either width, and the total
// is 16 + 2 * PointerSize.
static_assert(offsetof(DeviceDesignationDiagnosis, suggestion) == 16 + PointerSize);
static_assert(sizeof(DeviceDesignationDiagnosis) == (PointerSize == 4 ? 24 : 32));

// No pointer: the same 48 bytes at every pointer width, every field four
// bytes, so that a record cut at a field boundary holds whole fields.
static_assert(sizeof(DeviceVocabulary) == 48);
// Twelve fields at steps of four, from 0 to 44, fill the 48 bytes with no gap. The size comes
// first, so its place stays the same however many fields follow it.
static_assert(offsetof(DeviceVocabulary, size) == 0);
static_assert(offsetof(DeviceVocabulary, name) == 4);
static_assert(offsetof(DeviceVocabulary, unit) == 8);
static_assert(offsetof(DeviceVocabulary, radix) == 12);
static_assert(offsetof(DeviceVocabulary, firstNumber) == 16);
static_assert(offsetof(DeviceVocabulary, numberEnd) == 20);
static_assert(offsetof(DeviceVocabulary, pointSource) == 24);
static_assert(offsetof(DeviceVocabulary, pointCount) == 28);
static_assert(offsetof(DeviceVocabulary, numberCount) == 32);
static_assert(offsetof(DeviceVocabulary, baseAddress) == 36);
static_assert(offsetof(DeviceVocabulary, deviceCode) == 40);
static_assert(offsetof(DeviceVocabulary, blockHead) == 44);

// The check code takes the first four bytes. The window tables in ProtectWindowExports.cpp are
// initialised by position as check, first, last, so this order matters to them as well.
static_assert(sizeof(WriteProtectWindow) == 12);
static_assert(offsetof(WriteProtectWindow, first) == 4);
static_assert(offsetof(WriteProtectWindow, last) == 8);

// Two 32-bit words, then a pointer.
static_assert(sizeof(KoStringBorrowed) == 8 + PointerSize);
// The slot that receives the text pointer when KoStringBorrow builds a KoStringRep in the holder.
// Eight is aligned for both pointer widths, giving 12 or 16 bytes in all.
static_assert(offsetof(KoStringBorrowed, reserved2) == 8);

// The header's record offsets are the fields the setters read.
static_assert(KOCPU_PARAMETER_SIZE == ParameterWorkField::Size &&
              KOCPU_PARAMETER_MAIN_PROGRAM_SIZE == ParameterWorkField::MainProgramSize &&
              KOCPU_PARAMETER_SUB1_PROGRAM_SIZE == ParameterWorkField::Sub1ProgramSize &&
              KOCPU_PARAMETER_FILE_REGISTER_SIZE == ParameterWorkField::FileRSize &&
              KOCPU_PARAMETER_COMMENT_SIZE == ParameterWorkField::CommentSize &&
              KOCPU_PARAMETER_MAIN_MICON_SIZE == ParameterWorkField::MainMiconSize &&
              KOCPU_PARAMETER_SUB1_MICON_SIZE == ParameterWorkField::Sub1MiconSize &&
              KOCPU_PARAMETER_STATUS_LATCH == ParameterWorkField::StatusLatch &&
              KOCPU_PARAMETER_SAMPLING_TRACE == ParameterWorkField::SamplingTrace &&
              KOCPU_PARAMETER_EXTEND_COMMENT_SIZE == ParameterWorkField::ExtendCommentSize &&
              KOCPU_PARAMETER_SUB2_PROGRAM_SIZE == ParameterWorkField::Sub2ProgramSize &&
              KOCPU_PARAMETER_SUB3_PROGRAM_SIZE == ParameterWorkField::Sub3ProgramSize &&
              KOCPU_PARAMETER_NETWORK_PARAMETER_SIZE == ParameterWorkField::SedgeParameterSize);
// The point counts are compared with the free PointCount constants; only the size and the two
// addresses come from SystemData1Field.
static_assert(KOCPU_SYSTEM_DATA1_SIZE == SystemData1Field::Size &&
              KOCPU_SYSTEM_DATA1_XY == PointCountXY && KOCPU_SYSTEM_DATA1_MLS == PointCountMLS &&
              KOCPU_SYSTEM_DATA1_B == PointCountB && KOCPU_SYSTEM_DATA1_F == PointCountF &&
              KOCPU_SYSTEM_DATA1_TIMERS == PointCountTimer &&
              KOCPU_SYSTEM_DATA1_COUNTERS == PointCountCounter &&
              KOCPU_SYSTEM_DATA1_D == PointCountD && KOCPU_SYSTEM_DATA1_W == PointCountW &&
              KOCPU_SYSTEM_DATA1_A == PointCountA && KOCPU_SYSTEM_DATA1_Z == PointCountZ &&
              KOCPU_SYSTEM_DATA1_V == PointCountV && KOCPU_SYSTEM_DATA1_SM == PointCountSM &&
              KOCPU_SYSTEM_DATA1_SD == PointCountSD && KOCPU_SYSTEM_DATA1_R == PointCountR &&
              KOCPU_SYSTEM_DATA1_PARAMETER_DEFAULT_ADDRESS ==
                  SystemData1Field::ParameterDefaultAddress &&
              KOCPU_SYSTEM_DATA1_CPU_TYPE_ADDRESS == SystemData1Field::CpuTypeAddress);
static_assert(
    KOCPU_SYSTEM_DATA2_SIZE == SystemData2Field::Size &&
    KOCPU_SYSTEM_DATA2_MEMORY_CAPACITY == SystemData2Field::MemoryCapacity &&
    KOCPU_SYSTEM_DATA2_PROPER_CODE_ADDRESS == SystemData2Field::ProperCodeAddress &&
    KOCPU_SYSTEM_DATA2_SFC_WORK_ADDRESS == SystemData2Field::SfcWorkAddress &&
    KOCPU_SYSTEM_DATA2_ONLINE_STATUS_LATCH_ADDRESS == SystemData2Field::OnlineStatusLatchAddress &&
    KOCPU_SYSTEM_DATA2_ONLINE_SAMPLING_TRACE_ADDRESS ==
        SystemData2Field::OnlineSamplingTraceAddress &&
    KOCPU_SYSTEM_DATA2_EXTEND_COMMENT_ADDRESS == SystemData2Field::ExtendCommentAddress &&
    KOCPU_SYSTEM_DATA2_BREAKDOWN_HISTORY_ADDRESS == SystemData2Field::BreakdownHistoryAddress &&
    KOCPU_SYSTEM_DATA2_STEP_RUN_BREAK_ADDRESS == SystemData2Field::StepRunBreakAddress &&
    KOCPU_SYSTEM_DATA2_STEP_RUN_DEVICE_BREAK_ADDRESS ==
        SystemData2Field::StepRunDeviceBreakAddress &&
    KOCPU_SYSTEM_DATA2_EXTEND_FILE_REGISTER_ADDRESS == SystemData2Field::ExtendFileRAddress);
// The names on the two sides differ in places: the network parameter size is paired with
// SedgeParameterSize, but the network parameter address with QuillParameterAddress. The pairing is
// by value, so look up both names before changing either.
static_assert(
    KOCPU_SYSTEM_DATA3_SIZE == SystemData3Field::Size &&
    KOCPU_SYSTEM_DATA3_NETWORK_PARAMETER_SIZE == SystemData3Field::SedgeParameterSize &&
    KOCPU_SYSTEM_DATA3_NETWORK_UNIT_SHEETS == SystemData3Field::UnitEquipSheets &&
    KOCPU_SYSTEM_DATA3_DATA_BLOCK_NUMBER == SystemData3Field::DataBlockNumber &&
    KOCPU_SYSTEM_DATA3_SUB_PROGRAM_MEMORY_ADDRESS == SystemData3Field::SubProgramMemoryAddress &&
    KOCPU_SYSTEM_DATA3_NETWORK_PARAMETER_ADDRESS == SystemData3Field::QuillParameterAddress &&
    KOCPU_SYSTEM_DATA3_NEW_LINK_INFORMATION_ADDRESS == SystemData3Field::NewLinkInfomationAddress &&
    KOCPU_SYSTEM_DATA3_ROUTING_PARAMETER_ADDRESS == SystemData3Field::RootingParameterAddress &&
    KOCPU_SYSTEM_DATA3_PI_WORK_AREA_ADDRESS == SystemData3Field::PIWorkAreaAddress &&
    KOCPU_SYSTEM_DATA3_REFRESH_PARAMETER_ADDRESS == SystemData3Field::RefreshParameterAddress &&
    KOCPU_SYSTEM_DATA3_MEMORY_CASSETTE_INFORMATION3_ADDRESS ==
        SystemData3Field::MemoryCasetInfomation3Address);
// Covers three records in one assertion. For the Plover system data only the size is compared, and
// for the block map the size and the number of blocks.
static_assert(KOCPU_SYSTEM_DATA6_SIZE == SystemData6Field::Size &&
              KOCPU_SYSTEM_DATA6_MONITOR_WORK_ADDRESS == SystemData6Field::MoniterWorkAddress &&
              KOCPU_PLOVER_SYSTEM_DATA_SIZE == PloverSystemDataField::Size &&
              KOCPU_BLOCKMAP_SIZE == ExtendFileRField::Size &&
              KOCPU_BLOCKMAP_BLOCKS == ExtendFileRField::BlockCount);
