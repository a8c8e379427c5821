/* A host's set-up of two CPU objects on a built-in default configuration: the
 * settings in their set-up order, a few designations converted, the memory
 * map and the extended file register blocks the objects offer. */
#include <stdio.h>
#include <string.h>

#include "kocpu/kocpu.h"

/* A 64 KB cassette (type 5) holding a main program of 4096 words, 2048 file
 * register words and 512 comment words; 1024 points of D, 2048 of M. */
static void DefaultConfigurationStore(KoCommunicationCPU* cpu) {
    uint8_t parameter[96];
    uint8_t systemData1[41];
    uint8_t systemData2[96];
    uint8_t blockMap[72];
    memset(parameter, 0, sizeof parameter);
    memset(systemData1, 0, sizeof systemData1);
    memset(systemData2, 0, sizeof systemData2);
    memset(blockMap, 0, sizeof blockMap);
    /* Two-byte values go in low byte first: 0x00, 0x10 is 0x10 << 8 = 4096. SettingsPrint puts
       them together the same way. */
    parameter[0] = 0x00, parameter[1] = 0x10;       /* main program 4096 words */
    parameter[4] = 0x00, parameter[5] = 0x08;       /* file registers 2048 words */
    parameter[6] = 0x00, parameter[7] = 0x02;       /* comments 512 words */
    systemData1[0] = 0x00, systemData1[1] = 0x08;   /* X and Y: 2048 points */
    systemData1[2] = 0x00, systemData1[3] = 0x08;   /* M, L, S: 2048 points */
    systemData1[12] = 0x00, systemData1[13] = 0x04; /* D: 1024 points */
    systemData1[35] = 0x00, systemData1[36] = 0x01; /* SM: 256 points */
    systemData1[37] = 0x00, systemData1[38] = 0x01; /* SD: 256 points */
    systemData1[39] = 0x00, systemData1[40] = 0x08; /* R: the 2048 file registers */
    /* One bit per block, counted from bit 0: 0x0E is binary 1110, so bits 1, 2 and 3 are set and
       the zeroed rest marks no other block. */
    blockMap[0] = 0x0E;                             /* blocks 1, 2 and 3 present */

    CpuCodeSet(cpu, 146);
    /* 0x04 is bit 2, counted from 0, so it covers the bytes 0x8000 to 0xBFFF of the cassette. */
    CasetProtectSet(cpu, 0x04); /* the third 16 KB of the cassette */
    RomRamOperationSet(cpu, 1);
    E2RomRamOperationSet(cpu, 0);
    SystemData2Set(cpu, systemData2);
    CasetTypeSet(cpu, 5);
    ParameterWorkSet(cpu, parameter);
    StatusLatchSizeSet(cpu, 0);
    SystemData1Set(cpu, systemData1);
    ExtendFileRSet(cpu, blockMap);
}

static void SettingsPrint(const char* family, KoCommunicationCPU* cpu) {
    printf("%s\n", family);
    printf("  cassette type %u, operation mode %u, series CPU code %u\n", CasetTypeGet(cpu),
           RomRamOperationGet(cpu), NestcpuCodeGet(cpu));
    /* As large as the buffer given to ParameterWorkSet, since ParameterWorkGet is told no length. */
    uint8_t parameter[96];
    ParameterWorkGet(cpu, parameter);
    printf("  main program %u words, file registers %u words, comments %u words\n",
           parameter[0] | parameter[1] << 8, parameter[4] | parameter[5] << 8,
           parameter[6] | parameter[7] << 8);
    /* DefaultConfigurationStore marks blocks 1 to 3 as present but not 10, 11 and 29, so the list
       asks for both kinds. */
    static const int32_t blocks[] = {1, 2, 3, 10, 11, 29};
    for (size_t i = 0; i < sizeof blocks / sizeof blocks[0]; ++i) {
        int32_t block = blocks[i];
        uint32_t address = 0;
        uint32_t result = ExtendFileRBlockNumberAddressGet(cpu, block, &address);
        if (result == 0) {
            printf("  block %2d starts at 0x%06X\n", block, address);
        } else {
            printf("  block %2d: %s\n", block, ResultCodeTextGet(result));
        }
    }
}

