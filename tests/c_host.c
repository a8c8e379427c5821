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

/* The address lookup on every family: the byte of a designation lists it
 * first, with every device that shares the byte, and converts back. */
struct LocationCase {
    KoCommunicationCPU* (*factory)(void);
    const char* designation;
    uint32_t address;
    int32_t found;
    const char* why;
};

static void LocationChecks(void) {
    static const struct LocationCase cases[] = {
        {CommunicationCPUWren, "M8", 0x8402, 3, "Wren: M, L and S share; two bytes per 8 bits"},
        {CommunicationCPUFinch, "M8", 0x8401, 3, "Finch: a byte per eight bits"},
        {CommunicationCPULark, "M8", 0x080801, 3, "Lark: M, L and S share"},
        {CommunicationCPUHeron, "M8", 0x090C01, 3, "Heron: M, L and S share"},
        {CommunicationCPUEgret, "M8", 0x090C01, 1, "Egret: M alone"},
        {CommunicationCPUPlover, "X48", 0x101, 1, "Plover: X from its range's base"},
        {CommunicationCPURobin, "EM3\\EM96", 0xBC0000 + 3 * 1024 + 12, 1, "Robin: block 3"},
    };
    uint8_t points[41];
    uint8_t ranges[38];
    size_t i;
    memset(points, 0, sizeof points);
    points[2] = 16; /* points of M, L and S */
    memset(ranges, 0, sizeof ranges);
    ranges[7] = 0x40 >> 2; /* X from 0x40, in words */
    ranges[9] = 0x80 >> 4; /* 0x80 points, in nibbles */
    ranges[11] = 0x01;     /* from address 0x100 */
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const struct LocationCase* c = &cases[i];
        KoCommunicationCPU* cpu = c->factory();
        DeviceLocation locations[4];
        int32_t found = -1, counted = -1, count = -1, type = 0, number = 0;
        uint8_t address[3] = {0, 0, 0};
        KoString designation;
        DeviceConvertRequest request;
        SystemData1Set(cpu, points);
        SystemDataSet(cpu, ranges); /* Plover's ranges; nothing elsewhere */
        Check(DeviceLocationGet(cpu, c->address, locations, 4, &found) == 0 && found == c->found,
              c->why);
        Check(found >= 1 && strcmp(locations[0].designation, c->designation) == 0, c->why);
        Check(DeviceLocationGet(cpu, c->address, NULL, 0, &counted) == 0 && counted == found,
              "capacity 0 counts alone");
        designation = KoStringCreate(c->designation);
        request.designation = &designation;
        request.address = address;
        request.count = &count;
        request.deviceType = &type;
        request.deviceNumber = &number;
        Check(DeviceConvert(cpu, &request) == 0 && (address[0] | (uint32_t)address[1] << 8 |
                                                    (uint32_t)address[2] << 16) == c->address,
              "the designation listed converts back to the byte");
        KoStringRelease(designation);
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
    LocationChecks();
    printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}
