/* kocpu: the CPU model module of a PLC host communication library.
 *
 * A host creates one CPU object for the controller family it talks to, stores
 * the settings of the connected CPU in it (in the set-up order below), and asks
 * it everything that depends on the CPU model: device designations, memory
 * areas, write protection, digit text. Every answer is a computation on the
 * object's settings and on constant tables; nothing here does I/O.
 *
 * Set-up order where it matters:
 *   CpuCodeSet; RomRamOperationSet then E2RomRamOperationSet;
 *   SystemData2Set before CasetTypeSet; ParameterWorkSet before
 *   StatusLatchSizeSet; the family's system data setters; ExtendFileRSet.
 *
 * Conventions:
 *   - Result codes are 32-bit, 0 for success (KOCPU_RESULT_* below).
 *   - Outputs are written only on success; a family that does not provide an
 *     operation answers ResultNotSupported (0x1800001) and writes nothing.
 *     Operations that return a size or address directly return 0x1800001
 *     itself as the value there.
 *   - "Address3" outputs receive exactly three bytes, least significant
 *     first; a fourth byte is never written.
 *   - Pointer arguments are not tested for null, except by DeleteCPU.
 *   - One CPU object is used by one thread at a time.
 *
 * This header is valid C99 and C++.
 */
#ifndef KOCPU_KOCPU_H
#define KOCPU_KOCPU_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define KOCPU_CALL __cdecl
#if defined(KOCPU_BUILDING)
#define KOCPU_API __declspec(dllexport)
#else
#define KOCPU_API __declspec(dllimport)
#endif
#else
#define KOCPU_CALL
#if defined(KOCPU_BUILDING)
#define KOCPU_API __attribute__((visibility("default")))
#else
#define KOCPU_API
#endif
#endif