static void DesignationsPrint(KoCommunicationCPU* cpu) {
    static const char* const designations[] = {"D100",  "X1F", "K4M0",      "D100.F",
                                               "M9000", "R5",  "ER1\\R100", "XG0"};
    printf("  designation  result\n");
    for (size_t i = 0; i < sizeof designations / sizeof designations[0]; ++i) {
        KoString text = KoStringCreate(designations[i]);
        uint8_t address[3] = {0, 0, 0};
        /* When the count does not fit, DeviceConvert overwrites it with what still fits, so it is
           set again for each designation. */
        int32_t count = -1;
        int32_t deviceType = 0;
        int32_t deviceNumber = 0;
        /* The request carries pointers, and DeviceConvert writes its answers into these locals.
           They are printed only when the result is 0, because a refusal leaves type, number and
           address unwritten. */
        DeviceConvertRequest request = {&text, address, &count, &deviceType, &deviceNumber};
        uint32_t result = DeviceConvert(cpu, &request);
        if (result == 0) {
            /* The address comes low byte first: the bytes C8, 88, 00 give 0xC8 | 0x88 << 8 =
               0x0088C8. */
            printf("  %-11s  address 0x%06X  type 0x%05X  number %d\n", designations[i],
                   (unsigned)(address[0] | address[1] << 8 | address[2] << 16),
                   (unsigned)deviceType, deviceNumber);
        } else {
            printf("  %-11s  0x%07X %s\n", designations[i], result, ResultCodeTextGet(result));
        }
        KoStringRelease(text);
    }
}

/* What a host tells its user about a designation: the diagnosis names the
 * reason, the bytes at fault, a sentence with the object's own ranges, and a
 * designation that would be accepted, where one is plain. */
static void DiagnosesPrint(KoCommunicationCPU* cpu) {
    /* With the 1024 points of D set above, D1024 is one past the last number, 1023. K9M0 asks for
       9 digits where a type word holds 1 to 8. */
    static const char* const designations[] = {"d100", "XG0", "K9M0", "D100.G", "D1024"};
    for (size_t i = 0; i < sizeof designations / sizeof designations[0]; ++i) {
        /* Access mode 1 gives the same parse as DeviceConvert. The diagnosis leaves the record's
           name NULL, so the designation is the only string of the record to release. */
        DeviceDesignationRecord record = {KoStringCreate(designations[i]), -1, 1, NULL, 0, 0, 0};
        DeviceDesignationDiagnosis diagnosis;
        uint32_t result = DeviceDesignationDiagnose(cpu, &record, &diagnosis);
        /* The diagnosis is neither read nor released on this result. In the other branch both of
           its strings are the caller's to release. */
        if (result == ResultNoMemory) {
            printf("  %-8s  no memory for the diagnosis\n", designations[i]);
        } else {
            printf("  %-8s  %s at %d+%d: %s", designations[i],
                   DesignationReasonNameGet(diagnosis.reason), diagnosis.position, diagnosis.length,
                   KoStringTextGet(diagnosis.message));
            if (diagnosis.suggestion != NULL) {
                printf(" Did you mean %s?", KoStringTextGet(diagnosis.suggestion));
            }
            printf("\n");
            KoStringRelease(diagnosis.message);
            KoStringRelease(diagnosis.suggestion);
        }
        KoStringRelease(record.designation);
    }
}

/* The reverse question: which device points lie in a byte. */
static void LocationsPrint(KoCommunicationCPU* cpu, uint32_t address) {
    DeviceLocation locations[8];
    int32_t found = 0;
    if (DeviceLocationGet(cpu, address, locations, 8, &found) != 0) return;
    printf("  byte 0x%06X holds", address);
    /* The second bound keeps the loop inside the array should found exceed the room given. */
    for (int32_t i = 0; i < found && i < 8; ++i) {
        printf(" %s (%d point%s)", locations[i].designation, locations[i].pointCount,
               locations[i].pointCount == 1 ? "" : "s");
    }
    printf("%s\n", found == 0 ? " no device" : "");
}

