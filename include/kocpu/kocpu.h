/* kocpu: the CPU model module of a PLC host communication library.
 *
 * A host creates one CPU object for the controller family it talks to, stores
 * the settings of the connected CPU in it (in the set-up order below), and asks
 * it everything that depends on the CPU model: device designations, memory
 * areas, write protection, digit text. Every answer is a computation on the
 * object's settings and on constant tables; nothing here does I/O.
 *
 * Families. Seven controller families are served, one factory each: Wren,
 * Finch, Lark, Heron, Egret, Plover and Robin. Each function below says which
 * families provide it ("Families: all" or a list); on the others it does no
 * work, writes nothing and answers ResultNotSupported, and a function that
 * returns a size or an address directly returns the value 0x1800001 instead.
 * Lark, Heron, Egret and Robin are called "the later families" below; Heron,
 * Egret and Robin "the Heron families".
 *
 * Set-up order where it matters:
 *   CpuCodeSet; RomRamOperationSet then E2RomRamOperationSet;
 *   SystemData2Set before CasetTypeSet; ParameterWorkSet before
 *   StatusLatchSizeSet; the family's system data setters; ExtendFileRSet.
 * A query reads settings that must have been stored first: a setting not yet
 * stored reads as 0, and the answer built on it is meaningless.
 *
 * Conventions:
 *   - Result codes are 32-bit, 0 for success: the Result* macros below.
 *   - Outputs are written only on success; a family that does not provide an
 *     operation answers ResultNotSupported (0x1800001) and writes nothing.
 *     Operations that return a size or address directly return 0x1800001
 *     itself as the value there.
 *   - Addresses are byte addresses in the CPU's address space, 24 significant
 *     bits. "Address3" outputs receive exactly three bytes, least significant
 *     first; a fourth byte is never written. A "flag" output says whether the
 *     area exists: 1 yes, 0 no, or the flag byte the host stored with the
 *     address in its system data (uint8_t, or uint32_t zero-extended).
 *   - Sizes are in the unit each function names: words are 16-bit words of the
 *     CPU memory (two bytes), points are device numbers.
 *   - Byte records a host passes or receives are packed and little-endian; the
 *     record is copied whole, so the pointer must reach the size given.
 *   - Pointer arguments are not tested for null, except by DeleteCPU.
 *   - One CPU object is used by one thread at a time; queries on one object
 *     may run on several threads while no setter runs on it.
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
/* The family of the object does not provide the operation; nothing was
 * written. Also the answer of WriteProtectCheck on CPU codes 130 to 133 on a
 * family without the Kite check (see there). */
#define ResultNotSupported 0x1800001u
/* No memory could be obtained for an output the call makes; nothing changed.
 * Answered by DeviceCheckConvert (a block-form name such as ER1\R),
 * DeviceDesignationDiagnose and DeviceAddressTextGet. */
#define ResultNoMemory 0x1800002u
/* Designation or device name not valid for this model; also the block number
 * check on CPU codes 160 and 161 (Wren), every failure of
 * DeviceAddressConvert, and RadixConvert for an empty text or a first
 * character that is not a digit. */
#define ResultDeviceNameError 0x1802001u
/* The number part of a designation is not valid or lies outside the device's
 * points; RadixConvert: a later character is not a digit. */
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
 * address by the cassette top-area queries on CPU code 161; the answer of
 * PITableAddressGet for an index outside 0..3). */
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
 * releases what the field held before. Designations are compared byte by
 * byte and case-sensitively. */
typedef struct KoStringRep* KoString;

/* The device type word (deviceType of the records below), 32 bits:
 *   bits 0-7    unit: 1 bit device, 2 word device, 5 the bit device X of the
 *               Wren family (every check treats 5 as 1)
 *   bits 8-15   form 1: the digit count d of Kd (1..8); form 2: the bit
 *               number b of .b (0..15); form 0: 0
 *   bits 16-19  form: 0 plain device; 1 digit designation Kd on a bit device
 *               (4d consecutive bits); 2 bit b of one word of a word device
 *   bits 20-31  0
 * So D100 gives 0x00000002, X10 on Wren 0x00000005 and on Finch 0x00000001,
 * K4M0 0x00010401, D100.F 0x00020F02. Plover and Robin know form 0 only. */
/* The fields of a type word, and the values of its unit and form. */
#define KOCPU_TYPE_UNIT(type) ((uint32_t)(type)&0xFFu)
#define KOCPU_TYPE_VALUE(type) (((uint32_t)(type) >> 8) & 0xFFu) /* digit count or bit number */
#define KOCPU_TYPE_FORM(type) (((uint32_t)(type) >> 16) & 0xFu)
#define KOCPU_UNIT_BIT 1u
#define KOCPU_UNIT_WORD 2u
#define KOCPU_UNIT_WREN_X 5u /* the Wren family's X, a bit device */
#define KOCPU_FORM_PLAIN 0u
#define KOCPU_FORM_DIGITS 1u   /* Kd on a bit device; the value is d */
#define KOCPU_FORM_WORD_BIT 2u /* <word device>.b; the value is b */

/* The record DeviceCheckConvert reads and fills; the host owns it. 28 bytes
 * with 4-byte pointers (offsets 0, 4, 8, 12, 16, 20, 24); natural layout with
 * 8-byte pointers (40 bytes). */
typedef struct DeviceDesignationRecord {
    KoString designation; /* in: designation text, e.g. D100, K4M0, D0.F, ER1\R100 */
    int32_t count;        /* in: points to access, -1 for no count check; a plain bit
                             device counts words of 16 points, a word device and the
                             ER form count points */
    int32_t accessMode;   /* in: 0 word access (a plain bit device only at multiples
                             of 16); any other value no such rule */
    KoString deviceName;  /* out: normalised device name (D, M, TN, ER1\R; M and D
                             for numbers from 9000 up), on success only */
    int32_t deviceNumber; /* out: device number as written (9000 up for SM and SD);
                             may hold a partial value after a failure */
    int32_t deviceType;   /* out: device type word (above); may hold a partial value
                             after a failure */
    int32_t radix;        /* out: radix of the device number, 10 or 16, on success
                             only */
} DeviceDesignationRecord;

/* The argument of DeviceConvert: five pointers supplied by the host, 20 bytes
 * with 4-byte pointers, 40 with 8-byte pointers. */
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
    char name[10];              /* offset 0: device name and first number, e.g. TS0,
                                   D0, NUL-padded */
    uint32_t unit;              /* offset 10: 1 bit device, 2 word device */
    const uint16_t* pointCount; /* offset 14: the area's point count inside the object */
} DeviceNameRecord;
#if defined(_MSC_VER)
#pragma pack(pop)
#endif
#undef KOCPU_PACKED

