/* A tiny host built against the installed module: the installed header and
 * library must be the same release and answer through the C interface. */
#include <kocpu/kocpu.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    KoCommunicationCPU* cpu = CommunicationCPULark();
    uint8_t record[32];
    KoString text = KoStringCreate("1A");
    int32_t value = 0;
    int ok = cpu != NULL;
    memset(record, 0, sizeof record);
    ok = ok && SetCpuData(cpu, KOCPU_CPUDATA_VERSION, record) == 0;
    ok = ok && record[0] == KOCPU_VERSION_MAJOR && record[1] == KOCPU_VERSION_MINOR &&
         record[2] == KOCPU_VERSION_PATCH;
    ok = ok && RadixConvert(cpu, text, 16, &value) == 0 && value == 26;
    KoStringRelease(text);
    DeleteCPU(cpu);
    printf("consumer: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
