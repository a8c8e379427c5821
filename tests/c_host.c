/* A C99 host: the public header compiles as C and a few exports answer
 * through the shared library as they do for any host. */
#include <stdio.h>
#include <string.h>

#include "kocpu/kocpu.h"

/* Creates one Finch object, asks it for a few answers through the C interface and deletes it, then
   calls three further groups. A failed Check prints its text and adds to this count but lets the
   run go on; main turns the count into the exit code. */
static int failures = 0;

static void Check(int condition, const char* what) {
    if (!condition) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

/* The values index the factory table in CpuCreate, so both keep one order and FamilyCount stays
   last. */
enum Family { Wren, Finch, Lark, Heron, Egret, Plover, Robin, FamilyCount };

static KoCommunicationCPU* CpuCreate(enum Family family) {
    typedef KoCommunicationCPU* (*Factory)(void);
    static const Factory factories[FamilyCount] = {
        CommunicationCPUWren,  CommunicationCPUFinch,  CommunicationCPULark, CommunicationCPUHeron,
        CommunicationCPUEgret, CommunicationCPUPlover, CommunicationCPURobin};
    return factories[family]();
}

#include "HostChecks.h"
#include "HostKitChecks.h"

int main(void) {
    KoCommunicationCPU* cpu = CommunicationCPUFinch();
    Check(cpu != NULL, "factory");
    Check(NestcpuCodeGet(cpu) == 130, "series CPU code starts at 130");
    KoString text = KoStringCreate("ff");
    /* Starts at -1 so a call that returns 0 without writing still fails; "ff" gives 15 * 16 + 15 =
       255. */
    int32_t value = -1;
    Check(RadixConvert(cpu, text, 16, &value) == 0 && value == 255, "ff in radix 16");
    Check(strcmp(KoStringTextGet(text), "ff") == 0, "the host's string is only borrowed");
    KoStringRelease(text);
    Check(KiteWriteProtectCheck(cpu, 0, 1) == ResultNotSupported, "Finch has no Kite protection");
    Check(strlen(ResultCodeTextGet(ResultDeviceNameError)) > 0, "result code text");
    DeleteCPU(cpu);
    DeleteCPU(NULL);
    DeviceLocations();
    Diagnoses();
    HostKitQueries();
    /* The whole run counts as one test: three failed checks still print "0 passed, 1 failed". */
    printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}