/* A device in the controller's own code numbers, 10 bytes, little-endian. */
typedef struct DeviceAddressRecord {
    uint8_t deviceCode;          /* offset 0: 0x90 and above (0x90 M, 0x9C X, 0xA8 D ...) */
    uint8_t qualifierCode;       /* offset 1: 0 plain; long-number code; 0xF8..0xFF prefix */
    uint16_t numberLow;          /* offset 2: number, or low half of a 32-bit number */
    uint16_t numberHigh;         /* offset 4: high half, or the extension prefix number */
    uint16_t modifiers;          /* offset 6: bits 0-7 index register or bit number,
                                    8-10 digit count - 1, 11 @ mark, 12 bit number present,
                                    13 digit count present, 14-15 index kind */
    uint16_t extensionModifiers; /* offset 8: index of the extension prefix */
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

/* ---- Settings records ------------------------------------------------------
 * The byte records a host builds from what the connected CPU reports. All are
 * little-endian; bytes not listed are kept with the record but not read. An
 * address field of 3 bytes is least significant first; where a flag byte
 * follows it, the flag is handed out with the address (1 or any non-zero
 * value: the area exists).
 *
 * Parameter record, 96 bytes (ParameterWorkSet, ParameterWorkGet):
 *   0-1    u16  main program size, words
 *   2-3    u16  sub program 1 size, words (0: no sub program)
 *   4-5    u16  file register size, words; also the points of R
 *   6-7    u16  comment size, words
 *   8-9    u16  main micon program size, bytes
 *   10-11  u16  sub 1 micon program size, bytes
 *   12     u8   status latch: bit 0 the 8192-byte data area is present,
 *               bit 1 the status latch also copies the file registers
 *   16     u8   0xFF: the 8192-byte sampling trace area is present
 *   68-69  u16  extension comment size; 0xFFFF none (read as 0)
 *   70-71  u16  sub program 2 size; 0xFFFF none
 *   72-73  u16  sub program 3 size; 0xFFFF none
 *   74-75  u16  network parameter size; 0xFFFF none
 *
 * System data 1, 41 bytes (SystemData1Set; SystemData1Get returns bytes 0-38):
 * the point counts (u16) the designation checks read, and two addresses.
 *   0-1 X and Y     2-3 M, L and S    4-5 B        6-7 F
 *   8-9 timers (TS, TN, TC, TB)       10-11 counters (CS, CN, CC, CB)
 *   12-13 D         14-15 W           18-19 A      20-21 Z     22-23 V
 *   28-30 parameter default address (3 bytes)
 *   32-34 CPU type address (3 bytes)
 *   35-36 SM        37-38 SD          39-40 R (ParameterWorkSet also writes it)
 *   Bytes 16-17, 24-27 and 31 are not used. Wren forces SM and SD to 256.
 *
 * System data 2, 96 bytes (SystemData2Set):
 *   9-10   u16  memory capacity code: 448, 768 and 1024 imply cassette types
 *               7, 8 and 9 (the size follows at the next CasetTypeSet)
 *   36-38  proper code address (the Default CPU-code group's)
 *   52-54  SFC work address, 55 its flag
 *   56-58  online status latch address, 59 its flag
 *   60-62  online sampling trace address, 63 its flag
 *   64-66  extension comment address
 *   68-70  breakdown history address, 71 its flag
 *   72-74  step run break address, 75 its flag
 *   76-78  step run device break address, 79 its flag
 *   80-82  extended file register address, 83 its flag
 *
 * System data 3, 56 bytes (SystemData3Set; the Heron families):
 *   2      u8   network parameter size (QuillParameterSizeGet)
 *   3      u8   network unit equipment sheets (QuillUnitequipSheetsGet)
 *   15     u8   data block number (DataBlockNumberGet)
 *   16-18  sub program memory address, 19 its flag
 *   20-22  network parameter address, 23 its flag (also gates
 *          SedgeParameterSizeGet)
 *   24-26  new link information address, 27 its flag
 *   28-30  routing parameter address, 31 its flag
 *   32-34  PI work area address, 35 its flag
 *   36-38  refresh parameter address, 39 its flag
 *   48-50  memory cassette information 3 address, 51 its flag; a flag of
 *          exactly 1 also switches the Kite write protection on
 *
 * System data 6, 16 bytes (SystemData6Set; Egret):
 *   10-12  monitor work address (MoniterWorkAddressGet)
 *
 * Plover system data, 38 bytes (SystemDataSet, or SystemData1Set on Plover;
 * SystemData1Get returns it whole): the number ranges of W, X and Y. A range
 * holds the device numbers start .. start + size - 1 and lies from its base
 * address on; where W's two ranges overlap, the second wins.
 *   1-2    u16  W range 1: first number = value >> 1
 *   3-4    u16  W range 1: points
 *   5-6    u16  W range 1: base address
 *   7-8    u16  X: first number = value << 2
 *   9      u8   X: points = value << 4
 *   10-11  u16  X: base address
 *   12-13  u16  W range 2: first number = value >> 1
 *   14-15  u16  W range 2: points
 *   16-17  u16  W range 2: base address
 *   18-19  u16  Y: first number = value << 2
 *   20     u8   Y: points = value << 4
 *   21-22  u16  Y: base address
 *
 * Extended file register block map, 72 bytes (ExtendFileRSet, ExtendFileRGet):
 * nine groups of 8 bytes; group g describes blocks 32g .. 32g + 31 (blocks 0
 * to 287). Bytes 0-3 of a group are presence bits, bytes 4-7 exclusion bits:
 * block k is bit k % 8 of byte 8 (k / 32) + (k % 32) / 8 (presence) and of
 * the byte four places further (exclusion). A block is present when its
 * presence bit is set and its exclusion bit clear. The later families read
 * it; Wren, Finch and Plover store it and decide by the cassette's free space.
 * ------------------------------------------------------------------------- */

/* The byte offsets of the fields above, by record, for hosts that build or
 * read the records. An address field is 3 bytes; its flag byte, where it has
 * one, is the next byte (offset + 3). */
/* clang-format off */
#define KOCPU_PARAMETER_SIZE                   96u
#define KOCPU_PARAMETER_MAIN_PROGRAM_SIZE      0u  /* u16 */
#define KOCPU_PARAMETER_SUB1_PROGRAM_SIZE      2u  /* u16 */
#define KOCPU_PARAMETER_FILE_REGISTER_SIZE     4u  /* u16 */
#define KOCPU_PARAMETER_COMMENT_SIZE           6u  /* u16 */
#define KOCPU_PARAMETER_MAIN_MICON_SIZE        8u  /* u16 */
#define KOCPU_PARAMETER_SUB1_MICON_SIZE        10u /* u16 */
#define KOCPU_PARAMETER_STATUS_LATCH           12u /* u8, the two bits below */
#define KOCPU_PARAMETER_STATUS_LATCH_DATA      0x01u
#define KOCPU_PARAMETER_STATUS_LATCH_FILE_REGISTERS 0x02u
#define KOCPU_PARAMETER_SAMPLING_TRACE         16u /* u8, 0xFF present */
#define KOCPU_PARAMETER_SAMPLING_TRACE_PRESENT 0xFFu
#define KOCPU_PARAMETER_EXTEND_COMMENT_SIZE    68u /* u16, the four: 0xFFFF none */
#define KOCPU_PARAMETER_SUB2_PROGRAM_SIZE      70u
#define KOCPU_PARAMETER_SUB3_PROGRAM_SIZE      72u
#define KOCPU_PARAMETER_NETWORK_PARAMETER_SIZE 74u
#define KOCPU_PARAMETER_NONE                   0xFFFFu

#define KOCPU_SYSTEM_DATA1_SIZE                41u
#define KOCPU_SYSTEM_DATA1_XY                  0u  /* u16 point counts from here */
#define KOCPU_SYSTEM_DATA1_MLS                 2u
#define KOCPU_SYSTEM_DATA1_B                   4u
#define KOCPU_SYSTEM_DATA1_F                   6u
#define KOCPU_SYSTEM_DATA1_TIMERS              8u
#define KOCPU_SYSTEM_DATA1_COUNTERS            10u
#define KOCPU_SYSTEM_DATA1_D                   12u
#define KOCPU_SYSTEM_DATA1_W                   14u
#define KOCPU_SYSTEM_DATA1_A                   18u
#define KOCPU_SYSTEM_DATA1_Z                   20u
#define KOCPU_SYSTEM_DATA1_V                   22u
#define KOCPU_SYSTEM_DATA1_PARAMETER_DEFAULT_ADDRESS 28u
#define KOCPU_SYSTEM_DATA1_CPU_TYPE_ADDRESS    32u
#define KOCPU_SYSTEM_DATA1_SM                  35u
#define KOCPU_SYSTEM_DATA1_SD                  37u
#define KOCPU_SYSTEM_DATA1_R                   39u

#define KOCPU_SYSTEM_DATA2_SIZE                96u
#define KOCPU_SYSTEM_DATA2_MEMORY_CAPACITY     9u  /* u16 */
#define KOCPU_SYSTEM_DATA2_PROPER_CODE_ADDRESS 36u
#define KOCPU_SYSTEM_DATA2_SFC_WORK_ADDRESS    52u /* flagged */
#define KOCPU_SYSTEM_DATA2_ONLINE_STATUS_LATCH_ADDRESS 56u   /* flagged */
#define KOCPU_SYSTEM_DATA2_ONLINE_SAMPLING_TRACE_ADDRESS 60u /* flagged */
#define KOCPU_SYSTEM_DATA2_EXTEND_COMMENT_ADDRESS 64u
#define KOCPU_SYSTEM_DATA2_BREAKDOWN_HISTORY_ADDRESS 68u     /* flagged */
#define KOCPU_SYSTEM_DATA2_STEP_RUN_BREAK_ADDRESS 72u        /* flagged */
#define KOCPU_SYSTEM_DATA2_STEP_RUN_DEVICE_BREAK_ADDRESS 76u /* flagged */
#define KOCPU_SYSTEM_DATA2_EXTEND_FILE_REGISTER_ADDRESS 80u  /* flagged */

#define KOCPU_SYSTEM_DATA3_SIZE                56u
#define KOCPU_SYSTEM_DATA3_NETWORK_PARAMETER_SIZE 2u /* u8 */
#define KOCPU_SYSTEM_DATA3_NETWORK_UNIT_SHEETS 3u  /* u8 */
#define KOCPU_SYSTEM_DATA3_DATA_BLOCK_NUMBER   15u /* u8 */
#define KOCPU_SYSTEM_DATA3_SUB_PROGRAM_MEMORY_ADDRESS 16u    /* flagged, all below */
#define KOCPU_SYSTEM_DATA3_NETWORK_PARAMETER_ADDRESS 20u
#define KOCPU_SYSTEM_DATA3_NEW_LINK_INFORMATION_ADDRESS 24u
#define KOCPU_SYSTEM_DATA3_ROUTING_PARAMETER_ADDRESS 28u
#define KOCPU_SYSTEM_DATA3_PI_WORK_AREA_ADDRESS 32u
#define KOCPU_SYSTEM_DATA3_REFRESH_PARAMETER_ADDRESS 36u
#define KOCPU_SYSTEM_DATA3_MEMORY_CASSETTE_INFORMATION3_ADDRESS 48u
#define KOCPU_SYSTEM_DATA3_KITE_ARMED          1u  /* that flag's value arming the Kite check */

#define KOCPU_SYSTEM_DATA6_SIZE                16u
#define KOCPU_SYSTEM_DATA6_MONITOR_WORK_ADDRESS 10u

#define KOCPU_PLOVER_SYSTEM_DATA_SIZE          38u
#define KOCPU_PLOVER_W1_START                  1u  /* u16, first number = value >> 1 */
#define KOCPU_PLOVER_W1_SIZE                   3u  /* u16, points */
#define KOCPU_PLOVER_W1_BASE                   5u  /* u16 */
#define KOCPU_PLOVER_X_START                   7u  /* u16, first number = value << 2 */
#define KOCPU_PLOVER_X_SIZE                    9u  /* u8, points = value << 4 */
#define KOCPU_PLOVER_X_BASE                    10u /* u16 */
#define KOCPU_PLOVER_W2_START                  12u
#define KOCPU_PLOVER_W2_SIZE                   14u
#define KOCPU_PLOVER_W2_BASE                   16u
#define KOCPU_PLOVER_Y_START                   18u
#define KOCPU_PLOVER_Y_SIZE                    20u
#define KOCPU_PLOVER_Y_BASE                    21u

/* Block k of the block map: its presence bit is KOCPU_BLOCKMAP_BIT(k) of byte
 * KOCPU_BLOCKMAP_PRESENCE_BYTE(k), its exclusion bit the same bit of
 * KOCPU_BLOCKMAP_EXCLUSION_BYTE(k); k runs from 0 to KOCPU_BLOCKMAP_BLOCKS - 1. */
#define KOCPU_BLOCKMAP_SIZE                    72u
#define KOCPU_BLOCKMAP_BLOCKS                  288u
#define KOCPU_BLOCKMAP_PRESENCE_BYTE(k)        (8u * ((uint32_t)(k) / 32u) + ((uint32_t)(k) % 32u) / 8u)
#define KOCPU_BLOCKMAP_EXCLUSION_BYTE(k)       (KOCPU_BLOCKMAP_PRESENCE_BYTE(k) + 4u)
#define KOCPU_BLOCKMAP_BIT(k)                  (1u << ((uint32_t)(k) % 8u))
/* clang-format on */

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
/* Length of the text in bytes, without the NUL; 0 for NULL. */
KOCPU_API uint32_t KOCPU_CALL KoStringLengthGet(KoString string) KOCPU_NOEXCEPT;
/* New reference to a copy of the length bytes at text: every byte is part
 * of the text, a NUL too (KoStringTextGet then shows the text up to it,
 * KoStringLengthGet the whole length). A length of 0, or a NULL text, gives
 * the empty string that takes no memory; NULL is returned only when no memory
 * could be obtained. */
KOCPU_API KoString KOCPU_CALL KoStringBytesCreate(const char* text, uint32_t length) KOCPU_NOEXCEPT;

/* Room for a borrowed string: a string that the host makes in its own memory,
 * without an allocation, to pass in to one or more calls (a designation read
 * from a buffer, say). Its fields are the module's; a host only passes it to
 * KoStringBorrow. 8 bytes and a pointer, aligned as a pointer. */
typedef struct KoStringBorrowed {
    uint32_t reserved0;
    uint32_t reserved1;
    const void* reserved2;
} KoStringBorrowed;
/* Makes *holder a string of the length bytes at text (NULs included) and
 * returns it. Nothing is copied or allocated: the string is valid while holder
 * and the text live unchanged, and only as an input, since the module never
 * keeps a string passed in. Releasing it does nothing; KoStringCopy of it
 * gives the same borrowed string, so a copy that must outlive the text is made
 * with KoStringBytesCreate. KoStringTextGet of it gives text itself, which
 * ends in a NUL only if the host's text does. A NULL holder, a NULL text or a
 * length of 0 give the empty string (never NULL; holder unused). */
KOCPU_API KoString KOCPU_CALL KoStringBorrow(KoStringBorrowed* holder, const char* text,
                                             uint32_t length) KOCPU_NOEXCEPT;

/* A short English text for a result code, a different one for each Result*
 * code; one generic text for every unknown code. The text is static. */
KOCPU_API const char* KOCPU_CALL ResultCodeTextGet(uint32_t code) KOCPU_NOEXCEPT;
/* The macro name of a result code ("ResultDeviceNameError"); "" for an unknown code. */
KOCPU_API const char* KOCPU_CALL ResultCodeNameGet(uint32_t code) KOCPU_NOEXCEPT;

/* ---- Factories and deletion -------------------------------------------- */

/* Each returns a new CPU object of its family, or NULL if no memory could be
 * obtained. A new object has cassette type 0, series CPU code 130, all point
 * counts 0 (Robin's EM and ED: 8192 each) and every other setting 0. */
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUWren(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUFinch(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPULark(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUHeron(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUEgret(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUPlover(void) KOCPU_NOEXCEPT;
KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPURobin(void) KOCPU_NOEXCEPT;
/* Destroys the object; NULL does nothing. Pointers DeviceNameGet handed out
 * die with it. */
KOCPU_API void KOCPU_CALL DeleteCPU(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;

/* Digit text to a number: radix 10 accepts 0-9, any other radix 0-9, A-F,
 * a-f; no sign, prefix or blank. The value is read as strtol would in that
 * radix and clamped at 2147483647. Results: 0 (destination written),
 * 0x1802001 for an empty text or a bad first character, 0x1802002 for a bad
 * later character; destination written on 0 only. The text is borrowed.
 * Families: all, alike. */
KOCPU_API uint32_t KOCPU_CALL RadixConvert(KoCommunicationCPU* cpu, KoString text, int32_t radix,
                                           int32_t* destination) KOCPU_NOEXCEPT;

/* ---- Settings (setters return nothing and validate nothing) -------------
 * A value outside the tables falls into the default row. Families: all,
 * unless noted; where a family lacks a setter, the call changes nothing. */

/* The CPU code of the connected CPU; it selects the area address group and
 * several rules (161 above all: its own mode mapping, areas outside the
 * cassette layout, its own write protection). */
KOCPU_API void KOCPU_CALL CpuCodeSet(KoCommunicationCPU* cpu, uint32_t code) KOCPU_NOEXCEPT;
/* The series CPU code (130 on a new object); read only by the Wren block
 * number limit on CPU codes 162 and 163. */
KOCPU_API void KOCPU_CALL NestcpuCodeSet(KoCommunicationCPU* cpu, uint32_t code) KOCPU_NOEXCEPT;
/* Stores the cassette type if none is stored yet (type 0), then sets the
 * cassette size from the stored type: 0, 7, 8, 9 0x24000 bytes; 1, 3 0x4000;
 * 4 0x8000; 5 0x10000; 6 0x18000; 2 and above 9: 0. */
KOCPU_API void KOCPU_CALL CasetTypeSet(KoCommunicationCPU* cpu, uint32_t type) KOCPU_NOEXCEPT;
/* The cassette write-protect switch bits: bit i guards the i-th 16 KB range
 * from 0x20000 (bit 7: 0x3C000-0x43FFF); CPU code 161: 1 guards 0x10000-0x13FFF. */
KOCPU_API void KOCPU_CALL CasetProtectSet(KoCommunicationCPU* cpu, uint32_t bits) KOCPU_NOEXCEPT;
/* The Kite write-protect bits for KiteWriteProtectCheck. Families: the Heron
 * families. */
KOCPU_API void KOCPU_CALL KiteCasetProtectSet(KoCommunicationCPU* cpu,
                                              uint32_t bits) KOCPU_NOEXCEPT;
/* The operation mode: selector 0 gives mode 2; on CPU code 161 selector 2
 * gives mode 3; any other selector mode 1. Mode 1 places the parameters and
 * the main program in the cassette; modes 2 and 3 take the alternative
 * parameter address and move sub program 1. */
KOCPU_API void KOCPU_CALL RomRamOperationSet(KoCommunicationCPU* cpu,
                                             uint32_t selector) KOCPU_NOEXCEPT;
/* Mode 1 and a value of 1 give mode 3; anything else changes nothing.
 * Families: the Heron families. */
KOCPU_API void KOCPU_CALL E2RomRamOperationSet(KoCommunicationCPU* cpu,
                                               uint32_t value) KOCPU_NOEXCEPT;
/* The file register segment number; stored, read by no query. */
KOCPU_API void KOCPU_CALL FileRSegmentSet(KoCommunicationCPU* cpu, uint32_t segment) KOCPU_NOEXCEPT;
/* The parameter record (96 bytes, above): sets the area sizes, both status
 * latch sizes (0 or on), the sampling trace size and the points of R, and
 * keeps the record. */
KOCPU_API void KOCPU_CALL ParameterWorkSet(KoCommunicationCPU* cpu,
                                           const void* record96) KOCPU_NOEXCEPT;
/* Bit 0 switches the 8192-byte status latch data area on, bit 1 the status
 * latch copy of the file registers (FileRSize words); a clear bit changes
 * nothing. */
KOCPU_API void KOCPU_CALL StatusLatchSizeSet(KoCommunicationCPU* cpu,
                                             uint32_t flags) KOCPU_NOEXCEPT;
/* The Plover system data (38 bytes, above): sets the W, X and Y ranges.
 * Families: Plover. */
KOCPU_API void KOCPU_CALL SystemDataSet(KoCommunicationCPU* cpu,
                                        const void* record38) KOCPU_NOEXCEPT;
/* System data 1 (41 bytes, above): the point counts. Wren then sets SM and SD
 * to 256 points. Plover reads a 38-byte Plover system data instead, exactly
 * as SystemDataSet. */
KOCPU_API void KOCPU_CALL SystemData1Set(KoCommunicationCPU* cpu,
                                         const void* record41) KOCPU_NOEXCEPT;
/* System data 2 (96 bytes, above); a memory capacity code of 448, 768 or
 * 1024 sets the cassette type to 7, 8 or 9 (the size follows at the next
 * CasetTypeSet). */
KOCPU_API void KOCPU_CALL SystemData2Set(KoCommunicationCPU* cpu,
                                         const void* record96) KOCPU_NOEXCEPT;
/* System data 3 (56 bytes, above). Families: the Heron families. */
KOCPU_API void KOCPU_CALL SystemData3Set(KoCommunicationCPU* cpu,
                                         const void* record56) KOCPU_NOEXCEPT;
/* System data 6 (16 bytes, above). Families: Egret. */
KOCPU_API void KOCPU_CALL SystemData6Set(KoCommunicationCPU* cpu,
                                         const void* record16) KOCPU_NOEXCEPT;
/* The extended file register block map (72 bytes, above). */
KOCPU_API void KOCPU_CALL ExtendFileRSet(KoCommunicationCPU* cpu,
                                         const void* blockMap72) KOCPU_NOEXCEPT;
/* Examines nothing and changes nothing, on every family. */
KOCPU_API void KOCPU_CALL ExtendCasetSizeSet(KoCommunicationCPU* cpu, uint32_t size) KOCPU_NOEXCEPT;

/* ---- Settings read back --------------------------------------------------
 * Families: all, unless noted. */

/* The series CPU code stored (130 on a new object). */
KOCPU_API uint32_t KOCPU_CALL NestcpuCodeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The cassette type stored (0 on a new object). */
KOCPU_API uint32_t KOCPU_CALL CasetTypeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The operation mode, 1, 2 or 3 (0 before RomRamOperationSet). */
KOCPU_API uint32_t KOCPU_CALL RomRamOperationGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Bytes 0-38 of system data 1 (39 bytes out: all but the points of R);
 * Plover: its 38-byte Plover system data. Returns 0. */
KOCPU_API uint32_t KOCPU_CALL SystemData1Get(KoCommunicationCPU* cpu, void* buffer) KOCPU_NOEXCEPT;
/* The parameter record as stored, 96 bytes out. Returns 0. */
KOCPU_API uint32_t KOCPU_CALL ParameterWorkGet(KoCommunicationCPU* cpu,
                                               void* buffer96) KOCPU_NOEXCEPT;
/* The block map as stored, 72 bytes out. Returns 0. Families: the later
 * families. */
KOCPU_API uint32_t KOCPU_CALL ExtendFileRGet(KoCommunicationCPU* cpu,
                                             void* buffer72) KOCPU_NOEXCEPT;

/* ---- Sizes ----------------------------------------------------------------
 * Each returns the size from the settings, in the unit given. Families: all. */

/* Main program, words. */
KOCPU_API uint32_t KOCPU_CALL MainProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Sub program 1, words. */
KOCPU_API uint32_t KOCPU_CALL Sub1ProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Sub programs 2 and 3 as the parameter record gives them; 0 for none. */
KOCPU_API uint32_t KOCPU_CALL Sub2ProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub3ProgramSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Main and sub 1 micon programs, bytes. */
KOCPU_API uint32_t KOCPU_CALL MainMiconSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL Sub1MiconSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Comments, words. */
KOCPU_API uint32_t KOCPU_CALL CommentSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Extension comments as the parameter record gives them; 0 for none. */
KOCPU_API uint32_t KOCPU_CALL ExtendCommentSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* File registers, words (also the points of R). */
KOCPU_API uint32_t KOCPU_CALL FileRSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The memory cassette, bytes (from the cassette type). */
KOCPU_API uint32_t KOCPU_CALL CasetSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Sampling trace, bytes: 0 or 8192. */
KOCPU_API uint32_t KOCPU_CALL SamplingTraceSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Status latch data, bytes: 0 or 8192. */
KOCPU_API uint32_t KOCPU_CALL StatusLatchDataSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Status latch copy of the file registers, words: 0 or the file register size. */
KOCPU_API uint32_t KOCPU_CALL StatusLatchFileRSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Network parameter, as the parameter record gives it, where the network
 * parameter flag (system data 3 byte 23) is non-zero; else 0, and always 0 on
 * the families without system data 3. */
KOCPU_API uint32_t KOCPU_CALL SedgeParameterSizeGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;

/* ---- Addresses returned directly --------------------------------------------
 * The CPU-code groups of the area address table: 161; 152, 154, 162; 163;
 * 164; 146-148; every other code the Default group. The cassette lies from
 * 0x20000 to its top, 0x20000 + CasetSize; from the top downwards lie the
 * comments (C words), the file registers (R words), the status latch copy of
 * them (L words), the status latch data (D bytes), the sampling trace (S
 * bytes), then the extended file register blocks 1-9. Families: all, unless
 * noted. */

/* The parameters: 0x10000 in modes 2 and 3; otherwise 0x20000 (CPU code
 * 161: 0x10000). */
KOCPU_API uint32_t KOCPU_CALL ParameterAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The main program: the parameters + 4096. */
KOCPU_API uint32_t KOCPU_CALL MainProgramAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* Sub program 1: in modes 2 and 3 on a cassette type other than 9 it moves
 * to 0x20000 (mode 2: 0x20400); otherwise parameters + 2 x main program words
 * + main micon bytes + 5120. */
KOCPU_API uint32_t KOCPU_CALL Sub1ProgramAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The comments: top - 2C; CPU code 161: 0xC800. */
KOCPU_API uint32_t KOCPU_CALL CommentAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* System data 2 bytes 64-66. Families: the later families (others: the value
 * 0x1800001). */
KOCPU_API uint32_t KOCPU_CALL ExtendCommentAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The sampling trace: top - 2(C + R + L) - D - S; CPU code 161: the value
 * ResultAreaNotAvailable (0x1802027). */
KOCPU_API uint32_t KOCPU_CALL SamplingTraceAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The status latch data: top - 2(C + R + L) - D; CPU code 161: 0x1802027. */
KOCPU_API uint32_t KOCPU_CALL StatusLatchDataAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The status latch copy of the file registers: top - 2(C + R + L); CPU code
 * 161: 0x1802027. */
KOCPU_API uint32_t KOCPU_CALL StatusLatchFileRAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The monitor work area: 0x80 for CPU code 163, 0x402 for the others; Egret:
 * system data 6 bytes 10-12. */
KOCPU_API uint32_t KOCPU_CALL MoniterWorkAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* System data 1 bytes 32-34. */
KOCPU_API uint32_t KOCPU_CALL CpuTypeAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;
/* The file register area, where R0 lies: top - 2(C + R), from the cassette
 * layout on every CPU code. Families: all. */
KOCPU_API uint32_t KOCPU_CALL FileRAddressGet(KoCommunicationCPU* cpu) KOCPU_NOEXCEPT;

/* ---- Addresses through outputs ------------------------------------------------
 * Address3 + Flag8 unless noted. Each returns 0 and writes both outputs;
 * families: all unless noted (on the others ResultNotSupported, nothing
 * written). */

/* From the area address table by CPU-code group; the flag is 1. */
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
/* System data 1 bytes 28-30; the flag is 1. */
KOCPU_API uint32_t KOCPU_CALL ParameterDefaultAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
/* System data 2 bytes 80-82, flag byte 83. */
KOCPU_API uint32_t KOCPU_CALL ExtendFileRAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                    uint8_t* flag) KOCPU_NOEXCEPT;
/* System data 2 bytes 68-70, flag 71. Families: the later families. */
KOCPU_API uint32_t KOCPU_CALL BreakdownHistoryAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                         uint8_t* flag) KOCPU_NOEXCEPT;
/* System data 2 bytes 60-62, flag 63. Families: the later families. */
KOCPU_API uint32_t KOCPU_CALL OnlineSamplingTraceAddressGet(KoCommunicationCPU* cpu,
                                                            uint8_t* address3,
                                                            uint8_t* flag) KOCPU_NOEXCEPT;
/* System data 2 bytes 56-58, flag 59. Families: the later families. */
KOCPU_API uint32_t KOCPU_CALL OnlineStatusLatchAddressGet(KoCommunicationCPU* cpu,
                                                          uint8_t* address3,
                                                          uint8_t* flag) KOCPU_NOEXCEPT;
/* Address3 + Flag32: system data 2 bytes 72-74, flag 75. Families: the later
 * families. */
KOCPU_API uint32_t KOCPU_CALL StepRunBreakAddressGet(KoCommunicationCPU* cpu, uint8_t* address3,
                                                     uint32_t* flag) KOCPU_NOEXCEPT;
/* Address3 + Flag32: system data 2 bytes 76-78, flag 79. Families: the later
 * families. */
KOCPU_API uint32_t KOCPU_CALL StepRunDeviceBreakAddressGet(KoCommunicationCPU* cpu,
                                                           uint8_t* address3,
                                                           uint32_t* flag) KOCPU_NOEXCEPT;
/* System data 3: bytes 16-18 flag 19 (sub program memory), 20-22 flag 23
 * (network parameter), 24-26 flag 27 (new link information), 28-30 flag 31
 * (routing parameter), 32-34 flag 35 (PI work area), 36-38 flag 39 (refresh
 * parameter), 48-50 flag 51 (memory cassette information 3). Families: the
 * Heron families. */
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
/* Out32 address + Flag32, flag 1: the main micon program at the parameters
 * + 4096 + 2 x main program words. */
KOCPU_API uint32_t KOCPU_CALL MainMiconAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                  uint32_t* flag) KOCPU_NOEXCEPT;
/* Out32 + Flag32, flag 1: the sub 1 micon program, right behind sub program
 * 1 (Sub1ProgramAddressGet + 2 x sub program 1 words). */
KOCPU_API uint32_t KOCPU_CALL Sub1MiconAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                  uint32_t* flag) KOCPU_NOEXCEPT;
/* Out32 + Flag32, flag 1: the group's proper code entry; the Default group:
 * system data 2 bytes 36-38. */
KOCPU_API uint32_t KOCPU_CALL ProperCodeAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                   uint32_t* flag) KOCPU_NOEXCEPT;
/* Out32 + Flag32: the group's step run entry, flag 1; CPU codes 152 and 154
 * have no step run area: flag 0 and the address left as it was. */
KOCPU_API uint32_t KOCPU_CALL StepRunAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                uint32_t* flag) KOCPU_NOEXCEPT;
/* Out32 + Flag32: system data 2 bytes 52-54, flag byte 55. */
KOCPU_API uint32_t KOCPU_CALL SfcWorkAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                uint32_t* flag) KOCPU_NOEXCEPT;
/* One byte out from system data 3: byte 2 (network parameter size), byte 3
 * (network unit equipment sheets), byte 15 (data block number). Families: the
 * Heron families. */
