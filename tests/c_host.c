/* A C99 host: the public header compiles as C and a few exports answer
 * through the shared library as they do for any host. */
#include <stdio.h>
#include <string.h>

#include "kocpu/kocpu.h"

static int failures = 0;

static void Check(int condition, const char* what) {
    if (!condition) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

/* The diagnosis of a C host: every family answers with every field filled,
 * the result DeviceCheckConvert gives, and strings the host releases. A new
 * object has no points, so only Robin's ED100 (8192 points from the start)
 * converts and is suggested. */
static void DiagnosisCheck(void) {
    typedef KoCommunicationCPU* (*Factory)(void);
    static const Factory factories[7] = {
        CommunicationCPUWren,  CommunicationCPUFinch,  CommunicationCPULark, CommunicationCPUHeron,
        CommunicationCPUEgret, CommunicationCPUPlover, CommunicationCPURobin};
    static const char* const texts[7] = {"d100", "d100", "d100", "d100", "d100", "w100", "ed100"};
    int family;
    for (family = 0; family < 7; ++family) {
        KoCommunicationCPU* cpu = factories[family]();
        KoString text = KoStringCreate(texts[family]);
        DeviceDesignationRecord record;
        DeviceDesignationDiagnosis diagnosis;
        uint32_t check;
        uint32_t answer;
        memset(&record, 0, sizeof record);
        record.designation = text;
        record.count = -1;
        record.accessMode = 1;
        memset(&diagnosis, 0xA5, sizeof diagnosis);
        answer = DeviceDesignationDiagnose(cpu, &record, &diagnosis);
        check = DeviceCheckConvert(cpu, &record);
        Check(answer == ResultDeviceNameError && diagnosis.result == check, "lower case refused");
        Check(diagnosis.reason == ReasonLowerCase, "the reason is lower case");
        Check(diagnosis.position == 0 && diagnosis.length == (family == 6 ? 2 : 1),
              "the lower-case name at fault");
        Check(KoStringLengthGet(diagnosis.message) > 0, "a message");
        if (family == 6) {
            Check(strcmp(KoStringTextGet(diagnosis.suggestion), "ED100") == 0, "ED100 suggested");
        } else {
            Check(diagnosis.suggestion == NULL, "no suggestion that would not convert");
        }
        KoStringRelease(diagnosis.message);
        KoStringRelease(diagnosis.suggestion);
        KoStringRelease(text);
        DeleteCPU(cpu);
    }
}

int main(void) {
    KoCommunicationCPU* cpu = CommunicationCPUFinch();
    Check(cpu != NULL, "factory");
    Check(NestcpuCodeGet(cpu) == 130, "series CPU code starts at 130");
    KoString text = KoStringCreate("ff");
    int32_t value = -1;
    Check(RadixConvert(cpu, text, 16, &value) == 0 && value == 255, "ff in radix 16");
    Check(strcmp(KoStringTextGet(text), "ff") == 0, "the host's string is only borrowed");
    KoStringRelease(text);
    Check(KiteWriteProtectCheck(cpu, 0, 1) == ResultNotSupported, "Finch has no Kite protection");
    Check(strlen(ResultCodeTextGet(ResultDeviceNameError)) > 0, "result code text");
    DeleteCPU(cpu);
    DeleteCPU(NULL);
    DiagnosisCheck();
    printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}
