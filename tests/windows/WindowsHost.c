/* A Windows host as the host communication library is one: it loads kocpu.dll
 * by name with LoadLibrary, resolves every export of the interface by name
 * (the list is made from the public header; one missing name fails the run),
 * and then calls the module through the resolved pointers only, with strings
 * and records crossing the boundary in both directions. Each pointer takes
 * its type from the header's own declaration, so the arguments go over in
 * the DLL's calling convention. */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "kocpu/kocpu.h"

/* The included list stands inside the braces, so its entries are the initialisers and the array
   grows with the list. Nothing here repeats a length that would have to be kept in step. */
static const char* const ExportNames[] = {
#include "ExportNames.inc"
};
/* An enum constant has type int, where the bare sizeof quotient would be a size_t. That lets it be
   compared with the int index in ExportsResolve and printed with %d in main. */
enum { ExportCount = sizeof ExportNames / sizeof ExportNames[0] };

/* The host's compiler lays the records out as the module does: with 4-byte
 * pointers the controller library's byte layouts, with 8-byte pointers the
 * same fields at their natural places. */
#define POINTER ((size_t)sizeof(void*))
/* With 4-byte pointers the record is two pointers and five 32-bit fields, 7 x 4 = 28. With 8-byte
   pointers radix starts at 2 x 8 + 16 = 32 and ends at 36, and the compiler pads the record to 40
   so that its pointers stay aligned in an array. */
_Static_assert(sizeof(DeviceDesignationRecord) == (sizeof(void*) == 4 ? 28 : 40),
               "designation record");
_Static_assert(offsetof(DeviceDesignationRecord, count) == sizeof(void*), "count after the text");
_Static_assert(offsetof(DeviceDesignationRecord, deviceName) == sizeof(void*) + 8, "deviceName");
_Static_assert(offsetof(DeviceDesignationRecord, radix) == 2 * sizeof(void*) + 16, "radix last");
_Static_assert(sizeof(DeviceConvertRequest) == 5 * sizeof(void*), "five pointers");
/* 18 bytes with 4-byte pointers, 22 with 8-byte ones. As nothing is padded, the pointer lies at
   offset 14, which is aligned for neither width; PointCountRead copies it out for that reason
   instead of reading the member in place. */
_Static_assert(sizeof(DeviceNameRecord) == 14 + sizeof(void*), "packed name record");
_Static_assert(offsetof(DeviceNameRecord, pointCount) == 14, "pointer straight after the unit");
_Static_assert(sizeof(DeviceAddressRecord) == 10, "address record");
_Static_assert(sizeof(DeviceVocabulary) == 48, "vocabulary record, no pointer");
_Static_assert(offsetof(DeviceVocabulary, blockHead) == 44, "vocabulary record's last field");
_Static_assert(sizeof(WriteProtectWindow) == 12, "protect window");
_Static_assert(sizeof(KoStringBorrowed) == 8 + sizeof(void*), "borrowed string holder");

/* Set once in main before the first lookup, and used by every GetProcAddress call here. Pointers
   obtained through it are good only until main calls FreeLibrary. */
static HMODULE Module;
static int Passed;
static int Failed;

/* A failure is counted and printed but does not stop the run, so code after a Check has to cope
   with the condition being false. The text names the expectation and is printed only when it is
   not met; main turns Failed into the exit code. */
static void Check(int condition, const char* what) {
    if (condition) {
        ++Passed;
    } else {
        ++Failed;
        printf("FAILED: %s\n", what);
    }
}

/* A neutral type to carry any export's address. C allows a function pointer to be converted to
   another function pointer type and back, but it must be called through its real type, so callers
   cast the result of Export before they call it. */
typedef void (*AnyFunction)(void);

/* Looks the name up afresh at each use and keeps nothing. It never returns NULL: an absent name
   ends the process with exit code 1, which is why callers can call the result at once. Names given
   as run-time strings, such as those in FactoryNames and the operation columns of the case tables,
   are resolved here too, so a misspelt one ends the run. */
static AnyFunction Export(const char* name) {
    AnyFunction function = (AnyFunction)GetProcAddress(Module, name);
    if (function == NULL) {
        printf("FAILED: %s is not exported\n", name);
        exit(1);
    }
    return function;
}

/* The export of that name, typed as the header declares it. */
#define KO(name) ((__typeof__(&name))Export(#name))

/* Every name resolves, and none only in a decorated form. */
static void ExportsResolve(void) {
    /* Counts findings rather than names: an export that is absent in its plain form but present
       with an underscore adds two. */
    int missing = 0;
    for (int i = 0; i < ExportCount; ++i) {
        char decorated[96];
        snprintf(decorated, sizeof decorated, "_%s", ExportNames[i]);
        if (GetProcAddress(Module, ExportNames[i]) == NULL) {
            printf("FAILED: %s is not exported\n", ExportNames[i]);
            ++missing;
        }
        /* Only the form with one leading underscore is tried, "_DeleteCPU" for DeleteCPU for
           example. Finding it counts against the run even when the plain name resolves as well. */
        if (GetProcAddress(Module, decorated) != NULL) {
            printf("FAILED: %s is exported with a decorated name too\n", ExportNames[i]);
            ++missing;
        }
    }
    Check(missing == 0, "every export of the header resolves by its undecorated name");
    /* The tests that follow call through these names, so there is no point in going on. Main's
       closing line is not reached from here, so the totals are printed first. However many names
       are missing, Check has counted them as one failure. */
    if (missing != 0) {
        printf("%d passed, %d failed\n", Passed, Failed);
        exit(1);
    }
}

/* Indexed by enum Family, so both lists must keep the same order: CommunicationCPUHeron is entry 3
   because Heron is 3. A new family goes at the same position in both, before FamilyCount, which
   the loops use as their limit. */
static const char* const FactoryNames[] = {"CommunicationCPUWren",  "CommunicationCPUFinch",
                                           "CommunicationCPULark",  "CommunicationCPUHeron",
                                           "CommunicationCPUEgret", "CommunicationCPUPlover",
                                           "CommunicationCPURobin"};
enum Family { Wren, Finch, Lark, Heron, Egret, Plover, Robin, FamilyCount };

/* All factories are called through the type of Wren's, so they have to share its signature. The
   object belongs to the caller, who gives it back with DeleteCPU. The result is not tested for
   NULL here; Lifecycle does that for each family. */
static KoCommunicationCPU* CpuCreate(enum Family family) {
    __typeof__(&CommunicationCPUWren) factory =
        (__typeof__(&CommunicationCPUWren))Export(FactoryNames[family]);
    return factory();
}

/* Puts a little-endian value together byte by byte, so the bytes may lie at any offset and the
   host's own byte order plays no part: 60 00 gives 0x60 = 96. The high byte is widened before the
   shift. */
static uint32_t Read16(const uint8_t* bytes) { return bytes[0] | (uint32_t)bytes[1] << 8; }
/* Low half first, then the high half moved up 16 bits: 7C 00 00 00 gives 124. */
static uint32_t Read32(const uint8_t* bytes) { return Read16(bytes) | Read16(bytes + 2) << 16; }

/* SetCpuData: the identification constants, and the interface's size as the
 * module counts it against the header's list (124 operations, seven string
 * helpers, the result code text and name, the designation diagnosis with its
 * reason names, the address lookup, the operand text, the device vocabulary,
 * the file register area and the write-protect windows). */