/* An area whose address comes back directly, with its size where it has one. */
static void AreaPrint(const char* area, uint32_t address, uint32_t size) {
    /* The address and a failure share one return value, so the two codes are ruled out before it
       is printed as an address. The size matters only after that. */
    if (address == ResultNotSupported || address == ResultAreaNotAvailable) {
        printf("  %-27s  %s\n", area, ResultCodeTextGet(address));
    } else if (size == ResultNotSupported) {
        printf("  %-27s  0x%06X\n", area, address);
    } else {
        printf("  %-27s  0x%06X  %u bytes\n", area, address, size);
    }
}

/* Unlike in AreaPrint, the result comes separately. The address bytes are read only when it is 0,
   so the caller's buffer may still be unset after a refusal. */
static void Address3Print(const char* area, uint32_t result, const uint8_t* address,
                          unsigned present) {
    if (result != 0) {
        printf("  %-27s  %s\n", area, ResultCodeTextGet(result));
    } else {
        printf("  %-27s  0x%06X  present %u\n", area,
               (unsigned)(address[0] | address[1] << 8 | address[2] << 16), present);
    }
}

static void MemoryMapPrint(KoCommunicationCPU* cpu) {
    printf("  area                         address\n");
    AreaPrint("parameters", ParameterAddressGet(cpu), 4096);
    /* Program, comment and file register sizes are doubled from words to bytes, so 4096 words
       print as 8192 bytes. The sizes of the sampling trace and the status latch data are passed on
       as they come. */
    AreaPrint("main program", MainProgramAddressGet(cpu), 2 * MainProgramSizeGet(cpu));
    AreaPrint("sub program 1", Sub1ProgramAddressGet(cpu), 2 * Sub1ProgramSizeGet(cpu));
    AreaPrint("comments", CommentAddressGet(cpu), 2 * CommentSizeGet(cpu));
    AreaPrint("sampling trace", SamplingTraceAddressGet(cpu), SamplingTraceSizeGet(cpu));
    AreaPrint("status latch data", StatusLatchDataAddressGet(cpu), StatusLatchDataSizeGet(cpu));
    AreaPrint("status latch file registers", StatusLatchFileRAddressGet(cpu),
              2 * StatusLatchFileRSizeGet(cpu));
    /* No size is asked for here: passing ResultNotSupported makes AreaPrint leave out the byte
       count. */
    AreaPrint("monitor work", MoniterWorkAddressGet(cpu), ResultNotSupported);
    /* The four calls below share address, flag and result, so each answer has to be printed before
       the next call. Address3Print reads only the first three bytes. */
    uint8_t address[4];
    uint8_t flag = 0;
    uint32_t result = ParameterWorkAddressGet(cpu, address, &flag);
    Address3Print("parameter work", result, address, flag);
    result = RunFlagAddressGet(cpu, address, &flag);
    Address3Print("run flag", result, address, flag);
    result = MemoryCasetInfomation1AddressGet(cpu, address, &flag);
    Address3Print("memory cassette info 1", result, address, flag);
    result = SubProgramMemoryAddressGet(cpu, address, &flag);
    Address3Print("sub program memory", result, address, flag);
    uint32_t card = 0;
    uint32_t cardFlag = 0;
    result = CardInformationAddressGet(cpu, &card, &cardFlag);
    printf("  %-27s  0x%06X  present %u\n", "card information", card, cardFlag);
    /* The answer is printed as text whatever it is, so permission and refusal share this one line. */
    printf("  write to 0x29000-0x29FFF: %s\n",
           ResultCodeTextGet(WriteProtectCheck(cpu, 0x29000, 0x29FFF)));
}

int main(void) {
    KoCommunicationCPU* wren = CommunicationCPUWren();
    KoCommunicationCPU* heron = CommunicationCPUHeron();
    if (wren == NULL || heron == NULL) return 1;
    /* Both objects get the same settings before anything is asked of them, so the sections printed
       for both can be compared family against family. */
    DefaultConfigurationStore(wren);
    DefaultConfigurationStore(heron);
    SettingsPrint("Wren", wren);
    DesignationsPrint(wren);
    DiagnosesPrint(wren);
    LocationsPrint(wren, 0x88C8);
    LocationsPrint(wren, 0x8400);
    MemoryMapPrint(wren);
    SettingsPrint("Heron", heron);
    DesignationsPrint(heron);
    MemoryMapPrint(heron);
    DeleteCPU(wren);
    DeleteCPU(heron);
    return 0;
}
