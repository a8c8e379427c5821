// The records the host shares with the module keep their byte layouts: with
// 4-byte pointers exactly the controller library's layouts, with 8-byte
// pointers the natural layout of the same fields.
#include <cstddef>

#include "kocpu/kocpu.h"

constexpr size_t PointerSize = sizeof(void*);

static_assert(offsetof(DeviceDesignationRecord, designation) == 0);
static_assert(offsetof(DeviceDesignationRecord, count) == PointerSize);
static_assert(offsetof(DeviceDesignationRecord, accessMode) == PointerSize + 4);
static_assert(offsetof(DeviceDesignationRecord, deviceName) == PointerSize + 8);
static_assert(offsetof(DeviceDesignationRecord, deviceNumber) == 2 * PointerSize + 8);
static_assert(offsetof(DeviceDesignationRecord, deviceType) == 2 * PointerSize + 12);
static_assert(offsetof(DeviceDesignationRecord, radix) == 2 * PointerSize + 16);
static_assert(sizeof(DeviceDesignationRecord) == (PointerSize == 4 ? 28 : 40));

static_assert(sizeof(DeviceConvertRequest) == 5 * PointerSize);
static_assert(offsetof(DeviceConvertRequest, address) == PointerSize);
static_assert(offsetof(DeviceConvertRequest, deviceNumber) == 4 * PointerSize);

// Packed to 1: the pointer follows the unit directly.
static_assert(sizeof(DeviceNameRecord) == 14 + PointerSize);
static_assert(offsetof(DeviceNameRecord, unit) == 10);
static_assert(offsetof(DeviceNameRecord, pointCount) == 14);

static_assert(sizeof(DeviceAddressRecord) == 10);
static_assert(offsetof(DeviceAddressRecord, qualifierCode) == 1);
static_assert(offsetof(DeviceAddressRecord, numberLow) == 2);
static_assert(offsetof(DeviceAddressRecord, numberHigh) == 4);
static_assert(offsetof(DeviceAddressRecord, modifiers) == 6);
static_assert(offsetof(DeviceAddressRecord, extensionModifiers) == 8);

// No pointer: the same 36 bytes at every pointer width.
static_assert(sizeof(DeviceLocation) == 36);
static_assert(offsetof(DeviceLocation, deviceNumber) == 16);
static_assert(offsetof(DeviceLocation, pointCount) == 20);
static_assert(offsetof(DeviceLocation, byteOffset) == 24);
static_assert(offsetof(DeviceLocation, unit) == 28);
static_assert(offsetof(DeviceLocation, radix) == 32);

// Four 32-bit fields, then the two strings at pointer alignment.
static_assert(offsetof(DeviceDesignationDiagnosis, result) == 0);
static_assert(offsetof(DeviceDesignationDiagnosis, reason) == 4);
static_assert(offsetof(DeviceDesignationDiagnosis, position) == 8);
static_assert(offsetof(DeviceDesignationDiagnosis, length) == 12);
static_assert(offsetof(DeviceDesignationDiagnosis, message) == 16);
static_assert(offsetof(DeviceDesignationDiagnosis, suggestion) == 16 + PointerSize);
static_assert(sizeof(DeviceDesignationDiagnosis) == (PointerSize == 4 ? 24 : 32));

// No pointer: the same 48 bytes at every pointer width, every field four
// bytes, so that a record cut at a field boundary holds whole fields.
static_assert(sizeof(DeviceVocabulary) == 48);
static_assert(offsetof(DeviceVocabulary, size) == 0);
static_assert(offsetof(DeviceVocabulary, name) == 4);
static_assert(offsetof(DeviceVocabulary, unit) == 8);
static_assert(offsetof(DeviceVocabulary, radix) == 12);
static_assert(offsetof(DeviceVocabulary, firstNumber) == 16);
static_assert(offsetof(DeviceVocabulary, numberEnd) == 20);
static_assert(offsetof(DeviceVocabulary, pointSource) == 24);
static_assert(offsetof(DeviceVocabulary, pointCount) == 28);
static_assert(offsetof(DeviceVocabulary, numberCount) == 32);
static_assert(offsetof(DeviceVocabulary, baseAddress) == 36);
static_assert(offsetof(DeviceVocabulary, deviceCode) == 40);
static_assert(offsetof(DeviceVocabulary, blockHead) == 44);

static_assert(sizeof(WriteProtectWindow) == 12);
static_assert(offsetof(WriteProtectWindow, first) == 4);
static_assert(offsetof(WriteProtectWindow, last) == 8);

// Two 32-bit words, then a pointer.
static_assert(sizeof(KoStringBorrowed) == 8 + PointerSize);
static_assert(offsetof(KoStringBorrowed, reserved2) == 8);
