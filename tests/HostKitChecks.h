/* What a host kit asks instead of restating it, asked by every C host: the
 * device vocabulary, the file register area, the write-protect windows and
 * strings made from a pointer and a length. The host supplies Check, the
 * families and CpuCreate as for HostChecks.h, and KO where it calls through
 * resolved pointers. */
#ifndef KOCPU_TESTS_HOST_KIT_CHECKS_H
#define KOCPU_TESTS_HOST_KIT_CHECKS_H

#include <string.h>

#include "kocpu/kocpu.h"

#ifndef KO
#define KO(name) name
#endif

/* The entry of the named device, found by walking the indices from 0. */
static int VocabularyFind(KoCommunicationCPU* cpu, const char* name, DeviceVocabulary* entry) {
    uint32_t index;
    for (index = 0; index < 64; ++index) {
        memset(entry, 0, sizeof *entry);
        entry->size = sizeof *entry;
        if (KO(DeviceVocabularyGet)(cpu, index, entry) != 0) return 0;
        if (strncmp(entry->name, name, sizeof entry->name) == 0) return 1;
    }
    return 0;
}

static void HostKitQueries(void) {
    uint8_t points[41];
    uint8_t parameters[96];
    DeviceVocabulary entry;
    WriteProtectWindow window;
    KoStringBorrowed holder;
    KoString text;
    DeviceDesignationRecord record;
    KoCommunicationCPU* wren = CpuCreate(Wren);
    KoCommunicationCPU* lark = CpuCreate(Lark);
    const char nul[] = {'D', '1', '0', '0', '\0'};

    memset(points, 0, sizeof points);
    points[KOCPU_SYSTEM_DATA1_D] = 0x00; /* 1024 points of D */
    points[KOCPU_SYSTEM_DATA1_D + 1] = 0x04;
    points[KOCPU_SYSTEM_DATA1_XY] = 0x00; /* 2048 of X and Y */
    points[KOCPU_SYSTEM_DATA1_XY + 1] = 0x08;
    memset(parameters, 0, sizeof parameters);
    parameters[KOCPU_PARAMETER_FILE_REGISTER_SIZE] = 0x00; /* 1024 file register words */
    parameters[KOCPU_PARAMETER_FILE_REGISTER_SIZE + 1] = 0x04;
    KO(CasetTypeSet)(wren, 0); /* 0x24000 bytes */
    KO(ParameterWorkSet)(wren, parameters);
    KO(SystemData1Set)(wren, points);
    KO(SystemData1Set)(lark, points);

    Check(VocabularyFind(wren, "D", &entry) && entry.unit == KOCPU_UNIT_WORD && entry.radix == 10 &&
              entry.firstNumber == 0 && entry.numberEnd == 9000 && entry.pointCount == 1024 &&
              entry.baseAddress == 0x8800,
          "Wren's D: a decimal word device below 9000, 1024 points from 0x8800");
    Check(
        VocabularyFind(wren, "SD", &entry) && entry.firstNumber == 9000 && entry.pointCount == 256,
        "Wren's SD from 9000, 256 points whatever is stored");
    Check(VocabularyFind(wren, "R", &entry) && entry.baseAddress == 0x44000 - 2 * 1024 &&
              KO(FileRAddressGet)(wren) == 0x44000 - 2 * 1024,
          "R from the file register area below the cassette top");
    Check(VocabularyFind(lark, "X", &entry) && entry.radix == 16 && entry.unit == KOCPU_UNIT_BIT &&
              entry.pointCount == 2048,
          "Lark's X: a hexadecimal bit device");
    Check(KO(DeviceVocabularyGet)(wren, 22, NULL) == 0 &&
              KO(DeviceVocabularyGet)(wren, 23, NULL) == ResultDeviceNameError,
          "23 devices on Wren, the index past them refused");

    KO(CpuCodeSet)(wren, 161);
    Check(KO(WriteProtectWindowGet)(wren, 0, &window) == 0 &&
              window.check == KOCPU_CHECK_WRITE_PROTECT && window.first == 0x10000 &&
              window.last == 0x13FFF &&
              KO(WriteProtectWindowGet)(wren, 1, &window) == ResultAreaNotAvailable,
          "CPU code 161: one fixed protect window");

    text = KO(KoStringBytesCreate)(nul, 5);
    Check(text != NULL && KO(KoStringLengthGet)(text) == 5, "a copy keeps the NUL in its length");
    KO(KoStringRelease)(text);
    memset(&record, 0, sizeof record);
    record.count = -1;
    record.accessMode = 1;
    record.designation = KO(KoStringBorrow)(&holder, nul, 5);
    Check(KO(DeviceCheckConvert)(wren, &record) != 0, "a NUL inside is part of the text");
    record.designation = KO(KoStringBorrow)(&holder, nul, 4);
    Check(KO(DeviceCheckConvert)(wren, &record) == 0 && record.radix == 10,
          "the four bytes D100 convert");
    KO(KoStringRelease)(record.deviceName);
    KO(DeleteCPU)(wren);
    KO(DeleteCPU)(lark);
}

#endif