KOCPU_API uint32_t KOCPU_CALL QuillParameterSizeGet(KoCommunicationCPU* cpu,
                                                    uint8_t* value) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL QuillUnitequipSheetsGet(KoCommunicationCPU* cpu,
                                                      uint8_t* value) KOCPU_NOEXCEPT;
KOCPU_API uint32_t KOCPU_CALL DataBlockNumberGet(KoCommunicationCPU* cpu,
                                                 uint8_t* value) KOCPU_NOEXCEPT;
/* index 0..3 in, Out32 value: entry index of the family's four-entry PI table.
 * An index outside 0..3 names no PI area: the answer is ResultAreaNotAvailable
 * and the value is not written. Families: all. */
KOCPU_API uint32_t KOCPU_CALL PITableAddressGet(KoCommunicationCPU* cpu, int32_t index,
                                                uint32_t* value) KOCPU_NOEXCEPT;

/* ---- Extended file register blocks ------------------------------------------
 * Blocks of 16384 bytes (8192 points of R each): 1-9 in the cassette below the
 * top areas, block k at top - 2(C + R + L) - D - S - 16384k; 10-28 at fixed
 * addresses below 0xEC000 (cassette types 0, 7, 8, 9) or 0x3C000 (the
 * others), block 10 at the base, 11 and 12 one and two blocks below, 13-28
 * from four blocks below on; 29-256 from 0x800000 upwards. Families: the
 * later families. */