static void IdentificationExchange(void) {
    KoCommunicationCPU* cpu = CpuCreate(Heron);
    uint8_t record[32];
    static const uint8_t Identify[] = {0x55, 0x43, 0x4F, 0x4B, 1, 0, 7};
    /* The fill makes untouched bytes recognisable. Before each request it is laid down again,
       since otherwise bytes written by the previous answer could pass for this one's. */
    memset(record, 0xEE, sizeof record);
    Check(KO(SetCpuData)(cpu, KOCPU_CPUDATA_IDENTIFY, record) == 0, "identify answers 0");
    Check(memcmp(record, Identify, sizeof Identify) == 0, "identify bytes 0-6");
    Check(record[7] == 0xEE && record[31] == 0xEE, "identify leaves the other bytes");

    memset(record, 0xEE, sizeof record);
    KO(SetCpuData)(cpu, KOCPU_CPUDATA_VERSION, record);
    Check(record[0] == KOCPU_VERSION_MAJOR && record[1] == KOCPU_VERSION_MINOR &&
              record[2] == KOCPU_VERSION_PATCH,
          "the DLL is the release of the header");
    Check(record[3] == 0xEE, "version leaves byte 3");
    /* Two independent sums that must move together: a new operation raises both 124s and what the
       module reports, while a new export outside the operations raises only the 16. At present the
       header's list has to hold 140 names. */
    Check(Read32(record + 4) == 124 && ExportCount == 124 + 16,
          "the module's operation count matches the header's export list");

    memset(record, 0xEE, sizeof record);
    KO(SetCpuData)(cpu, KOCPU_CPUDATA_LAYOUTS, record);
    /* Expected on both pointer widths: a 64-bit module reports the 4-byte-pointer sizes too, so a
       64-bit host must not take these numbers for the sizes of its own structs. */
    Check(record[0] == 28 && record[1] == 20 && record[2] == 18 && record[3] == 10,
          "layouts: the 4-byte-pointer record sizes");
    /* The same 96 and 72 bytes that SettingsRecords sends and reads back. */
    Check(Read16(record + 8) == 96 && Read16(record + 10) == 72,
          "layouts: parameter record, block map");
    /* Only at this width do the structs match the reported numbers. With 8-byte pointers the first
       three are 40, 40 and 22 bytes, and only the address record stays at 10. */
    if (POINTER == 4) {
        Check(sizeof(DeviceDesignationRecord) == record[0] &&
                  sizeof(DeviceConvertRequest) == record[1] &&
                  sizeof(DeviceNameRecord) == record[2] && sizeof(DeviceAddressRecord) == record[3],
              "this 32-bit host's records have the sizes the module reports");
    }

    memset(record, 0x5C, sizeof record);
    /* The answer is 0 for known and unknown requests alike, so a host cannot tell them apart by
       the result. It has to fill the record beforehand and see whether any byte changed. */
    Check(KO(SetCpuData)(cpu, 0x4B430004u, record) == 0, "an unknown request answers 0");
    Check(record[0] == 0x5C && record[31] == 0x5C, "an unknown request writes nothing");
    KO(DeleteCPU)(cpu);
}

/* Strings made by the module, read and released by the host. */
static void Strings(void) {
    /* Eight characters, as the doubled backslash in the source is a single one in the string; the
       length check below relies on this. */
    KoString text = KO(KoStringCreate)("ER1\\R100");
    /* The copy is a reference of its own and needs its own release. The first one is released
       before the copy is read, because reading it earlier would not show that it survives. */
    KoString copy = KO(KoStringCopy)(text);
    KoString empty = KO(KoStringCreate)(NULL);
    Check(strcmp(KO(KoStringTextGet)(text), "ER1\\R100") == 0, "text of a created string");
    Check(KO(KoStringLengthGet)(text) == 8, "length of a created string");
    KO(KoStringRelease)(text);
    Check(strcmp(KO(KoStringTextGet)(copy), "ER1\\R100") == 0,
          "a copy outlives the first reference");
    KO(KoStringRelease)(copy);
    Check(strcmp(KO(KoStringTextGet)(empty), "") == 0 && KO(KoStringLengthGet)(empty) == 0,
          "a NULL text gives the empty string");
    Check(strcmp(KO(KoStringTextGet)(NULL), "") == 0, "NULL reads as the empty string");
    KO(KoStringRelease)(empty);
    /* No result to check: releasing NULL has to be harmless, and it is enough that the run goes
       on. DeviceChecks and RealConstants rest on the same kind of ownership, one release for each
       string the host holds. */
    KO(KoStringRelease)(NULL);
    Check(strlen(KO(ResultCodeTextGet)(ResultDeviceNameError)) > 0, "text of a known result code");
    Check(strlen(KO(ResultCodeTextGet)(0x12345678u)) > 0, "text of an unknown result code");
}

/* One conversion and what it must leave behind. The value column counts only when result is 0; for
   the other rows RadixConversion expects the host's variable to be untouched. */
struct RadixCase {
    const char* text;
    int32_t radix;
    uint32_t result;
    int32_t value;
    const char* why;
};
/* The position of the bad character decides the error: "x1" fails at its first character and gives
   ResultDeviceNameError, "1A" in radix 10 fails at its second and gives ResultDeviceNumberError.
   Too large a number is no error: 99999999999 answers 0 and yields 2147483647. */
static const struct RadixCase RadixCases[] = {
    {"ff", 16, 0, 255, "lowercase hexadecimal"},
    {"1A", 16, 0, 26, "uppercase hexadecimal"},
    {"0100", 10, 0, 100, "leading zeros"},
    {"99999999999", 10, 0, 2147483647, "clamped, not wrapped"},
    {"", 10, ResultDeviceNameError, 0, "empty text"},
    {"x1", 16, ResultDeviceNameError, 0, "first character not a digit"},
    {"1A", 10, ResultDeviceNumberError, 0, "a later character not a decimal digit"},
};

/* RadixConvert takes the string by value: the module borrows it. */
static void RadixConversion(void) {
    for (int family = 0; family < FamilyCount; ++family) {
        KoCommunicationCPU* cpu = CpuCreate((enum Family)family);
        for (size_t i = 0; i < sizeof RadixCases / sizeof RadixCases[0]; ++i) {
            const struct RadixCase* c = &RadixCases[i];
            KoString text = KO(KoStringCreate)(c->text);
            /* No row expects -7, so finding it afterwards means nothing was written. A preset of 0
               would hide a failing call that stored 0. */
            int32_t value = -7;
            uint32_t result = KO(RadixConvert)(cpu, text, c->radix, &value);
            Check(result == c->result && value == (c->result == 0 ? c->value : -7), c->why);
            /* The string is read again after the call and then released once by the host. If the
               module had released its argument, this read and the release below would touch a
               string that is gone. */
            Check(strcmp(KO(KoStringTextGet)(text), c->text) == 0,
                  "the host's string is unchanged");
            KO(KoStringRelease)(text);
        }
        KO(DeleteCPU)(cpu);
    }
}

/* Objects of every family, distinct; DeleteCPU(NULL) does nothing. */
static void Lifecycle(void) {
    /* All seven objects are kept alive together. Were each deleted before the next was made, the
       allocator could hand out the same address again and the comparison of pointers would mean
       nothing. */
    KoCommunicationCPU* cpus[FamilyCount];
    for (int family = 0; family < FamilyCount; ++family) {
        cpus[family] = CpuCreate((enum Family)family);
        Check(cpus[family] != NULL, FactoryNames[family]);
        /* Compares the new object with those made before it, which covers each pair once: 0 + 1 +
           … + 6 = 21 comparisons for seven families. */
        for (int other = 0; other < family; ++other)
            Check(cpus[other] != cpus[family], "distinct objects");
    }
    KO(NestcpuCodeSet)(cpus[Wren], 112);
    Check(KO(NestcpuCodeGet)(cpus[Wren]) == 112, "a CPU code round trip");
    /* 130 is the CPU code a new Finch object has without being told one. It must still be there
       after Wren's code was set to 112. */
    Check(KO(NestcpuCodeGet)(cpus[Finch]) == 130, "objects share no settings");
    for (int family = 0; family < FamilyCount; ++family) KO(DeleteCPU)(cpus[family]);
    KO(DeleteCPU)(NULL);
}

