/* A Windows host linked to kocpu.dll through an import library: it compiles
 * against kocpu.h (which declares every function __declspec(dllimport) and
 * __cdecl) and the linker resolves the names from the import library, so the
 * DLL is loaded with the program and no function is looked up by hand.
 *
 *   mingw:                x86_64-w64-mingw32-gcc linked_host.c -I include -L bin -lkocpu
 *                         (libkocpu.dll.a, made by the DLL's own link)
 *   Microsoft's compiler: cl /W4 /I include linked_host.c kocpu.lib
 *                         (kocpu.lib made from kocpu.def:
 *                          lib /def:kocpu.def /machine:x64 /out:kocpu.lib)
 *
 * kocpu.dll must lie beside the program or on the PATH when it starts. */
#include <stdio.h>
#include <string.h>

#include "kocpu/kocpu.h"

int main(void) {
    static const char* const designations[] = {"D100", "X1F", "D1024"};
    KoCommunicationCPU* cpu = CommunicationCPUWren();
    if (cpu == NULL) return 2;
    /* The point counts the CPU reported (u16, least significant byte first):
     * 2048 X and Y, 1024 D. */
    uint8_t systemData1[KOCPU_SYSTEM_DATA1_SIZE];
    memset(systemData1, 0, sizeof systemData1);
    systemData1[KOCPU_SYSTEM_DATA1_XY + 1] = 0x08;
    systemData1[KOCPU_SYSTEM_DATA1_D + 1] = 0x04;
    SystemData1Set(cpu, systemData1);
    int refused = 0;
    for (size_t i = 0; i < sizeof designations / sizeof designations[0]; ++i) {
        KoString text = KoStringCreate(designations[i]);
        uint8_t address[3] = {0, 0, 0};
        int32_t count = -1, deviceType = 0, deviceNumber = 0;
        DeviceConvertRequest request = {&text, address, &count, &deviceType, &deviceNumber};
        const uint32_t result = DeviceConvert(cpu, &request);
        if (result == 0) {
            printf("%-6s address 0x%06X number %d\n", designations[i],
                   (unsigned)(address[0] | address[1] << 8 | address[2] << 16), (int)deviceNumber);
        } else {
            printf("%-6s refused: %s\n", designations[i], ResultCodeNameGet(result));
            ++refused;
        }
        KoStringRelease(text);
    }
    DeleteCPU(cpu);
    return refused == 1 ? 0 : 1; /* D1024 lies past the 1024 points of D */
}