/* Out32: the start address of block 1..256. ResultBlockNumberError for any
 * other number, output unchanged. Whether the block is allowed or present is
 * not asked. */
KOCPU_API uint32_t KOCPU_CALL ExtendFileRBlockNumberAddressGet(KoCommunicationCPU* cpu,
                                                               int32_t blockNumber,
                                                               uint32_t* address) KOCPU_NOEXCEPT;
/* Out32: the number of the block that starts exactly at the address (blocks
 * 10-28 searched on cassettes of 0x24000 bytes, 10 and 11 on the others).
 * ResultBlockAddressError where no block starts there, output unchanged. */
KOCPU_API uint32_t KOCPU_CALL ExtendFileRBlockNumberGet(KoCommunicationCPU* cpu, int32_t address,
                                                        uint32_t* blockNumber) KOCPU_NOEXCEPT;

/* ---- Write protection and memory card information --------------------------------
 * Addresses are compared as signed 32-bit numbers; a range is [first, last]
 * inclusive and touches a protected range when the two overlap. */

/* Is [first, last] write protected by the cassette protect bits? CPU code
 * 161: ResultWriteProtected if 0x10000 <= first, last < 0x14000 and the bits
 * are exactly 1, else 0. Otherwise a range within 0x20000-0x43FFF is compared
 * with the eight 16 KB ranges (bit 7: 0x3C000-0x43FFF): ResultWriteProtected
 * where one applies; then, for CPU codes 130 to 133, a non-zero answer of
 * KiteWriteProtectCheck is returned, so Wren, Finch, Lark and Plover answer
 * ResultNotSupported there. Otherwise 0. Families: all. */