#ifdef __cplusplus
#define KOCPU_NOEXCEPT noexcept
extern "C" {
#else
#define KOCPU_NOEXCEPT
#endif

/* ---- Result codes ------------------------------------------------------ */

#define ResultSuccess 0u
/* The family of the object does not provide the operation. */
#define ResultNotSupported 0x1800001u
/* No memory could be obtained for an output the call makes; nothing changed. */
#define ResultNoMemory 0x1800002u
/* Designation or device name not valid for this model; also the block number
 * check on CPU codes 160 and 161, and RadixConvert for an empty text or a
 * first character that is not a digit. */
#define ResultDeviceNameError 0x1802001u
/* The number part of a designation is not valid; RadixConvert: a later
 * character is not a digit. */
#define ResultDeviceNumberError 0x1802002u
/* The requested points run past the end of the device's range. */
#define ResultDevicePointsError 0x1802005u
/* Extended file register block number not allowed or block not present. */
#define ResultBlockNumberError 0x1802006u
/* The address range overlaps a write-protected range. */
#define ResultWriteProtected 0x1802008u
/* No extended file register block starts at the address. */
#define ResultBlockAddressError 0x1802021u
/* The memory area does not exist on the CPU in use (returned in place of an
 * address). */
#define ResultAreaNotAvailable 0x1802027u

/* ---- Types ------------------------------------------------------------- */

/* The CPU object; the pointer is the object itself and opaque to the host.
 * C++ sees the module's own class name, C an incomplete struct. */
#ifdef __cplusplus
class KoCommunicationCPU;
#else
typedef struct KoCommunicationCPU KoCommunicationCPU;
#endif

/* A reference-counted narrow string made by the module. A null KoString is
 * the empty string wherever a string is read, and a valid value of an output
 * field. Strings passed in (by value or in a record) are borrowed for the
 * call: the module never releases or keeps them. An output string field
 * (deviceName) receives a new reference that the host owns; the module
 * releases what the field held before. */
typedef struct KoStringRep* KoString;

/* The record DeviceCheckConvert reads and fills. 28 bytes with 4-byte
 * pointers; natural layout with 8-byte pointers. */
typedef struct DeviceDesignationRecord {
    KoString designation; /* in: designation text, e.g. D100, K4M0, ER1\R100 */
    int32_t count;        /* in: points to access, -1 for no count check */
    int32_t accessMode;   /* in: 0 word access (bit devices at multiples of 16) */
    KoString deviceName;  /* out: normalised device name, on success only */
    int32_t deviceNumber; /* out: device number */
    int32_t deviceType;   /* out: device type word */
    int32_t radix;        /* out: radix of the device number, on success only */
} DeviceDesignationRecord;

/* The argument of DeviceConvert: five pointers supplied by the host. */
typedef struct DeviceConvertRequest {
    KoString* designation; /* in: designation text */
    uint8_t* address;      /* out: 3 bytes, least significant first */
    int32_t* count;        /* in: points or -1; out on 0x1802005: points available */
    int32_t* deviceType;   /* out: device type word */
    int32_t* deviceNumber; /* out: device number */
} DeviceConvertRequest;

/* One device area as DeviceNameGet delivers it: packed, 18 bytes with 4-byte
 * pointers, 22 with 8-byte pointers. pointCount points at the live 16-bit
 * point count inside the CPU object (valid while the object lives; it need
 * not be 2-byte aligned, so read it with memcpy). */
#if defined(_MSC_VER)
#pragma pack(push, 1)
#define KOCPU_PACKED
#else
#define KOCPU_PACKED __attribute__((packed))
#endif
typedef struct KOCPU_PACKED DeviceNameRecord {
    char name[10];              /* device name and first number, e.g. TS0, D0 */
    uint32_t unit;              /* 1 bit device, 2 word device */
    const uint16_t* pointCount; /* the area's point count inside the object */
} DeviceNameRecord;
#if defined(_MSC_VER)
#pragma pack(pop)
#endif
#undef KOCPU_PACKED

/* A device in the controller's own code numbers, 10 bytes, little-endian. */
typedef struct DeviceAddressRecord {
    uint8_t deviceCode;          /* 0x90 and above */
    uint8_t qualifierCode;       /* 0 plain; long-number code; 0xF8..0xFF prefix */
    uint16_t numberLow;          /* number, or low half of a 32-bit number */
    uint16_t numberHigh;         /* high half, or the extension prefix number */
    uint16_t modifiers;          /* index, digit count, bit number, @ mark */
    uint16_t extensionModifiers; /* index of the extension prefix */
} DeviceAddressRecord;

/* SetCpuData request codes. Each writes fixed values (little-endian) into
 * fixed positions of the caller's 32-byte record and leaves every other byte
 * as it was; any other request code writes nothing. SetCpuData returns 0.
 *   KOCPU_CPUDATA_IDENTIFY:  bytes 0-3  u32 0x4B4F4355 ("UCOK" in memory order)
 *                            bytes 4-5  u16 1 (interface revision)
 *                            byte  6    u8  7 (model families served)
 *   KOCPU_CPUDATA_VERSION:   byte  0    u8  major, byte 1 minor, byte 2 patch
 *                            bytes 4-7  u32 124 (exports of the interface)
 *   KOCPU_CPUDATA_LAYOUTS:   byte  0    u8  28 (DeviceDesignationRecord, 4-byte pointers)
 *                            byte  1    u8  20 (DeviceConvertRequest, 4-byte pointers)
 *                            byte  2    u8  18 (DeviceNameRecord, 4-byte pointers)
 *                            byte  3    u8  10 (DeviceAddressRecord)
 *                            bytes 8-9  u16 96 (parameter record)
 *                            bytes 10-11 u16 72 (block map) */
#define KOCPU_VERSION_MAJOR 0
#define KOCPU_VERSION_MINOR 1
#define KOCPU_VERSION_PATCH 0
#define KOCPU_CPUDATA_IDENTIFY 0x4B430001u
#define KOCPU_CPUDATA_VERSION 0x4B430002u
#define KOCPU_CPUDATA_LAYOUTS 0x4B430003u

/* ---- String helpers ---------------------------------------------------- */

/* New reference to a copy of text. An empty text, or NULL, gives a non-null
 * empty string that takes no memory (releasing it is harmless), so NULL is
 * returned only when no memory could be obtained for a copy. */
KOCPU_API KoString KOCPU_CALL KoStringCreate(const char* text) KOCPU_NOEXCEPT;
/* Another reference to the same string. */
KOCPU_API KoString KOCPU_CALL KoStringCopy(KoString string) KOCPU_NOEXCEPT;
/* Drops one reference; NULL is ignored. */
KOCPU_API void KOCPU_CALL KoStringRelease(KoString string) KOCPU_NOEXCEPT;
/* NUL-terminated text, "" for NULL; valid while a reference is held. */
KOCPU_API const char* KOCPU_CALL KoStringTextGet(KoString string) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL KoStringLengthGet(KoString string) KOCPU_NOEXCEPT;

/* A short English text for a result code; a text for an unknown code too. */
KOCPU_API const char* KOCPU_CALL ResultCodeTextGet(uint32_t code) KOCPU_NOEXCEPT;
/* The macro name of a result code ("ResultDeviceNameError"); "" for an unknown code. */
KOCPU_API const char* KOCPU_CALL ResultCodeNameGet(uint32_t code) KOCPU_NOEXCEPT;

/* ---- Factories and deletion -------------------------------------------- */

/* Each returns a new CPU object, or NULL if no memory could be obtained. */
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUWren(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUFinch(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPULark(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUHeron(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUEgret(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUPlover(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPURobin(void) KOCPU_NOEXCEPT;
/* Destroys the object; NULL does nothing. */
KOCPU_API void KOCPU_CALL DeleteCPU(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;

/* Digit text to a number: radix 10 accepts 0-9, any other radix 0-9, A-F,
 * a-f; the value is read as strtol would in that radix and clamped at
 * 2147483647. 0x1802001 for an empty text or a bad first character,
 * 0x1802002 for a bad later character; destination written on 0 only. */
KOCPU_API uint32_t KOCPU_CALL RadixConvert(KoCommunicationCPU* cpu, KoString text, int32_t radix,
                                           int32_t* destination) KOCPU_NOEXCEPT;

/* ---- Settings (setters return nothing and validate nothing) ------------- */

KOCPU_API void KOCPU_CALL CpuCodeSet(KoCommunicationCPU* cpu, uint32_t code) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL NestcpuCodeSet(KoCommunicationCPU* cpu, uint32_t code) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL CasetTypeSet(KoCommunicationCPU* cpu, uint32_t type) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL CasetProtectSet(KoCommunicationCPU* cpu, uint32_t bits) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL KiteCasetProtectSet(KoCommunicationCPU* cpu,
                                              uint32_t bits) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL RomRamOperationSet(KoCommunicationCPU* cpu,
                                             uint32_t selector) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL E2RomRamOperationSet(KoCommunicationCPU* cpu,
                                               uint32_t value) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL FileRSegmentSet(KoCommunicationCPU* cpu, uint32_t segment) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL ParameterWorkSet(KoCommunicationCPU* cpu,
                                           const void* record96) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL StatusLatchSizeSet(KoCommunicationCPU* cpu,
                                             uint32_t flags) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL SystemDataSet(KoCommunicationCPU* cpu,
                                        const void* record38) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL SystemData1Set(KoCommunicationCPU* cpu,
                                         const void* record41) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL SystemData2Set(KoCommunicationCPU* cpu,
                                         const void* record96) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL SystemData3Set(KoCommunicationCPU* cpu,
                                         const void* record56) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL SystemData6Set(KoCommunicationCPU* cpu,
                                         const void* record16) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL ExtendFileRSet(KoCommunicationCPU* cpu,
                                         const void* blockMap72) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL ExtendCasetSizeSet(KoCommunicationCPU* cpu, uint32_t size) KOCPU_NOEXCEPT;

/* ---- Settings read back -------------------------------------------------- */

KOCPU_API uint32_t KOCPU_CALL NestcpuCodeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CasetTypeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RomRamOperationGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* 39 bytes out (Plover: its 38-byte system data). */
KOCPU_API uint32_t KOCPU_CALL SystemData1Get(KoCommunicationCPU* cpu, void* buffer) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ParameterWorkGet(KoCommunicationCPU* cpu,
                                               void* buffer96) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ExtendFileRGet(KoCommunicationCPU* cpu,
                                             void* buffer72) KOCPU_NOEXCEPT;

/* ---- Sizes --------------------------------------------------------------- */

KOCPU_API uint32_t KOCPU_CALL MainProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub1ProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub2ProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub3ProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL MainMiconSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub1MiconSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CommentSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ExtendCommentSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL FileRSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CasetSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL SamplingTraceSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL StatusLatchDataSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL StatusLatchFileRSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL SedgeParameterSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;

/* ---- Addresses returned directly ------------------------------------------ */

KOCPU_API uint32_t KOCPU_CALL ParameterAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL MainProgramAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub1ProgramAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CommentAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ExtendCommentAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL SamplingTraceAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL StatusLatchDataAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL StatusLatchFileRAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL MoniterWorkAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CpuTypeAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;

/* ---- Addresses through outputs (Address3 + Flag8 unless noted) ------------ */

KOCPU_API uint32_t KOCPU_CALL MemoryCasetInfomation1AddressGet(KoCommunicationCPU* cpu,
                                                               uint8_t* address3,
                                                               uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL MemoryCasetInfomation2AddressGet(KoCommunicationCPU* cpu,
                                                               uint8_t* address3,
                                                               uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ParameterWorkAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                      uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL FileRSegmentAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                     uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RunFlagAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RunWriteAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                 uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ParameterDefaultAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ExtendFileRAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                    uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL BreakdownHistoryAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL OnlineSamplingTraceAddressGet(KoCommunicationCPU* cpu,
                                                            uint8_t* address3,
                                                            uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL OnlineStatusLatchAddressGet(KoCommunicationCPU* cpu,
                                                          uint8_t* address3,
                                                          uint8_t* flag) KOCPU_NOEXCEPT;
/* Address3 + Flag32. */
KOCPU_API uint32_t KOCPU_CALL StepRunBreakAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                     uint32_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL StepRunDeviceBreakAddressGet(KoCommunicationCPU* cpu,
                                                           uint8_t* address3,
                                                           uint32_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL SubProgramMemoryAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL QuillParameterAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                       uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL NewLinkInfomationAddressGet(KoCommunicationCPU* cpu,
                                                          uint8_t* address3,
                                                          uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RootingParameterAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL PIWorkAreaAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                   uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RefreshParameterAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL MemoryCasetInfomation3AddressGet(KoCommunicationCPU* cpu,
                                                               uint8_t* address3,
                                                               uint8_t* flag) KOCPU_NOEXCEPT;
/* Out32 address + Flag32. */
KOCPU_API uint32_t KOCPU_CALL MainMiconAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                  uint32_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub1MiconAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                  uint32_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ProperCodeAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                   uint32_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL StepRunAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                uint32_t* flag) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL SfcWorkAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                uint32_t* flag) KOCPU_NOEXCEPT;
/* One byte out. */
KOCPU_API uint32_t KOCPU_CALL QuillParameterSizeGet(KoCommunicationCPU* cpu,
                                                    uint8_t* value) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL QuillUnitequipSheetsGet(KoCommunicationCPU* cpu,
                                                      uint8_t* value) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DataBlockNumberGet(KoCommunicationCPU* cpu,
                                                 uint8_t* value) KOCPU_NOEXCEPT;
/* index 0..3 in, Out32 value: entry index of the family's four-entry PI table.
 * An index outside 0..3 names no PI area: the answer is ResultAreaNotAvailable
 * and the value is not written. */
KOCPU_API uint32_t KOCPU_CALL PITableAddressGet(KoCommunicationCPU* cpu, int32_t index,
                                                uint32_t* value) KOCPU_NOEXCEPT;

/* ---- Extended file register blocks ------------------------------------------ */

KOCPU_API uint32_t KOCPU_CALL ExtendFileRBlockNumberAddressGet(KoCommunicationCPU* cpu,
                                                               int32_t blockNumber,
                                                               uint32_t* address) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL ExtendFileRBlockNumberGet(KoCommunicationCPU* cpu, int32_t address,
                                                        uint32_t* blockNumber) KOCPU_NOEXCEPT;

/* ---- Write protection and memory card information ------------------------------ */

KOCPU_API uint32_t KOCPU_CALL WriteProtectCheck(KoCommunicationCPU* cpu, int32_t firstAddress,
                                                int32_t lastAddress) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL KiteWriteProtectCheck(KoCommunicationCPU* cpu, int32_t firstAddress,
                                                    int32_t lastAddress) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CardInformationAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                        uint32_t* flag) KOCPU_NOEXCEPT;
/* Rewrites the process-wide area address table (no lock). */
KOCPU_API uint32_t KOCPU_CALL CardInformationAddressChange(KoCommunicationCPU* cpu,
                                                           uint32_t cpuCode) KOCPU_NOEXCEPT;

/* ---- Device conversion ------------------------------------------------------------ */

KOCPU_API uint32_t KOCPU_CALL DeviceConvert(KoCommunicationCPU* cpu,
                                            DeviceConvertRequest* request) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceCheckConvert(KoCommunicationCPU* cpu,
                                                 DeviceDesignationRecord* record) KOCPU_NOEXCEPT;
/* 16 DeviceNameRecords out (Egret and Plover: 2). */
KOCPU_API uint32_t KOCPU_CALL DeviceNameGet(KoCommunicationCPU* cpu, void* buffer) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceAddressConvert(KoCommunicationCPU* cpu,
                                                   const DeviceAddressRecord* record,
                                                   uint32_t* value) KOCPU_NOEXCEPT;

/* ---- Designation diagnosis ------------------------------------------------------- */

/* Why DeviceDesignationDiagnose accepted or refused a designation: stable
 * numbers that a host may translate; a new reason only ever gets a new number.
 * DesignationReasonNameGet gives the macro name of each. */
/* clang-format off */
#define ReasonAccepted 0u           /* the designation converts */
#define ReasonEmpty 1u              /* the text is empty */
#define ReasonLowerCase 2u          /* a device name written in lower case (d100) */
#define ReasonDeviceUnknown 3u      /* no device of the family has this name */
#define ReasonNumberMissing 4u      /* the device name has no number behind it */
#define ReasonDigitRadix 5u         /* a digit outside the device's radix (XG0, D1F) */
#define ReasonNumberRange 6u        /* the number lies past the device's last point */
#define ReasonDigitCount 7u         /* digit count of a K prefix outside K1 to K8 */
#define ReasonDigitDevice 8u        /* a K prefix on a device that is not a bit device */
#define ReasonDigitSpan 9u          /* the K digits run past the device's last point */
#define ReasonBitNumber 10u         /* bit number of a .b suffix outside .0 to .F */
#define ReasonBitDevice 11u         /* a .b suffix on a device that is not a word device */
#define ReasonFormCount 12u         /* a K prefix or .b suffix together with a count */
#define ReasonWordAccess 13u        /* word access needs a bit device number multiple of 16 */
#define ReasonCountAvailable 14u    /* the count runs past the last point */
#define ReasonBlockForm 15u         /* a block prefix that is not ER<number>\ (or EM/ED<n>\) */
#define ReasonBlockNotAllowed 16u   /* a block number the CPU does not allow */
#define ReasonBlockNotPresent 17u   /* a block the block map does not mark present */
#define ReasonBlockDevice 18u       /* the device behind a block prefix is not the block's */
#define ReasonRangeAbsent 19u       /* Plover: the number lies in neither range of the device */
#define ReasonNotSupported 20u      /* the family converts no designations */
#define ReasonTextInvalid 21u       /* a character that no designation holds */
#define ReasonNoMemory 22u          /* the device name could not be stored: no memory */
/* clang-format on */

/* What DeviceDesignationDiagnose says of a designation. 24 bytes with 4-byte
 * pointers, 32 with 8-byte pointers (the strings at offsets 16 and 16 plus
 * the pointer size). */
typedef struct DeviceDesignationDiagnosis {
    uint32_t result;     /* the code DeviceCheckConvert gives the same record */
    uint32_t reason;     /* a Reason* number above; 0 exactly when result is 0 */
    int32_t position;    /* byte offset of the first character at fault, -1 if none */
    int32_t length;      /* bytes at fault, 0 when position is -1 */
    KoString message;    /* one English sentence; a new reference the host owns */
    KoString suggestion; /* an accepted designation close to the text, or NULL */
} DeviceDesignationDiagnosis;

/* Says why a designation is accepted or refused, for a host to show its user.
 *
 * record: read as DeviceCheckConvert reads it (designation, count, accessMode)
 * and never changed; the diagnosis works on a copy. Every family provides it.
 *
 * Answers, and stores in diagnosis->result, exactly the code DeviceCheckConvert
 * gives the same record on the same object (0, ResultDeviceNameError,
 * ResultDeviceNumberError, ResultDevicePointsError, ResultBlockNumberError),
 * and fills every field of *diagnosis, on success too:
 *   - reason: ReasonAccepted on success, else the first fault the reading met;
 *   - position, length: the bytes of the designation at fault (D1024: the
 *     number "1024" at 1, length 4); -1 and 0 when no bytes are at fault, such
 *     as a count that does not fit;
 *   - message: on success what the designation is ("D100: word device D,
 *     number 100, address 0x0088C8"); on a refusal what is wrong and what
 *     would be right, with the object's live point counts, ranges and blocks
 *     ("\"1024\" lies past the last point of D: D is D0 to D1023 here.");
 *     printable ASCII, a byte of the text that is not printable shown as \xNN;
 *   - suggestion: on a refusal, where one is plain, a designation that
 *     converts with the record's count and access mode (d100 gives D100; D1F,
 *     decimal D with hexadecimal digits, gives D31); NULL otherwise and on
 *     success.
 * The fields' previous contents are overwritten, not released: the host
 * releases message and suggestion with KoStringRelease when done.
 *
 * ResultNoMemory: a string could not be made; *diagnosis is left as it was
 * and nothing is kept. ResultNotSupported (with ReasonNotSupported, every
 * field filled) only from an object that converts no designations. */
KOCPU_API uint32_t KOCPU_CALL
DeviceDesignationDiagnose(KoCommunicationCPU* cpu, const DeviceDesignationRecord* record,
                          DeviceDesignationDiagnosis* diagnosis) KOCPU_NOEXCEPT;

/* The macro name of a Reason* number ("ReasonLowerCase"); "" for an unknown one. */
KOCPU_API const char* KOCPU_CALL DesignationReasonNameGet(uint32_t reason) KOCPU_NOEXCEPT;

/* ---- Address lookup ------------------------------------------------------------- */

/* One device whose points a byte address holds. */
typedef struct DeviceLocation {
    char designation[16]; /* designation of the first point the byte holds, NUL-terminated */
    int32_t deviceNumber; /* number of that point */
    int32_t pointCount;   /* points the byte holds: up to 8 of a bit device, 1 of a word device */
    int32_t byteOffset;   /* word device: 0 the byte is the low byte of the point, 1 the high */
    uint32_t unit;        /* 1 bit device, 2 word device */
    uint32_t radix;       /* radix of the number in the designation: 10 or 16 */
} DeviceLocation;

/* The device points stored at a byte address. */
KOCPU_API uint32_t KOCPU_CALL DeviceLocationGet(KoCommunicationCPU* cpu, uint32_t address,
                                                DeviceLocation* locations, int32_t capacity,
                                                int32_t* found) KOCPU_NOEXCEPT;

/* The designation text a device address record renders to, as the controller
 * writes the operand: D100, X0A0, D100Z1, D0.F, K4M0, @D100, J2\W100,
 * ZR100000. Timers and counters render as T5 and C5 whatever their sub-kind
 * (the device code 0xC0 to 0xC5 tells it); DeviceAddressConvert looks them up
 * as TC5, TS5, CN5 and so on. The text is rendered under the same process-wide
 * converter lock as DeviceAddressConvert's, so it is exactly the text that
 * DeviceAddressConvert reads, and a record that renders gives its text even
 * where the model knows no device by that name (ST5, K4M0).
 *   text: in and out. On 0 it receives a new reference that the host owns
 *         (release it with KoStringRelease), and the module releases what it
 *         held before, as with deviceName; on any other result it is left as
 *         it was.
 * Returns 0; ResultDeviceNameError (0x1802001) for a record that does not
 * render (as DeviceAddressConvert answers it) or outside the converter lock's
 * lifetime; ResultNoMemory (0x1800002) if the string could not be made.
 * Provided by all families. */
KOCPU_API uint32_t KOCPU_CALL DeviceAddressTextGet(KoCommunicationCPU* cpu,
                                                   const DeviceAddressRecord* record,
                                                   KoString* text) KOCPU_NOEXCEPT;

/* ---- Identification --------------------------------------------------------------- */

KOCPU_API uint32_t KOCPU_CALL SetCpuData(KoCommunicationCPU* cpu, uint32_t requestCode,
                                         void* record32) KOCPU_NOEXCEPT;

/* ---- Operations no family provides: each answers ResultNotSupported (or
 *      nothing) and examines none of its arguments ----------------------------------- */

KOCPU_API uint32_t KOCPU_CALL RequestManagePointGet(KoCommunicationCPU* cpu,
                                                    uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RequestManagePointGet1(KoCommunicationCPU* cpu, uint32_t a1,
                                                     uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RequestManagePointGet2(KoCommunicationCPU* cpu, uint32_t a1,
                                                     uint32_t a2, uint32_t a3) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL RequestCodeGet(KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2,
                                             uint32_t a3) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL OtherPatyConfirmationGet(KoCommunicationCPU* cpu,
                                                       uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL SystemData1AddressGet(KoCommunicationCPU* cpu,
                                                    uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL MiconProgramAddressGet(KoCommunicationCPU* cpu, uint32_t a1,
                                                     uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceSequenceConvert(KoCommunicationCPU* cpu, uint32_t a1,
                                                    uint32_t a2, uint32_t a3, uint32_t a4,
                                                    uint32_t a5, uint32_t a6) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceSequenceConvertEX(KoCommunicationCPU* cpu, uint32_t a1,
                                                      uint32_t a2, uint32_t a3, uint32_t a4,
                                                      uint32_t a5, uint32_t a6) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceTypeCheck(KoCommunicationCPU* cpu, uint32_t a1,
                                              uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL DeviceCheckTableMake(KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2,
                                               uint32_t a3) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL DeviceCheckTableMake2(KoCommunicationCPU* cpu, uint32_t a1,
                                                uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DevicePointTableSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DevicePointTableAddressGet(KoCommunicationCPU* cpu,
                                                         uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL DevicePointTableGet(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL WorkDeviceTableMake(KoCommunicationCPU* cpu, uint32_t a1,
                                              uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL WorkDeviceTableRead(KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2,
                                                  uint32_t a3) KOCPU_NOEXCEPT;
KOCPU_API void KOCPU_CALL WorkDeviceConvert(KoCommunicationCPU* cpu, uint32_t a1, uint32_t a2,
                                            uint32_t a3, uint32_t a4) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL WorkDeviceTopNumber(KoCommunicationCPU* cpu,
                                                  uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceSizeCheckConvert(KoCommunicationCPU* cpu, uint32_t a1,
                                                     uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL UnitTypeNameGet(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL PeculiarCodeGet(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CpuBufferSizeGet(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL CountValueGet(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceRangeTableGet(KoCommunicationCPU* cpu, uint32_t a1,
                                                  uint32_t a2) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceNumberSet(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceConvertEX(KoCommunicationCPU* cpu, uint32_t a1) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DeviceCheckConvertEX(KoCommunicationCPU* cpu,
                                                   uint32_t a1) KOCPU_NOEXCEPT;

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KOCPU_KOCPU_H */
