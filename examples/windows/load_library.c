/* A Windows host that loads kocpu.dll at run time: LoadLibrary by name and
 * GetProcAddress for each function it calls, no import library and no link
 * to the module at all. Each pointer takes its type from kocpu.h, so the
 * arguments go over in the DLL's calling convention (__cdecl) on 32-bit as on
 * 64-bit; a name the DLL lacks (an older DLL) is found at start, not at the
 * first call.
 *
 *   x86_64-w64-mingw32-gcc load_library.c -I include        (or: cl /I include load_library.c)
 */
#include <stdio.h>
#include <windows.h>

#include "kocpu/kocpu.h"

/* The DLL's functions this host calls, resolved once. */
static struct {
    __typeof__(&CommunicationCPUWren) create;
    __typeof__(&DeleteCPU) destroy;
    __typeof__(&SystemData1Set) systemData1Set;
    __typeof__(&KoStringCreate) stringCreate;
    __typeof__(&KoStringRelease) stringRelease;
    __typeof__(&DeviceConvert) convert;
    __typeof__(&ResultCodeNameGet) resultName;
} Kocpu;

/* GetProcAddress answers a generic function pointer: it goes through
 * void (*)(void) to the declared type. */
typedef void (*AnyFunction)(void);
static AnyFunction Resolve(HMODULE module, const char* name, int* missing) {
    AnyFunction function = (AnyFunction)GetProcAddress(module, name);
    if (function == NULL) {
        fprintf(stderr, "kocpu.dll has no %s\n", name);
        ++*missing;
    }
    return function;
}
#define RESOLVE(field, name) Kocpu.field = (__typeof__(Kocpu.field))Resolve(module, #name, &missing)

int main(void) {
    HMODULE module = LoadLibraryA("kocpu.dll");
    if (module == NULL) {
        fprintf(stderr, "kocpu.dll not found (error %lu)\n", GetLastError());
        return 2;
    }
    int missing = 0;
    RESOLVE(create, CommunicationCPUWren);
    RESOLVE(destroy, DeleteCPU);
    RESOLVE(systemData1Set, SystemData1Set);
    RESOLVE(stringCreate, KoStringCreate);
    RESOLVE(stringRelease, KoStringRelease);
    RESOLVE(convert, DeviceConvert);
    RESOLVE(resultName, ResultCodeNameGet);
    if (missing != 0) return 2;

    KoCommunicationCPU* cpu = Kocpu.create();
    if (cpu == NULL) return 2;
    uint8_t systemData1[KOCPU_SYSTEM_DATA1_SIZE] = {0}; /* u16 point counts */
    systemData1[KOCPU_SYSTEM_DATA1_D + 1] = 0x04;       /* 1024 points of D */
    Kocpu.systemData1Set(cpu, systemData1);
    KoString text = Kocpu.stringCreate("D100");
    uint8_t address[3] = {0, 0, 0};
    int32_t count = -1, deviceType = 0, deviceNumber = 0;
    DeviceConvertRequest request = {&text, address, &count, &deviceType, &deviceNumber};
    const uint32_t result = Kocpu.convert(cpu, &request);
    if (result == 0) {
        printf("D100 address 0x%06X number %d\n",
               (unsigned)(address[0] | address[1] << 8 | address[2] << 16), (int)deviceNumber);
    } else {
        printf("D100 refused: %s\n", Kocpu.resultName(result));
    }
    Kocpu.stringRelease(text);
    Kocpu.destroy(cpu);
    FreeLibrary(module);
    return result == 0 ? 0 : 1;
}