KOCPU_API uint32_t KOCPU_CALL WriteProtectCheck(KoCommunicationCPU* cpu, int32_t firstAddress,
                                                int32_t lastAddress) KOCPU_NOEXCEPT;
/* Is [first, last] write protected by the Kite protect bits? 0 unless system
 * data 3 byte 51 is exactly 1, first >= 0x10000 and last < 0xBC0000; then
 * ResultWriteProtected if the range touches a range whose bit is set, else
 * 0. The ranges by bit: 0 0x10000-0x1FFFF and 0xB90000-0xBBFFFF; 1
 * 0x870000-0x88FFFF; 2 0x850000-0x86FFFF; 3 0x830000-0x84FFFF; 4
 * 0x810000-0x82FFFF; 5 0x800000-0x80FFFF and 0xA0000-0xAFFFF; 6
 * 0xB0000-0xCFFFF; 7 0xD0000-0xDFFFF and 0xE4000-0xEFFFF. Families: the
 * Heron families. */
KOCPU_API uint32_t KOCPU_CALL KiteWriteProtectCheck(KoCommunicationCPU* cpu, int32_t firstAddress,
                                                    int32_t lastAddress) KOCPU_NOEXCEPT;
/* A window of a write-protect check: the check compares the protect ranges
 * only for a range [first, last] that lies wholly inside one of its windows,
 * and answers 0 for every other range, protected or not. 12 bytes. */