/* Settings records in, and back out byte for byte. */
static void SettingsRecords(void) {
    KoCommunicationCPU* lark = CpuCreate(Lark);
    KoCommunicationCPU* wren = CpuCreate(Wren);
    /* The buffers for reading back are four bytes longer than the records, and the surplus keeps
       its 0xEE fill if the module stops at the record's end. */
    uint8_t parameter[96], back[96 + 4], map[72], mapBack[72 + 4];
    /* The factor 7 is odd, so the 96 values are all different modulo 256, and a byte that came
       back at another's place would show. The map below gets the same property by counting down
       from 0xF0 to 0xA9. */
    for (int i = 0; i < 96; ++i) parameter[i] = (uint8_t)(i * 7 + 1);
    for (int i = 0; i < 72; ++i) map[i] = (uint8_t)(0xF0 - i);
    KO(ParameterWorkSet)(lark, parameter);
    memset(back, 0xEE, sizeof back);
    Check(KO(ParameterWorkGet)(lark, back) == 0, "ParameterWorkGet answers 0");
    Check(memcmp(back, parameter, 96) == 0, "the 96-byte parameter record comes back");
    Check(back[96] == 0xEE && back[99] == 0xEE, "nothing past 96 bytes is written");

    KO(ExtendFileRSet)(lark, map);
    memset(mapBack, 0xEE, sizeof mapBack);
    Check(KO(ExtendFileRGet)(lark, mapBack) == 0, "ExtendFileRGet answers 0 on Lark");
    Check(memcmp(mapBack, map, 72) == 0, "the 72-byte block map comes back");
    Check(mapBack[72] == 0xEE && mapBack[75] == 0xEE, "nothing past 72 bytes is written");
    KO(ExtendFileRSet)(wren, map);
    memset(mapBack, 0xEE, sizeof mapBack);
    /* Wren may be given a block map, but asking for it back is refused and leaves the host's
       buffer as it was. The first byte of the fill shows that. */
    Check(KO(ExtendFileRGet)(wren, mapBack) == ResultNotSupported && mapBack[0] == 0xEE,
          "Wren keeps its block map to itself");

    KO(CasetTypeSet)(wren, 5);
    Check(KO(CasetTypeGet)(wren) == 5, "a cassette type round trip");
    /* What is set and what is read are not the same scale: 0 reads back as 2 and 7 reads back as
       1. Passing a mode that was read to the setter therefore does not restore it, because 2 is a
       selector other than 0 and selects mode 1. */
    KO(RomRamOperationSet)(wren, 0);
    Check(KO(RomRamOperationGet)(wren) == 2, "selector 0 selects operation mode 2");
    KO(RomRamOperationSet)(wren, 7);
    Check(KO(RomRamOperationGet)(wren) == 1, "any other selector selects mode 1");
    KO(DeleteCPU)(lark);
    KO(DeleteCPU)(wren);
}

/* One row serves both directions: block to address, and for the rows that succeed the address back
   to the block. The address column has no meaning when result is an error. */
struct BlockCase {
    int32_t block;
    uint32_t result;
    uint32_t address;
    const char* why;
};
/* Lark, cassette type 0, no top areas. */
static const struct BlockCase BlockCases[] = {
    {1, 0, 0x40000, "first block, top of the cassette"},
    {9, 0, 0x20000, "cassette blocks stack downwards"},
    {10, 0, 0xEC000, "first fixed block"},
    {13, 0, 0xDC000, "a block's gap between 12 and 13"},
    {29, 0, 0x800000, "first block of the extension memory"},
    {256, 0, 0xB8C000, "last block"},
    {0, ResultBlockNumberError, 0, "block numbers start at 1"},
    {257, ResultBlockNumberError, 0, "block numbers end at 256"},
    {-1, ResultBlockNumberError, 0, "a negative number crosses as itself"},
};

static void BlockAddresses(void) {
    KoCommunicationCPU* lark = CpuCreate(Lark);
    KoCommunicationCPU* wren = CpuCreate(Wren);
    uint32_t out = 77;
    /* The cassette type fixes where blocks 1 to 9 lie. Its top is at 0x44000 and a block takes
       0x4000 bytes, so block 1 starts at 0x40000 and block 9 at 0x40000 - 8 x 0x4000 = 0x20000. */
    KO(CasetTypeSet)(lark, 0);
    for (size_t i = 0; i < sizeof BlockCases / sizeof BlockCases[0]; ++i) {
        const struct BlockCase* c = &BlockCases[i];
        uint32_t address = 0xDEADBEEF, block = 0xAAAA;
        /* The extension memory counts upwards where the cassette counts down: block 256 is 227
           blocks after block 29, and 0x800000 + 227 x 0x4000 = 0xB8C000. Block 13 would be at
           0xE0000 if it followed 10 without a break; one skipped block puts it at 0xDC000. */
        Check(KO(ExtendFileRBlockNumberAddressGet)(lark, c->block, &address) == c->result, c->why);
        Check(address == (c->result == 0 ? c->address : 0xDEADBEEF), c->why);
        if (c->result == 0) {
            /* The reverse conversion gets the address from the table, not the one just computed,
               so two errors that cancel each other cannot pass. */
            Check(KO(ExtendFileRBlockNumberGet)(lark, (int32_t)c->address, &block) == 0 &&
                      block == (uint32_t)c->block,
                  "the block at its start address");
        }
    }
    /* Both refusals share one variable: it has to hold 77 after the first call and still after the
       second. */
    Check(KO(ExtendFileRBlockNumberAddressGet)(wren, 29, &out) == ResultNotSupported && out == 77,
          "Wren has no block conversions");
    Check(KO(ExtendFileRBlockNumberGet)(wren, 0x800000, &out) == ResultNotSupported && out == 77,
          "nor the reverse");
    KO(DeleteCPU)(lark);
    KO(DeleteCPU)(wren);
}

/* Operations a family lacks answer 0x1800001, whatever arguments cross. */
static void NotProvided(void) {
    KoCommunicationCPU* finch = CpuCreate(Finch);
    KoCommunicationCPU* wren = CpuCreate(Wren);
    Check(KO(KiteWriteProtectCheck)(finch, 0, 1) == ResultNotSupported,
          "Finch has no Kite protection");
    /* This operation returns its address directly, so the refusal arrives in the place of an
       address. A host must compare the return value with the result code before using it. */
    Check(KO(ExtendCommentAddressGet)(wren) == ResultNotSupported,
          "Wren answers the value 0x1800001");
    for (int family = 0; family < FamilyCount; ++family) {
        KoCommunicationCPU* cpu = CpuCreate((enum Family)family);
        /* The answer does not depend on the values, so what these calls try is the crossing of six
           arguments, not a conversion. */
        Check(KO(DeviceSequenceConvert)(cpu, 1, 2, 3, 4, 5, 6) == ResultNotSupported,
              "DeviceSequenceConvert, six arguments");
        Check(KO(DeviceSequenceConvertEX)(cpu, 0xFFFFFFFFu, 0, 0, 0, 0, 0xFFFFFFFFu) ==
                  ResultNotSupported,
              "DeviceSequenceConvertEX, six arguments");
        /* Its result is not looked at; the call only has to come back with the object still usable
           for the next one. */
        KO(WorkDeviceConvert)(cpu, 1, 2, 3, 4);
        Check(KO(DevicePointTableSizeGet)(cpu) == ResultNotSupported, "no arguments");
        KO(DeleteCPU)(cpu);
    }
    KO(DeleteCPU)(finch);
    KO(DeleteCPU)(wren);
}

/* A Wren object with 1024 points of M, L and S and d points of D. */
static KoCommunicationCPU* WrenWithPoints(uint32_t d) {
    /* Builds the 41-byte system data 1 record with its counts as little-endian 16-bit words, so
       1024 is stored as 00 04. Only the low 16 bits of d are kept. All other counts stay 0, and
       devices that depend on them have no valid number on this object. The caller deletes the
       object. */
    KoCommunicationCPU* cpu = CpuCreate(Wren);
    uint8_t points[41];
    memset(points, 0, sizeof points);
    points[2] = 0x00, points[3] = 0x04;                      /* M, L and S */
    points[12] = (uint8_t)d, points[13] = (uint8_t)(d >> 8); /* D */
    KO(SystemData1Set)(cpu, points);
    return cpu;
}

/* The count goes in and out, so it has a column for each direction; -1 means that no count is
   asked for, and it comes back as -1. */
