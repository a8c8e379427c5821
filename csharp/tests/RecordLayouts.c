/* Prints the size of every record the C# binding marshals and the offset of
 * each of its fields, as this compiler lays the header out, one per line:
 * "Record size N" and "Record.field N". Built for each pointer width, so that
 * the binding's declarations are held to the header at both. */
#include <stddef.h>
#include <stdio.h>

#include "kocpu/kocpu.h"

/* The preprocessor turns the argument into text and joins it to the format, so
   SIZE(DeviceLocation) prints "DeviceLocation size N". The argument serves as both type and label,
   so it must be the plain typedef name. The cast is needed because size_t may be wider than the
   unsigned int that %u reads. */
#define SIZE(record) printf(#record " size %u\n", (unsigned)sizeof(record))
#define FIELD(record, field) printf(#record "." #field " %u\n", (unsigned)offsetof(record, field))

/* C cannot list a record's fields by itself, so a field added to the header is checked only once
   it has a FIELD line here. */
int main(void) {
    /* A record holding a KoString, which is a pointer, can change size and offsets with the
       pointer width, so the numbers are measured in each build. */
    SIZE(DeviceDesignationRecord);
    FIELD(DeviceDesignationRecord, designation);
    FIELD(DeviceDesignationRecord, count);
    FIELD(DeviceDesignationRecord, accessMode);
    FIELD(DeviceDesignationRecord, deviceName);
    FIELD(DeviceDesignationRecord, deviceNumber);
    FIELD(DeviceDesignationRecord, deviceType);
    FIELD(DeviceDesignationRecord, radix);

    SIZE(DeviceConvertRequest);
    FIELD(DeviceConvertRequest, designation);
    FIELD(DeviceConvertRequest, address);
    FIELD(DeviceConvertRequest, count);
    FIELD(DeviceConvertRequest, deviceType);
    FIELD(DeviceConvertRequest, deviceNumber);

    SIZE(DeviceNameRecord);
    FIELD(DeviceNameRecord, name);
    FIELD(DeviceNameRecord, unit);
    FIELD(DeviceNameRecord, pointCount);

    SIZE(DeviceAddressRecord);
    FIELD(DeviceAddressRecord, deviceCode);
    FIELD(DeviceAddressRecord, qualifierCode);
    FIELD(DeviceAddressRecord, numberLow);
    FIELD(DeviceAddressRecord, numberHigh);
    FIELD(DeviceAddressRecord, modifiers);
    FIELD(DeviceAddressRecord, extensionModifiers);

    SIZE(DeviceDesignationDiagnosis);
    FIELD(DeviceDesignationDiagnosis, result);
    FIELD(DeviceDesignationDiagnosis, reason);
    FIELD(DeviceDesignationDiagnosis, position);
    FIELD(DeviceDesignationDiagnosis, length);
    FIELD(DeviceDesignationDiagnosis, message);
    FIELD(DeviceDesignationDiagnosis, suggestion);

    /* Two fields of equal width that trade places leave the size line unchanged, and only the
       offsets show it; a field added at the end shows in the size alone. */
    SIZE(DeviceLocation);
    FIELD(DeviceLocation, designation);
    FIELD(DeviceLocation, deviceNumber);
    FIELD(DeviceLocation, pointCount);
    FIELD(DeviceLocation, byteOffset);
    FIELD(DeviceLocation, unit);
    FIELD(DeviceLocation, radix);

    SIZE(WriteProtectWindow);
    FIELD(WriteProtectWindow, check);
    FIELD(WriteProtectWindow, first);
    FIELD(WriteProtectWindow, last);

    SIZE(DeviceVocabulary);
    /* This field prints as "DeviceVocabulary.size N", and the dot keeps it apart from the record's
       own "DeviceVocabulary size N". */
    FIELD(DeviceVocabulary, size);
    FIELD(DeviceVocabulary, name);
    FIELD(DeviceVocabulary, unit);
    FIELD(DeviceVocabulary, radix);
    FIELD(DeviceVocabulary, firstNumber);
    FIELD(DeviceVocabulary, numberEnd);
    FIELD(DeviceVocabulary, pointSource);
    FIELD(DeviceVocabulary, pointCount);
    FIELD(DeviceVocabulary, numberCount);
    FIELD(DeviceVocabulary, baseAddress);
    FIELD(DeviceVocabulary, deviceCode);
    FIELD(DeviceVocabulary, blockHead);

    SIZE(KoStringBorrowed);
    FIELD(KoStringBorrowed, reserved0);
    FIELD(KoStringBorrowed, reserved1);
    FIELD(KoStringBorrowed, reserved2);
    /* Nothing is compared here: the program returns 0 whatever the numbers are, and the verdict
       lies with whoever reads the output. */
    return 0;
}