typedef struct WriteProtectWindow {
    uint32_t check; /* offset 0: KOCPU_CHECK_WRITE_PROTECT or KOCPU_CHECK_KITE */
    int32_t first;  /* offset 4 */
    int32_t last;   /* offset 8, inclusive */
} WriteProtectWindow;
#define KOCPU_CHECK_WRITE_PROTECT 0u /* WriteProtectCheck */
#define KOCPU_CHECK_KITE 1u          /* KiteWriteProtectCheck */

/* The windows of the object's checks under its CPU code, by index from 0:
 * writes window index to *window (NULL: nothing written) and answers 0, or
 * ResultAreaNotAvailable, nothing written, for an index past the last. Order:
 * WriteProtectCheck's windows, then KiteWriteProtectCheck's. CPU code 161:
 * 0x10000-0x13FFF alone. Otherwise the cassette's 0x20000-0x43FFF; on CPU
 * codes 130 to 133 also 0x10000-0xBBFFFF, where WriteProtectCheck hands on to
 * the Kite check (on a family without one, its ResultNotSupported: for every
 * range, as that check compares nothing). The
 * Heron families: the Kite check's 0x10000-0xBBFFFF, on every CPU code, which
 * it compares while system data 3 arms it. Families: all. Allocates nothing. */
KOCPU_API uint32_t KOCPU_CALL WriteProtectWindowGet(KoCommunicationCPU* cpu, uint32_t index,
                                                    WriteProtectWindow* window) KOCPU_NOEXCEPT;
