/* Checks every C host runs, whether it links the module or loads it as a
 * DLL: the address lookup and the designation diagnosis on every family. The
 * host supplies Check(condition, what), enum Family (Wren ... Robin,
 * FamilyCount) and CpuCreate(family); a host that reaches the exports through
 * pointers it resolved defines KO(name) as that pointer first, and a host
 * linked to the module calls them by name. */
#ifndef KOCPU_TESTS_HOST_CHECKS_H
#define KOCPU_TESTS_HOST_CHECKS_H

#include <string.h>

#include "kocpu/kocpu.h"

#ifndef KO
#define KO(name) name
#endif

/* The address lookup on every family: the byte of a designation lists it
 * first, with every device that shares the byte, and converts back. */
struct LocationCase {
    enum Family family;
    const char* designation;
    uint32_t address;
    int32_t found;
    const char* why;
};

static void DeviceLocations(void) {
    static const struct LocationCase cases[] = {
        {Wren, "M8", 0x8402, 3, "Wren: M, L and S share; two bytes per 8 bits"},
        {Finch, "M8", 0x8401, 3, "Finch: a byte per eight bits"},
        {Lark, "M8", 0x080801, 3, "Lark: M, L and S share"},
        {Heron, "M8", 0x090C01, 3, "Heron: M, L and S share"},
        {Egret, "M8", 0x090C01, 1, "Egret: M alone"},
        {Plover, "X48", 0x101, 1, "Plover: X from its range's base"},
        {Robin, "EM3\\EM96", 0xBC0000 + 3 * 1024 + 12, 1, "Robin: block 3"},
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
        KoCommunicationCPU* cpu = CpuCreate(c->family);
        DeviceLocation locations[4];
        int32_t found = -1, counted = -1, count = -1, type = 0, number = 0;
        uint8_t address[3] = {0, 0, 0};
        KoString designation;
        DeviceConvertRequest request;
        KO(SystemData1Set)(cpu, points);
        KO(SystemDataSet)(cpu, ranges); /* Plover's ranges; nothing elsewhere */
        Check(
            KO(DeviceLocationGet)(cpu, c->address, locations, 4, &found) == 0 && found == c->found,
            c->why);
        Check(found >= 1 && strcmp(locations[0].designation, c->designation) == 0, c->why);
        Check(KO(DeviceLocationGet)(cpu, c->address, NULL, 0, &counted) == 0 && counted == found,
              "capacity 0 counts alone");
        designation = KO(KoStringCreate)(c->designation);
        request.designation = &designation;
        request.address = address;
        request.count = &count;
        request.deviceType = &type;
        request.deviceNumber = &number;
        Check(KO(DeviceConvert)(cpu, &request) == 0 && (address[0] | (uint32_t)address[1] << 8 |
                                                        (uint32_t)address[2] << 16) == c->address,
              "the designation listed converts back to the byte");
        KO(KoStringRelease)(designation);
        KO(DeleteCPU)(cpu);
    }
}

/* The diagnosis on every family: every field filled, the result
 * DeviceCheckConvert gives, and strings the host releases. A new object has
 * no points, so only Robin's ED100 (8192 points from the start) converts and
 * is suggested. */
static void Diagnoses(void) {
    static const char* const texts[FamilyCount] = {"d100", "d100", "d100", "d100",
                                                   "d100", "w100", "ed100"};
    int family;
    for (family = Wren; family < FamilyCount; ++family) {
        KoCommunicationCPU* cpu = CpuCreate((enum Family)family);
        KoString text = KO(KoStringCreate)(texts[family]);
        DeviceDesignationRecord record;
        DeviceDesignationDiagnosis diagnosis;
        uint32_t answer;
        uint32_t check;
        memset(&record, 0, sizeof record);
        record.designation = text;
        record.count = -1;
        record.accessMode = 1;
        memset(&diagnosis, 0xA5, sizeof diagnosis);
        answer = KO(DeviceDesignationDiagnose)(cpu, &record, &diagnosis);
        check = KO(DeviceCheckConvert)(cpu, &record);
        Check(answer == ResultDeviceNameError && diagnosis.result == answer,
              "diagnosis: lower case refused");
        Check(answer == check && diagnosis.result == check, "diagnosis: DeviceCheckConvert's");
        Check(diagnosis.reason == ReasonLowerCase, "diagnosis: the reason is lower case");
        Check(diagnosis.position == 0 && diagnosis.length == (family == Robin ? 2 : 1),
              "diagnosis: the lower-case name at fault");
        Check(KO(KoStringLengthGet)(diagnosis.message) > 0, "diagnosis: a message");
        if (family == Robin) {
            Check(strcmp(KO(KoStringTextGet)(diagnosis.suggestion), "ED100") == 0,
                  "diagnosis: ED100 suggested");
        } else {
            Check(diagnosis.suggestion == NULL, "diagnosis: no suggestion that would not convert");
        }
        KO(KoStringRelease)(diagnosis.message);
        KO(KoStringRelease)(diagnosis.suggestion);
        KO(KoStringRelease)(text);
        KO(DeleteCPU)(cpu);
    }
}

#endif
