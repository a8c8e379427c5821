// A device address record read back: the device of a family's tables it
// denotes, and the designation text it renders to. Both render under the
// process-wide converter lock with the calling object's converter settings.
#pragma once

#include <cstdint>

#include "kocpu/kocpu.h"
#include "model/FamilyView.h"
#include "operand/ConverterState.h"

// 0 and the device code into *value; ResultDeviceNameError, with nothing
// written, for a record that does not render or names no device of the family.
uint32_t DeviceAddressCodeGet(const FamilyView& family, const ConverterSettings& converter,
                              const DeviceAddressRecord& record, uint32_t* value);

// 0 and a new reference to the text into *text, releasing what it held;
// ResultDeviceNameError for a record that does not render, ResultNoMemory
// when the string cannot be made, both leaving *text as it was.
uint32_t DeviceAddressTextMake(const ConverterSettings& converter,
                               const DeviceAddressRecord& record, KoString* text);