/* Out32 + Flag32, flag 1: the memory card information address of the CPU
 * code's group (0x7E800 for the Default group at load). Returns 0. Families:
 * all. */
KOCPU_API uint32_t KOCPU_CALL CardInformationAddressGet(KoCommunicationCPU* cpu, uint32_t* address,
                                                        uint32_t* flag) KOCPU_NOEXCEPT;
/* Copies the card information address of the group of cpuCode's low byte
 * (130-133 the Default group, or a named group) into the entry of this
 * object's group; any other code changes nothing. Returns 0. The table is
 * process-wide and rewritten without a lock: every object of that group sees
 * the change until the module is unloaded. Families: all. */
KOCPU_API uint32_t KOCPU_CALL CardInformationAddressChange(KoCommunicationCPU* cpu,
                                                           uint32_t cpuCode) KOCPU_NOEXCEPT;

/* ---- Device conversion ------------------------------------------------------------
 * Families: all; each family reads its own vocabulary. Wren, Finch, Lark and
 * Heron: SM TS CS TN CN TC TB CC CB SD X Y M L S B F D W A Z V R; X, Y, B and
 * W numbered in hexadecimal, the others in decimal; M and D from 9000 up are
 * SM and SD; the forms Kd<bit device> (d 1..8), <word device>.b (b 0..F) and
 * ERk\R<n> (extended file register block k, n 0..8191). Egret: SM SD X Y M B
 * D W and the same forms. Plover: W, X, Y in hexadecimal inside the ranges of
 * its system data. Robin: EM (bit) and ED (word), 0..8191, optionally behind
 * a block head EMk\ or EDk\ (k 0..255). Device names are upper case; the
 * digits of a hexadecimal number may be either case. Before the point counts
 * are stored every number of a table device is out of range. */

/* Converts a designation into the device's address (3 bytes), device type word
 * and device number. The count (in the unit of DeviceDesignationRecord.count)
 * is checked when it is not -1; word access is never required. Results: 0
 * (all three written); ResultDeviceNameError (no such device or form),
 * ResultDeviceNumberError (number or digit span past the points),
 * ResultDevicePointsError (the count does not fit: *count now holds the
 * points still available; nothing else written), ResultBlockNumberError (the
 * block of ERk\ or a Robin block head not allowed or not present). Allocates
 * nothing. */
KOCPU_API uint32_t KOCPU_CALL DeviceConvert(KoCommunicationCPU* cpu,
                                            DeviceConvertRequest* request) KOCPU_NOEXCEPT;
/* Checks a designation with the host's count and access mode and fills the
 * record's deviceName, deviceNumber, deviceType and radix; no address is
 * computed and the available count is not reported. Results as DeviceConvert,
 * ResultDeviceNumberError also for a plain bit device not at a multiple of 16
 * with accessMode 0, and ResultNoMemory where the name of the block form
 * (ER1\R) cannot be made, the record then as it was. On a failure deviceName
 * and radix keep what the host had there; deviceNumber and deviceType may
 * hold partial values. */
KOCPU_API uint32_t KOCPU_CALL DeviceCheckConvert(KoCommunicationCPU* cpu,
                                                 DeviceDesignationRecord* record) KOCPU_NOEXCEPT;
/* Copies the family's device name records out and returns 0: 16 records
 * (TS0 CS0 TN0 CN0 TC0 TB0 CC0 CB0 M0 B0 F0 D0 W0 A0 Z0 V0; Robin too), 288
 * bytes with 4-byte pointers, 352 with 8-byte pointers; Egret and Plover: 2
 * records, 36 or 44 bytes (Egret B0 and W0; Plover W and the first number of
 * each W range in lower-case hexadecimal, e.g. W1a00, with the point count of
 * that range). */
KOCPU_API uint32_t KOCPU_CALL DeviceNameGet(KoCommunicationCPU* cpu, void* buffer) KOCPU_NOEXCEPT;
/* The family's device code (Out32) of the device a device address record
 * names: the record is rendered to designation text (timer and counter codes
 * 0xC0-0xC5 as TC, TS, TN, CC, CS, CN) and its first two characters looked up
 * in the family's device table. Only a plain device without @ mark or digit
 * count converts. Results: 0 (value written), ResultDeviceNameError (no device
 * of the family, or the record does not render). Renders under one
 * process-wide lock; allocates nothing. */
KOCPU_API uint32_t KOCPU_CALL DeviceAddressConvert(KoCommunicationCPU* cpu,
                                                   const DeviceAddressRecord* record,
                                                   uint32_t* value) KOCPU_NOEXCEPT;

/* ---- Device vocabulary ----------------------------------------------------------- */

/* One device the object's designations name, with its live facts. The host
 * sets size to the bytes of its record (sizeof(DeviceVocabulary)); the module
 * writes the fields that lie wholly within them, never size itself, so a host
 * built against a shorter record of an older header gets its own fields. 48
 * bytes, no pointer, the same at every pointer width. */
