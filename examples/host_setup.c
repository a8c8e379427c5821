/* A host's set-up of two CPU objects on a built-in default configuration: the
 * settings in their set-up order, what the objects derive from them, and the
 * extended file register blocks they offer. */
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
    parameter[0] = 0x00, parameter[1] = 0x10; /* main program 4096 words */
    parameter[4] = 0x00, parameter[5] = 0x08; /* file registers 2048 words */
    parameter[6] = 0x00, parameter[7] = 0x02; /* comments 512 words */
    systemData1[0] = 0x00, systemData1[1] = 0x08;  /* X and Y: 2048 points */
    systemData1[2] = 0x00, systemData1[3] = 0x08;  /* M, L, S: 2048 points */
    systemData1[12] = 0x00, systemData1[13] = 0x04; /* D: 1024 points */
    blockMap[0] = 0x0E;                             /* blocks 1, 2 and 3 present */

    CpuCodeSet(cpu, 146);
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
    uint8_t parameter[96];
    ParameterWorkGet(cpu, parameter);
    printf("  main program %u words, file registers %u words, comments %u words\n",
           parameter[0] | parameter[1] << 8, parameter[4] | parameter[5] << 8,
           parameter[6] | parameter[7] << 8);
    for (int32_t block = 1; block <= 12; ++block) {
        uint32_t address = 0;
        uint32_t result = ExtendFileRBlockNumberAddressGet(cpu, block, &address);
        if (result == 0) {
            printf("  block %2d starts at 0x%06X\n", block, address);
        } else {
            printf("  block %2d: %s\n", block, ResultCodeTextGet(result));
        }
    }
}

int main(void) {
    KoCommunicationCPU* wren = CommunicationCPUWren();
    KoCommunicationCPU* heron = CommunicationCPUHeron();
    if (wren == NULL || heron == NULL) return 1;
    DefaultConfigurationStore(wren);
    DefaultConfigurationStore(heron);
    SettingsPrint("Wren", wren);
    SettingsPrint("Heron", heron);
    DeleteCPU(wren);
    DeleteCPU(heron);
    return 0;
}