struct ConvertCase {
    const char* text;
    int32_t count;
    uint32_t result;
    int32_t countAfter;
    const char* why;
};
/* With 1024 points, D100 leaves 1024 - 100 = 924. Asking for 1000 fails, and the 924 is written
   over the host's count all the same: the count is the one value that changes on this failure.
   D1024 fails because the last number is 1023. */
static const struct ConvertCase ConvertCases[] = {
    {"D100", -1, 0, -1, "D100: every word two bytes from 0x8800"},
    {"D100", 924, 0, 924, "the count that just fits"},
    {"D100", 1000, ResultDevicePointsError, 924, "too many points: the host learns how many fit"},
    {"D1024", -1, ResultDeviceNumberError, -1, "first number past the count"},
    {"Q100", -1, ResultDeviceNameError, -1, "no such device"},
};

/* DeviceConvert reads the host's five pointers and writes through them only
 * on success: exactly three address bytes, the type word and the number. */
static void DeviceConversions(void) {
    KoCommunicationCPU* fresh = CpuCreate(Wren);
    KoCommunicationCPU* wren = WrenWithPoints(1024);
    KoCommunicationCPU* robin = CpuCreate(Robin);
    for (size_t i = 0; i < sizeof ConvertCases / sizeof ConvertCases[0]; ++i) {
        const struct ConvertCase* c = &ConvertCases[i];
        KoString designation = KO(KoStringCreate)(c->text);
        uint8_t address[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        int32_t count = c->count, type = -7, number = -7;
        /* The first member points at the string handle, not at the text. The module reads the
           handle through the host's variable when it is called, so the variables have to outlive
           the call. */
        DeviceConvertRequest request = {&designation, address, &count, &type, &number};
        Check(KO(DeviceConvert)(wren, &request) == c->result, c->why);
        Check(count == c->countAfter, c->why);
        if (c->result == 0) {
            /* 0x8800 + 2 x 100 = 0x88C8, lowest byte first. The expected values are fixed for D100
               because the succeeding rows all convert it; a succeeding row for another device
               would need columns of its own. */
            Check(address[0] == 0xC8 && address[1] == 0x88 && address[2] == 0x00,
                  "address C8 88 00");
            Check(type == 2 && number == 100, "word device 2, number 100");
        } else {
            Check(address[0] == 0xAA && type == -7 && number == -7, "a failure writes no output");
        }
        Check(address[3] == 0xAA, "the fourth address byte is never written");
        Check(strcmp(KO(KoStringTextGet)(designation), c->text) == 0,
              "the designation is borrowed");
        KO(KoStringRelease)(designation);
    }
    {
        KoString designation = KO(KoStringCreate)("D100");
        uint8_t address[3];
        int32_t count = -1, type = -7, number = -7;
        DeviceConvertRequest request = {&designation, address, &count, &type, &number};
        /* Without system data the counts are 0, so even a correct designation lies past the end.
           WrenWithPoints shows the step that a host has to take first. */
        Check(KO(DeviceConvert)(fresh, &request) == ResultDeviceNumberError && type == -7,
              "a new Wren object has no points yet");
        KO(KoStringRelease)(designation);
        /* The request still points at this variable, so giving it a new handle is enough to change
           what the next call converts. The old string was released first, as its handle is lost
           here. */
        designation = KO(KoStringCreate)("ED100");
        Check(KO(DeviceConvert)(robin, &request) == 0 && number == 100,
              "a new Robin object converts its extension memory at once");
        KO(KoStringRelease)(designation);
    }
    KO(DeleteCPU)(fresh);
    KO(DeleteCPU)(wren);
    KO(DeleteCPU)(robin);
}

/* DeviceCheckConvert fills the host's own record: on success the module
 * releases what deviceName held and hands the host a new string. */
static void DeviceChecks(void) {
    KoCommunicationCPU* wren = WrenWithPoints(1024);
    KoString designation = KO(KoStringCreate)("M5");
    KoString name = KO(KoStringCreate)("host");
    /* In the order of the fields: the designation, no count, access mode 0 (word access), the
       string that the module may replace, and three outputs preset to -7. */
    DeviceDesignationRecord record = {designation, -1, 0, name, -7, -7, -7};
    /* With word access a bit device has to start on a word: 5 is no multiple of 16, while M0 or
       M16 would be. The mode is changed below and the same designation is accepted. */
    Check(KO(DeviceCheckConvert)(wren, &record) == ResultDeviceNumberError,
          "word access: M5 is no multiple of 16");
    Check(record.deviceName == name && record.radix == -7, "a failure keeps deviceName and radix");

    record.accessMode = 1;
    /* On success the module releases whatever this field holds. Giving it a second reference keeps
       name alive; with name itself in the field, the comparison with "host" and the release at the
       end would use a released string. */
    record.deviceName = KO(KoStringCopy)(name);
    Check(KO(DeviceCheckConvert)(wren, &record) == 0, "M5 without the word-access rule");
    Check(strcmp(KO(KoStringTextGet)(record.deviceName), "M") == 0, "normalised name M");
    Check(record.deviceNumber == 5 && record.deviceType == 1 && record.radix == 10,
          "number 5, bit device, radix 10");
    Check(strcmp(KO(KoStringTextGet)(name), "host") == 0,
          "only the field's own reference was released");
    /* After the success the field holds the module's new string "M", which now belongs to the
       host. It is released separately from name and designation. */
    KO(KoStringRelease)(record.deviceName);
    KO(KoStringRelease)(name);
    KO(KoStringRelease)(designation);
    KO(DeleteCPU)(wren);
}

/* Copies a record out of the byte buffer, whose records follow one another without padding and
   need not be aligned. Record 11 starts at 11 x 18 = 198 with 4-byte pointers. The index is not
   checked against the number delivered. */
static void NameRecordGet(const uint8_t* names, int index, DeviceNameRecord* record) {
    memcpy(record, names + index * sizeof(DeviceNameRecord), sizeof *record);
}

/* Two copies: first the pointer from its unaligned place in the record, then the count it points
   to. The count is read at the time of the call, not when the record was fetched, and the object
   that owns it must still exist. */
static uint32_t PointCountRead(const DeviceNameRecord* record) {
    const uint16_t* pointer;
    uint16_t count;
    memcpy(&pointer, (const uint8_t*)record + offsetof(DeviceNameRecord, pointCount),
           sizeof pointer);
    memcpy(&count, pointer, sizeof count);
    return count;
}

/* DeviceNameGet hands out packed records whose pointer reaches the live point
 * count inside the object. */
static void DeviceNames(void) {
    KoCommunicationCPU* wren = WrenWithPoints(1024);
    KoCommunicationCPU* egret = CpuCreate(Egret);
    KoCommunicationCPU* plover = CpuCreate(Plover);
    /* Room for the 16 records of the larger families and four guard bytes, which are checked after
       Wren's answer. */
    uint8_t names[16 * sizeof(DeviceNameRecord) + 4];
    DeviceNameRecord record;
    uint8_t points[41];

    memset(names, 0xEE, sizeof names);
    Check(KO(DeviceNameGet)(wren, names) == 0, "DeviceNameGet answers 0");
    NameRecordGet(names, 0, &record);
    Check(strcmp(record.name, "TS0") == 0 && record.unit == 1, "record 0: TS0, bit device");
    NameRecordGet(names, 11, &record);
    Check(strcmp(record.name, "D0") == 0 && record.unit == 2, "record 11: D0, word device");
    Check(PointCountRead(&record) == 1024, "D0 points at the D count");
    memset(points, 0, sizeof points);
    /* D0 07 is 0x07D0 = 2000. The record is deliberately not fetched again: the copy made before
       the change must show the new count through its pointer. */
    points[12] = 0xD0, points[13] = 0x07;
    KO(SystemData1Set)(wren, points);
    Check(PointCountRead(&record) == 2000, "the pointer follows the settings");
    Check(names[16 * sizeof(DeviceNameRecord)] == 0xEE && names[sizeof names - 1] == 0xEE,
          "16 records and not a byte more");

    /* Filling again removes Wren's records, so the byte after Egret's second record can show that
       nothing more was delivered. */
    memset(names, 0xEE, sizeof names);
    Check(KO(DeviceNameGet)(egret, names) == 0, "DeviceNameGet on Egret");
    NameRecordGet(names, 0, &record);
    Check(strcmp(record.name, "B0") == 0 && record.unit == 1, "Egret: B0");
    NameRecordGet(names, 1, &record);
    Check(strcmp(record.name, "W0") == 0 && record.unit == 2, "Egret: W0");
    Check(names[2 * sizeof(DeviceNameRecord)] == 0xEE, "Egret delivers two records");

    KO(DeviceNameGet)(plover, names);
    NameRecordGet(names, 1, &record);
    Check(strcmp(record.name, "W0") == 0, "Plover's second W range before its system data");
    KO(DeleteCPU)(wren);
    KO(DeleteCPU)(egret);
    KO(DeleteCPU)(plover);
}

/* The host's record, the family that is asked and what it must answer. As in the other tables,
   value counts only when result is 0. */
struct AddressCase {
    DeviceAddressRecord record;
    enum Family family;
    uint32_t result;
    uint32_t value;
    const char* why;
};
/* The value is the code of the device, and the number does not enter it: D100 gives 0x2000 on
   Wren, with no 100 added. The same record gives 0x3400 on Heron, so the value cannot be carried
   from one family to another. */
static const struct AddressCase AddressCases[] = {
    {{0xA8, 0, 100, 0, 0, 0}, Wren, 0, 0x2000, "D100 on Wren"},
    {{0xA8, 0, 100, 0, 0, 0}, Heron, 0, 0x3400, "D100 on Heron: its own code"},
    {{0xA8, 0, 100, 0, 0x4001, 0}, Wren, 0, 0x2000, "D100Z1: the index changes nothing"},
    {{0xA8, 0, 100, 0, 0x0800, 0}, Wren, ResultDeviceNameError, 0, "@D100 names no device"},
    {{0x10, 0, 100, 0, 0, 0}, Wren, ResultDeviceNameError, 0, "device codes start at 0x90"},
};

/* DeviceAddressConvert reads the host's 10-byte record. */
static void DeviceAddresses(void) {
    for (size_t i = 0; i < sizeof AddressCases / sizeof AddressCases[0]; ++i) {
        const struct AddressCase* c = &AddressCases[i];
        /* A new object is enough, as the device code needs no point counts. DeviceConvert, by
           contrast, refuses D100 on a Wren object without system data. */
        KoCommunicationCPU* cpu = CpuCreate(c->family);
        uint32_t value = 0xC0DE;
        Check(KO(DeviceAddressConvert)(cpu, &c->record, &value) == c->result, c->why);
        Check(value == (c->result == 0 ? c->value : 0xC0DE), c->why);
        KO(DeleteCPU)(cpu);
    }
}

/* The text column also serves as the message of a failing check. */
struct RealCase {
    DeviceAddressRecord record;
    const char* text;
};
/* The third and fourth values are the low and high halves of the real's bit pattern: 0xCCCD and
   0x3DCC make 0x3DCCCCCD. The second value selects the notation, 0xEC for fixed and 0xED for
   scientific. */
static const struct RealCase RealCases[] = {
    {{0x90, 0xEC, 0, 0x3FC0, 0, 0}, "E1.5"},                /* 1.5, fixed */
    {{0x90, 0xEC, 0xCCCD, 0x3DCC, 0, 0}, "E0.1"},           /* the float nearest 0.1 */
    {{0x90, 0xED, 1, 0, 0, 0}, "E1e-45"},                   /* the smallest subnormal */
    {{0x90, 0xED, 0xFFFF, 0x7F7F, 0, 0}, "E3.4028235e+38"}, /* the largest real */
};

/* A real constant's text is the module's own formatting, the same bytes in
 * the DLL as in every build. */
static void RealConstants(void) {
    KoCommunicationCPU* cpu = CpuCreate(Wren);
    for (size_t i = 0; i < sizeof RealCases / sizeof RealCases[0]; ++i) {
        KoString text = NULL;
        /* On success the module hands over a string that the host must release. The text is
           compared only if the call answered 0; otherwise the release below gets the NULL set
           before the call, which is allowed. */
        Check(KO(DeviceAddressTextGet)(cpu, &RealCases[i].record, &text) == 0 &&
                  strcmp(KO(KoStringTextGet)(text), RealCases[i].text) == 0,
              RealCases[i].text);
        KO(KoStringRelease)(text);
    }
    KO(DeleteCPU)(cpu);
}

/* The export of a run-time name, typed as the header declares the export
 * whose signature it shares. */
#define KO_AS(model, name) ((__typeof__(&model))Export(name))

/* Three little-endian bytes, with the top byte of the result 0: 00 00 07 gives 0x70000. An address
   left at its 0xAA fill therefore reads as 0xAAAAAA, not 0xAAAAAAAA. */
static uint32_t Read24(const uint8_t* bytes) { return Read16(bytes) | (uint32_t)bytes[2] << 16; }

/* Every byte of the host's system data records holds its offset + 0x80, so an
 * address shows where it was read from, and every flag byte has its high bit
 * set (zero-extended, not sign-extended, into a 32-bit flag). */
static void PatternFill(uint8_t* record, size_t size) {
    /* The longest record filled this way has 96 bytes and ends at 0x80 + 95 = 0xDF. Up to 128
       bytes the values stay distinct and keep the high bit; a longer record would start again at
       0. */
    for (size_t i = 0; i < size; ++i) record[i] = (uint8_t)(0x80 + i);
}
/* What Read24 makes of three pattern bytes, as a constant that the tables can use. Offset 28 holds
   9C 9D 9E and gives 0x9E9D9C. */
#define PATTERN_ADDRESS(offset) \
    ((0x80u + (offset)) | (0x81u + (offset)) << 8 | (0x82u + (offset)) << 16)

/* An object set up as a host does, in the order the setters depend on: the
 * CPU code, the operation mode (selector 0: mode 2, others: mode 1), the
 * system data records, cassette type 0 (0x24000 bytes, top at 0x44000) and
 * last the parameter record: main program 0x100 words, sub program 1 0x40
 * words, file registers 8192 words, comments 1024 words, main micon 0x30
 * bytes, status latch data and sampling trace present. */
static KoCommunicationCPU* AreaCpu(enum Family family, uint32_t cpuCode, uint32_t selector) {
    KoCommunicationCPU* cpu = CpuCreate(family);
    uint8_t systemData1[41], systemData2[96], systemData3[56], parameter[96];
    PatternFill(systemData1, sizeof systemData1);
    PatternFill(systemData2, sizeof systemData2);
    PatternFill(systemData3, sizeof systemData3);
    memset(parameter, 0, sizeof parameter);
    /* The sizes are little-endian words, so a 1 in the second byte means 0x100. In the same way
       0x20 in byte 5 is 0x2000 = 8192 and 0x04 in byte 7 is 0x400 = 1024. */
    parameter[1] = 0x01;                        /* main program 0x100 words */
    parameter[2] = 0x40;                        /* sub program 1 */
    parameter[5] = 0x20;                        /* file registers 8192 words */
    parameter[7] = 0x04;                        /* comments 1024 words */
    parameter[8] = 0x30;                        /* main micon */
    /* Bit 0 of byte 12 marks the status latch data. Bit 1 stays clear, so the file registers have
       no latched copy and take no space in the addresses expected below. Byte 16 must be exactly
       0xFF, as Sizes shows with 0xFE. */
    parameter[12] = 0x01, parameter[16] = 0xFF; /* status latch data, sampling trace */
    KO(CpuCodeSet)(cpu, cpuCode);
    KO(RomRamOperationSet)(cpu, selector);
    KO(SystemData1Set)(cpu, systemData1);
    KO(SystemData2Set)(cpu, systemData2);
    KO(SystemData3Set)(cpu, systemData3);
    KO(CasetTypeSet)(cpu, 0);
    KO(ParameterWorkSet)(cpu, parameter);
    return cpu;
}

/* The operation is looked up by name, so one loop can run exports that share a signature. The
   address and flag columns are compared only for rows whose result is 0. */
struct Address3Case {
    const char* operation;
    enum Family family;
    uint32_t cpuCode;
    uint32_t result;
    uint32_t address;
    uint32_t flag;
    const char* why;
};
/* Address3 and Flag8: the area table's row of the CPU code's group with flag
 * 1, or the host's record with its own flag byte. */
static const struct Address3Case Address3Cases[] = {
    {"MemoryCasetInfomation1AddressGet", Lark, 161, 0, 0x9D20, 1, "161 has a row of its own"},
    {"MemoryCasetInfomation1AddressGet", Wren, 130, 0, 0x70D40, 1, "the Default group's row"},
    {"ParameterWorkAddressGet", Heron, 152, 0, 0xAE00, 1, "152 reads its group's row"},
    {"ParameterWorkAddressGet", Finch, 146, 0, 0x70E00, 1, "so does 146"},
    {"FileRSegmentAddressGet", Egret, 161, 0, 0, 1, "address 0, and the flag is still 1"},
    {"RunFlagAddressGet", Wren, 130, 0, 0x70000, 1, "the three bytes 00 00 07"},
    {"ParameterDefaultAddressGet", Wren, 130, 0, PATTERN_ADDRESS(28), 1,
     "system data 1, bytes 28-30, and flag 1"},
    {"ExtendFileRAddressGet", Finch, 130, 0, PATTERN_ADDRESS(80), 0x80 + 83,
     "system data 2, bytes 80-82, flag byte 83"},
    {"BreakdownHistoryAddressGet", Lark, 130, 0, PATTERN_ADDRESS(68), 0x80 + 71,
     "system data 2, bytes 68-70, flag byte 71 copied unchanged"},
    {"MemoryCasetInfomation3AddressGet", Heron, 146, 0, PATTERN_ADDRESS(48), 0x80 + 51,
     "system data 3, bytes 48-50, flag byte 51"},
    {"BreakdownHistoryAddressGet", Wren, 130, ResultNotSupported, 0, 0,
     "Wren keeps no breakdown history"},
};
/* Address3 and Flag32: the record's flag byte zero-extended. */
static const struct Address3Case Flag32Cases[] = {
    {"StepRunBreakAddressGet", Lark, 130, 0, PATTERN_ADDRESS(72), 0x80 + 75,
     "system data 2, bytes 72-74, flag byte 75 zero-extended"},
    {"StepRunDeviceBreakAddressGet", Egret, 146, 0, PATTERN_ADDRESS(76), 0x80 + 79,
     "bytes 76-78, flag byte 79 zero-extended"},
    {"StepRunBreakAddressGet", Finch, 130, ResultNotSupported, 0, 0, "Finch has no step run break"},
};

/* Exactly three address bytes and the flag are written on success, nothing
 * at all otherwise. */
static void Address3Queries(void) {
    for (size_t i = 0; i < sizeof Address3Cases / sizeof Address3Cases[0]; ++i) {
        const struct Address3Case* c = &Address3Cases[i];
        KoCommunicationCPU* cpu = AreaCpu(c->family, c->cpuCode, 1);
        uint8_t address[4] = {0xAA, 0xAA, 0xAA, 0xAA}, flag = 0xAA;
        Check(
            KO_AS(MemoryCasetInfomation1AddressGet, c->operation)(cpu, address, &flag) == c->result,
            c->why);
        if (c->result == 0) {
            Check(Read24(address) == c->address && flag == c->flag, c->why);
        } else {
            Check(Read24(address) == 0xAAAAAA && flag == 0xAA, "a failure writes no output");
        }
        Check(address[3] == 0xAA, "the fourth address byte is never written");
        KO(DeleteCPU)(cpu);
    }
    /* A loop of its own, because these exports write a 32-bit flag and must be called through a
       type that says so. Flag byte 75 holds 0xCB and has to arrive as 0x000000CB: sign extension
       would give 0xFFFFFFCB, and writing a single byte would leave 0xAAAAAACB. */
    for (size_t i = 0; i < sizeof Flag32Cases / sizeof Flag32Cases[0]; ++i) {
        const struct Address3Case* c = &Flag32Cases[i];
        KoCommunicationCPU* cpu = AreaCpu(c->family, c->cpuCode, 1);
        uint8_t address[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        uint32_t flag = 0xAAAAAAAA;
        Check(KO_AS(StepRunBreakAddressGet, c->operation)(cpu, address, &flag) == c->result,
              c->why);
        if (c->result == 0) {
            Check(Read24(address) == c->address && flag == c->flag, c->why);
        } else {
            Check(Read24(address) == 0xAAAAAA && flag == 0xAAAAAAAA, "a failure writes no output");
        }
        Check(address[3] == 0xAA, "the fourth address byte is never written");
        KO(DeleteCPU)(cpu);
    }
}

/* There is no result column, since every row must answer 0. Whether the area exists is told by the
   flag alone. */
struct Out32Case {
    const char* operation;
    enum Family family;
    uint32_t cpuCode;
    uint32_t address; /* 0xAAAAAAAA: not written */
    uint32_t flag;
    const char* why;
};
/* Out32 and Flag32, in operation mode 1. */
static const struct Out32Case Out32Cases[] = {
    {"MainMiconAddressGet", Wren, 163, 0x21200, 1,
     "parameters at 0x20000, the main program's 0x200 bytes above 4096"},
    {"Sub1MiconAddressGet", Wren, 163, 0x216B0, 1,
     "after sub program 1, which follows the main micon 1024 bytes up"},
    {"ProperCodeAddressGet", Lark, 130, PATTERN_ADDRESS(36), 1,
     "Default group: system data 2, bytes 36-38, highest byte 0"},
    {"ProperCodeAddressGet", Lark, 164, 0x70C00, 1, "164: its group's entry"},
    {"StepRunAddressGet", Heron, 162, 0xA0DF, 1, "162 has the step run area"},
    {"StepRunAddressGet", Heron, 152, 0xAAAAAAAA, 0, "152 has none: flag 0, address not written"},
    {"SfcWorkAddressGet", Robin, 130, PATTERN_ADDRESS(52), 0x80 + 55,
     "system data 2, bytes 52-54, flag byte 55 zero-extended"},
    {"CardInformationAddressGet", Finch, 147, 0x73000, 1, "147: group 146's card information"},
    {"CardInformationAddressGet", Egret, 161, 0xAB40, 1, "161's card information"},
    {"CardInformationAddressGet", Plover, 130, 0x7E800, 1, "the Default group's"},
};

static void Out32Queries(void) {
    for (size_t i = 0; i < sizeof Out32Cases / sizeof Out32Cases[0]; ++i) {
        const struct Out32Case* c = &Out32Cases[i];
        KoCommunicationCPU* cpu = AreaCpu(c->family, c->cpuCode, 1);
        uint32_t address = 0xAAAAAAAA, flag = 0xAAAAAAAA;
        /* The sum behind the Wren rows: parameters at 0x20000, main program 0x1000 higher at
           0x21000, its 0x200 bytes lead to the main micon at 0x21200. That is 0x30 bytes long,
           0x400 more give sub program 1 at 0x21630, and its 0x80 bytes end at 0x216B0. */
        Check(KO_AS(MainMiconAddressGet, c->operation)(cpu, &address, &flag) == 0, c->why);
        /* Compared in every row, the one without the area included: there flag 0 is written while
           the address keeps its preset, so a host has to test the flag before it uses the address. */
        Check(address == c->address && flag == c->flag, c->why);
        KO(DeleteCPU)(cpu);
    }
}

/* The value is either an address or ResultAreaNotAvailable, because these exports have no other
   way to report that an area is absent. The selector is what RomRamOperationSet takes, not the
   resulting mode. */
struct DirectCase {
    const char* operation;
    enum Family family;
    uint32_t cpuCode;
    uint32_t selector;
    uint32_t value;
    const char* why;
};
/* Addresses returned directly; the cassette top is at 0x44000, C = 1024,
 * R = 8192, no status latch copy, D = S = 8192. */
static const struct DirectCase DirectCases[] = {
    {"ParameterAddressGet", Wren, 163, 1, 0x20000, "163 in mode 1"},
    {"ParameterAddressGet", Wren, 163, 0, 0x10000, "163 in mode 2"},
    {"MainProgramAddressGet", Wren, 163, 1, 0x21000, "4096 bytes above the parameters"},
    {"Sub1ProgramAddressGet", Wren, 163, 1, 0x21630, "mode 1: after the main micon"},
    {"Sub1ProgramAddressGet", Wren, 163, 0, 0x20400, "mode 2: at 0x20400"},
    {"MoniterWorkAddressGet", Lark, 163, 1, 0x80, "163 has its own monitor work"},
    {"ParameterAddressGet", Finch, 161, 1, 0x10000, "161 keeps its parameters at 0x10000"},
    {"CommentAddressGet", Egret, 146, 1, 0x43800, "comments at the cassette top"},
    {"StatusLatchFileRAddressGet", Egret, 146, 1, 0x3F800, "below the file registers"},
    {"StatusLatchDataAddressGet", Egret, 146, 1, 0x3D800, "8192 bytes of status latch data"},
    {"SamplingTraceAddressGet", Egret, 146, 1, 0x3B800, "and 8192 of sampling trace"},
    {"CommentAddressGet", Finch, 161, 1, 0xC800, "161: comments at 0xC800"},
    {"SamplingTraceAddressGet", Finch, 161, 1, ResultAreaNotAvailable, "161 has no sampling trace"},
    {"StatusLatchDataAddressGet", Robin, 161, 0, ResultAreaNotAvailable,
     "nor status latch data, in any mode"},
    {"CpuTypeAddressGet", Heron, 130, 1, PATTERN_ADDRESS(32),
     "system data 1, bytes 32-34, highest byte 0"},
};

static void DirectAddresses(void) {
    for (size_t i = 0; i < sizeof DirectCases / sizeof DirectCases[0]; ++i) {
        const struct DirectCase* c = &DirectCases[i];
        KoCommunicationCPU* cpu = AreaCpu(c->family, c->cpuCode, c->selector);
        /* The areas of code 146 are stacked down from 0x44000: 2048 bytes of comments begin at
           0x43800, 16384 bytes of file registers at 0x3F800, 8192 of latch data at 0x3D800 and
           8192 of trace at 0x3B800. Changing a size in AreaCpu moves all the areas below it. */
        Check(KO_AS(ParameterAddressGet, c->operation)(cpu) == c->value, c->why);
        KO(DeleteCPU)(cpu);
    }
}

/* Two expected sizes for one object, before and after it receives a second parameter record. */
struct SizeCase {
    const char* operation;
    uint32_t size;      /* after the first record */
    uint32_t sizeAfter; /* after the second, whose presence bits are clear */
    const char* why;
};
/* Most sizes are returned as stored, in the record's own units. The latch data and the trace are
   either 8192 or 0, depending on their presence marks, and a stored 0xFFFF for sub program 3 is
   reported as 0, not 65535. */
static const struct SizeCase SizeCases[] = {
    {"MainProgramSizeGet", 11, 11, "bytes 0-1"},
    {"Sub1ProgramSizeGet", 12, 12, "bytes 2-3"},
    {"FileRSizeGet", 13, 13, "bytes 4-5"},
    {"CommentSizeGet", 14, 14, "bytes 6-7"},
    {"MainMiconSizeGet", 15, 15, "bytes 8-9"},
    {"StatusLatchDataSizeGet", 8192, 0, "8192 while bit 0 of byte 12 is set"},
    {"StatusLatchFileRSizeGet", 13, 13, "the file registers' size while bit 1 is set"},
    {"SamplingTraceSizeGet", 8192, 0, "8192 while byte 16 is 0xFF"},
    {"ExtendCommentSizeGet", 17, 17, "bytes 68-69"},
    {"Sub3ProgramSizeGet", 0, 0, "0xFFFF marks no sub program 3"},
    {"CasetSizeGet", 0x18000, 0x18000, "cassette type 6"},
};

/* Sizes as ParameterWorkSet stored them; a second record resets the
 * status latch data and sampling trace sizes it does not mark present. */
static void Sizes(void) {
    KoCommunicationCPU* cpu = CpuCreate(Robin);
    uint8_t parameter[96];
    memset(parameter, 0, sizeof parameter);
    /* Each field gets a small number of its own, so a getter that read its neighbour's bytes would
       return a visibly wrong size. */
    parameter[0] = 11, parameter[2] = 12, parameter[4] = 13, parameter[6] = 14;
    parameter[8] = 15, parameter[10] = 16, parameter[12] = 0x03, parameter[16] = 0xFF;
    parameter[68] = 17, parameter[70] = 18, parameter[72] = 0xFF, parameter[73] = 0xFF;
    parameter[74] = 19;
    KO(CasetTypeSet)(cpu, 6);
    KO(ParameterWorkSet)(cpu, parameter);
    for (size_t i = 0; i < sizeof SizeCases / sizeof SizeCases[0]; ++i)
        Check(KO_AS(MainProgramSizeGet, SizeCases[i].operation)(cpu) == SizeCases[i].size,
              SizeCases[i].why);
    /* Clears bit 0 of byte 12 but leaves bit 1, so the latched file registers keep their 13 while
       the latch data drops to 0. 0xFE differs from 0xFF in one bit, which is enough to take the
       trace away. */
    parameter[12] = 0x02, parameter[16] = 0xFE;
    /* Sent to the same object on purpose: a new one would start without the 8192s and could not
       show that they are reset. */
    KO(ParameterWorkSet)(cpu, parameter);
    for (size_t i = 0; i < sizeof SizeCases / sizeof SizeCases[0]; ++i)
        Check(KO_AS(MainProgramSizeGet, SizeCases[i].operation)(cpu) == SizeCases[i].sizeAfter,
              SizeCases[i].why);
    KO(DeleteCPU)(cpu);
}

/* The index is signed, so that a negative one can be passed as it is. */
struct PICase {
    enum Family family;
    int32_t index;
    uint32_t result;
    uint32_t value;
    const char* why;
};
static const struct PICase PICases[] = {
    {Heron, 2, 0, 0x0794C0, "Heron's entry 2"},
    {Lark, 1, 0, 0x071DC0, "Lark's entry 1"},
    {Wren, 2, 0, 0, "Wren's entry 2 is 0, and written"},
    {Heron, 4, ResultAreaNotAvailable, 0, "index 4 is past the four entries"},
    {Heron, -1, ResultAreaNotAvailable, 0, "a negative index crosses as itself"},
};

static void PITableEntries(void) {
    for (size_t i = 0; i < sizeof PICases / sizeof PICases[0]; ++i) {
        const struct PICase* c = &PICases[i];
        KoCommunicationCPU* cpu = CpuCreate(c->family);
        uint32_t value = 0xAAAAAAAA;
        /* The table has entries 0 to 3 and needs no settings. An entry may itself be 0, so the
           result and not the value tells success; for Wren's entry 2 the preset must be replaced
           by 0, while a refused index must leave it alone. */
        Check(KO(PITableAddressGet)(cpu, c->index, &value) == c->result, c->why);
        Check(value == (c->result == 0 ? c->value : 0xAAAAAAAA), c->why);
        KO(DeleteCPU)(cpu);
    }
}

/* The two masks belong to different checks: casetProtect is for the cassette ranges, kiteProtect
   for the Kite ranges, which count only while kiteFlag is 1. The address range includes last. */
struct ProtectCase {
    const char* check;
    enum Family family;
    uint32_t cpuCode;
    uint32_t casetProtect;
    uint32_t kiteProtect;
    uint8_t kiteFlag; /* byte 51 of system data 3 */
    int32_t first, last;
    uint32_t result;
    const char* why;
};
/* An answer of 0 does not mean that no byte of the range is guarded. For 161 the range must lie
   wholly inside: 0x10000 to 0x13FFF is protected, yet one byte more answers 0. The third cassette
   range of 146 also answers for a partial overlap, but not if the request begins below 0x20000. */
static const struct ProtectCase ProtectCases[] = {
    {"WriteProtectCheck", Wren, 161, 1, 0, 0, 0x10000, 0x13FFF, ResultWriteProtected,
     "161: inside its fixed range"},
    {"WriteProtectCheck", Wren, 161, 1, 0, 0, 0x10000, 0x14000, 0, "161: one byte past it"},
    {"WriteProtectCheck", Wren, 161, 3, 0, 0, 0x10000, 0x13FFF, 0, "161: protect bits 3 are not 1"},
    {"WriteProtectCheck", Lark, 146, 0x04, 0, 0, 0x29000, 0x29FFF, ResultWriteProtected,
     "inside the third cassette range"},
    {"WriteProtectCheck", Lark, 146, 0x04, 0, 0, 0x2B000, 0x2C000, ResultWriteProtected,
     "overlapping its end"},
    {"WriteProtectCheck", Lark, 146, 0x04, 0, 0, 0x1F000, 0x29000, 0,
     "beginning below 0x20000 is not compared"},
    {"WriteProtectCheck", Lark, 146, 0x04, 0, 0, 0x2C000, 0x2CFFF, 0,
     "the next range is not guarded by 0x04"},
    {"WriteProtectCheck", Plover, 146, 0x80, 0, 0, 0x40000, 0x43FFF, ResultWriteProtected,
     "the last switch guards up to 0x43FFF"},
    {"WriteProtectCheck", Plover, 146, 0x80, 0, 0, 0x40000, 0x44000, 0,
     "ending past 0x43FFF is not compared"},
    {"WriteProtectCheck", Wren, 131, 0, 0, 0, 0x20000, 0x20001, ResultNotSupported,
     "131 asks the Kite check, which Wren lacks"},
    {"WriteProtectCheck", Heron, 131, 0, 0x20, 0, 0xA8000, 0xA8FFF, 0,
     "Heron's Kite check disarmed answers 0"},
    {"WriteProtectCheck", Heron, 131, 0, 0x20, 1, 0xA8000, 0xA8FFF, ResultWriteProtected,
     "armed, Kite switch 0x20 guards 0xA0000 up"},
    {"KiteWriteProtectCheck", Robin, 146, 0, 0x20, 1, 0x800000, 0x800001, ResultWriteProtected,
     "and 0x800000 up"},
    {"KiteWriteProtectCheck", Egret, 146, 0, 0x20, 2, 0xA8000, 0xA8FFF, 0,
     "a flag of 2 does not arm it"},
    {"KiteWriteProtectCheck", Heron, 146, 0, 0xFF, 1, 0xBBFFFF, 0xBC0000, 0,
     "nor is a range ending at 0xBC0000 compared"},
};

static void WriteProtection(void) {
    for (size_t i = 0; i < sizeof ProtectCases / sizeof ProtectCases[0]; ++i) {
        const struct ProtectCase* c = &ProtectCases[i];
        KoCommunicationCPU* cpu = CpuCreate(c->family);
        uint8_t systemData3[56];
        memset(systemData3, 0, sizeof systemData3);
        /* The Kite check is armed by this byte being exactly 1; the rows with 0 and 2 leave it
           disarmed although their switch is on. */
        systemData3[51] = c->kiteFlag;
        KO(CpuCodeSet)(cpu, c->cpuCode);
        KO(CasetProtectSet)(cpu, c->casetProtect);
        KO(KiteCasetProtectSet)(cpu, c->kiteProtect);
        KO(SystemData3Set)(cpu, systemData3);
        /* With code 131 WriteProtectCheck takes its answer from the Kite check. That is why those
           rows set kiteProtect, and why Wren, which lacks that check, answers ResultNotSupported. */
        Check(KO_AS(WriteProtectCheck, c->check)(cpu, c->first, c->last) == c->result, c->why);
        KO(DeleteCPU)(cpu);
    }
}

/* Each use also counts a check of its own for the result and the flag. If the call writes nothing,
   the preset is returned and the caller's comparison fails as well. */
static uint32_t CardInformation(KoCommunicationCPU* cpu) {
    uint32_t address = 0xAAAAAAAA, flag = 0xAAAAAAAA;
    Check(KO(CardInformationAddressGet)(cpu, &address, &flag) == 0 && flag == 1,
          "CardInformationAddressGet answers 0 and flag 1");
    return address;
}

/* The code decides which group's entry is used, not the family: 147 on a Lark and 148 on a Plover
   object share the entry of group 146. */
static KoCommunicationCPU* CpuWithCode(enum Family family, uint32_t cpuCode) {
    KoCommunicationCPU* cpu = CpuCreate(family);
    KO(CpuCodeSet)(cpu, cpuCode);
    return cpu;
}

/* The card information entries are shared by every object of the process,
 * this host's own: a change made through one object is seen by all of its
 * group and stays until the DLL is unloaded. */
static void CardInformationRedirect(void) {
    /* All three objects are made before the change, so the later reads show that existing objects
       see it and not only new ones. */
    KoCommunicationCPU* cpu147 = CpuWithCode(Lark, 147);
    KoCommunicationCPU* cpu148 = CpuWithCode(Plover, 148);
    KoCommunicationCPU* cpu130 = CpuWithCode(Egret, 130);
    Check(CardInformation(cpu147) == 0x73000, "147: group 146's card information at load");
    /* The change answers 0 for 140 too, so the result does not say whether anything was
       redirected; only reading the address does. */
    Check(KO(CardInformationAddressChange)(cpu147, 140) == 0 && CardInformation(cpu147) == 0x73000,
          "140 names no group: nothing changes");
    Check(KO(CardInformationAddressChange)(cpu147, 164) == 0, "the change answers 0");
    Check(CardInformation(cpu147) == 0x70B40, "group 146 now holds group 164's address");
    Check(CardInformation(cpu148) == 0x70B40, "and so does another object of the group");
    Check(CardInformation(cpu130) == 0x7E800, "the other groups keep theirs");
    KO(DeleteCPU)(cpu147);
    KO(DeleteCPU)(cpu148);
    KO(DeleteCPU)(cpu130);
}

/* The location record holds no pointer: the same size on both widths. */
_Static_assert(sizeof(DeviceLocation) == 36, "location record, no pointer");

#include "../HostChecks.h"
#include "../HostKitChecks.h"

int main(void) {
    /* Has to come before any test, as Export looks its names up in this handle. */
    Module = LoadLibraryA("kocpu.dll");
    if (Module == NULL) {
        printf("FAILED: LoadLibrary(kocpu.dll), error %lu\n", (unsigned long)GetLastError());
        printf("0 passed, 1 failed\n");
        return 1;
    }
    printf("kocpu.dll loaded, %d-bit, %d exports to resolve\n", (int)(8 * POINTER), ExportCount);
    /* Runs first because it lists all missing names at once, where a lookup in a later test would
       stop at the first. */
    ExportsResolve();
    IdentificationExchange();
    Strings();
    RadixConversion();
    Lifecycle();
    SettingsRecords();
    BlockAddresses();
    NotProvided();
    DeviceConversions();
    DeviceChecks();
    DeviceNames();
    DeviceAddresses();
    RealConstants();
    Address3Queries();
    Out32Queries();
    DirectAddresses();
    Sizes();
    PITableEntries();
    WriteProtection();
    /* Must stay after Out32Queries. The change is not undone, and that test expects 0x73000 for
       code 147, which is 0x70B40 from here on. */
    CardInformationRedirect();
    DeviceLocations();
    Diagnoses();
    HostKitQueries();
    /* The tests have released their objects and strings by now. No export may be called after
       this, and what follows uses only the host's own code; the check is made before the totals
       are printed, so it is counted in them. */
    Check(FreeLibrary(Module) != 0, "FreeLibrary runs the detach");
    printf("%d passed, %d failed\n", Passed, Failed);
    return Failed == 0 ? 0 : 1;
}