typedef struct DeviceVocabulary {
    uint32_t size;        /* offset 0, in: bytes of the record */
    char name[4];         /* offset 4: the name a designation begins with (SM, TS, X, EM),
                           * NUL-padded */
    uint32_t unit;        /* offset 8: KOCPU_UNIT_BIT, KOCPU_UNIT_WORD or KOCPU_UNIT_WREN_X */
    uint32_t radix;       /* offset 12: radix of its numbers, 10 or 16 */
    int32_t firstNumber;  /* offset 16: the first number it is written with (SM, SD: 9000) */
    int32_t numberEnd;    /* offset 20: the first number whose designation names another
                           * device (M and D: 9000, named SM and SD from there);
                           * 0x7FFFFFFF when none does */
    uint32_t pointSource; /* offset 24: where its points come from: a KOCPU_SYSTEM_DATA1_*
                           * offset of the count, KOCPU_POINTS_FIXED or KOCPU_POINTS_RANGES */
    int32_t pointCount;   /* offset 28: the live count of that source; Plover: the points of
                           * the range that holds firstNumber, 0 if none does */
    int32_t numberCount;  /* offset 32: how many numbers from firstNumber on convert, one
                           * after another: min(pointCount, numberEnd - firstNumber); Plover:
                           * through every range that continues the run */
    uint32_t baseAddress; /* offset 36: byte address of firstNumber, live (R: in the file
                           * register area; Robin: block 0; Plover: in its range, 0 if
                           * no range holds it) */
    uint32_t deviceCode;  /* offset 40: the family's device code of the name, as
                           * DeviceAddressConvert reports it; KOCPU_NO_DEVICE_CODE if none */
    uint32_t blockHead;   /* offset 44: the block head a designation of it may carry:
                           * KOCPU_BLOCK_NONE, KOCPU_BLOCK_FILE_R (ERk\R) or
                           * KOCPU_BLOCK_OWN (EMk\EM) */
} DeviceVocabulary;
#define KOCPU_POINTS_FIXED 0xFFu  /* 8192 points that no setting changes (Robin's EM, ED) */
#define KOCPU_POINTS_RANGES 0xFEu /* the Plover ranges of the device */
#define KOCPU_NO_DEVICE_CODE 0xFFFFFFFFu
#define KOCPU_BLOCK_NONE 0u
#define KOCPU_BLOCK_FILE_R 1u
#define KOCPU_BLOCK_OWN 2u

/* The device of the object's vocabulary at index (0 on), from the object's
 * live settings (point counts, Plover ranges, cassette layout). Order: the
 * order of DeviceLocationGet (Wren, Finch, Lark, Heron: SM TS CS TN CN TC TB
 * CC CB SD X Y M L S B F D W A Z V R; Egret: SM SD X Y M B D W; Plover: W X Y;
 * Robin: EM ED). Writes *entry as its size allows and answers 0;
 * ResultDeviceNameError, nothing written, for an index past the last device.
 * entry may be NULL, to ask only whether the index names a device; a size
 * below 8 writes nothing. ResultNotSupported on an object that converts no
 * designations. Allocates nothing. */
KOCPU_API uint32_t KOCPU_CALL DeviceVocabularyGet(KoCommunicationCPU* cpu, uint32_t index,
                                                  DeviceVocabulary* entry) KOCPU_NOEXCEPT;

/* ---- Designation diagnosis ------------------------------------------------------- */

/* Why DeviceDesignationDiagnose accepted or refused a designation: stable
 * numbers that a host may translate; a new reason only ever gets a new number.
 * DesignationReasonNameGet gives the macro name of each. */
/* clang-format off */
#define ReasonAccepted 0u           /* the designation converts */
#define ReasonEmpty 1u              /* the text is empty */
#define ReasonLowerCase 2u          /* letters written in lower case (d100, er1\r47, k4m0) */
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
 *   - reason: ReasonAccepted on success, else, of the faults in the text that
 *     give that result code, the leftmost (QQ5.G: the unknown name QQ, not
 *     the bit number G; d100.x: the lower-case d);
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

/* One run of device points that a byte address holds: a designation that
 * DeviceConvert turns back into this byte's address, and the points of the
 * same device from it on that lie in the same byte. 36 bytes, no padding. */
typedef struct DeviceLocation {
    char designation[16]; /* offset 0: designation of the first point, NUL-terminated and
                           * zero-padded, in the device's radix with capital hexadecimal
                           * digits: X1F8, M8, D100, SM9000, R5, ER3\R100, W1A0, EM3\EM100 */
    int32_t deviceNumber; /* offset 16: number of that point as written in the designation
                           * (SM9000: 9000; ER3\R100 and EM3\EM100: 100) */
    int32_t pointCount;   /* offset 20: points of the run, the first included: 1 to 8 of a
                           * bit device, 1 of a word device */
    int32_t byteOffset;   /* offset 24: word device: 0 the byte is the low byte of the point,
                           * 1 the high byte; bit device: how many of the byte's points lie
                           * before the first point of the run (0 unless they convert to
                           * another byte, as Plover's overlapping ranges can make them) */
    uint32_t unit;        /* offset 28: 1 bit device (Wren's X too), 2 word device */
    uint32_t radix;       /* offset 32: radix of the number in the designation: 10 or 16 */
} DeviceLocation;

/* The device points stored at a byte address, with the object's live settings
 * (point counts, Plover ranges, cassette layout, block map, CPU code).
 *
 * Writes the first min(capacity, total) runs to locations and the total to
 * *found, so that a host can ask again with a larger array; capacity <= 0
 * writes none (locations may then be NULL). An address with no device point
 * answers 0 with *found 0; so does every address above 0xFFFFFF, since device
 * addresses travel as three bytes. Every run's designation converts back:
 * DeviceConvert gives this address (less byteOffset for the high byte of a
 * word, which converts to its low byte).
 *
 * Order, fixed:
 *   Wren, Finch, Lark, Heron, Egret: the device table in its order (SM, TS,
 *     CS, TN, CN, TC, TB, CC, CB, SD, X, Y, M, L, S, B, F, D, W, A, Z, V, R),
 *     each device that shares the byte listed (M, L and S; Wren's TC and TB,
 *     CC and CB), then the extended file register blocks ERk\R by rising k.
 *     Only devices the family's designations reach are listed (Egret: SM, SD,
 *     X, Y, M, B, D, W, and no blocks). M and D numbers stop below 9000: from
 *     there on the designation names SM and SD, which are listed as SM9000 on.
 *     R lies in the file register area of the cassette; a block is listed
 *     when ERk converts (the CPU allows k and the memory holds the block).
 *   Plover: W, X, Y, each its first range then its second. A number both
 *     ranges hold converts through the second, so the first lists it not.
 *   Robin: EM then ED, each by rising block; block 0 without a block head
 *     (EM100), the others with one (EM3\EM100).
 *
 * Result: 0; ResultNotSupported on the base object. Allocates nothing. */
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

/* Writes the identification values of a request code (above) into a 32-byte
 * record and leaves its other bytes; any other code writes nothing. Returns 0.
 * Families: all. */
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
