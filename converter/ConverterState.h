// The operand converter's settings. Every CPU object carries its own copy; a
// conversion loads it into the process-wide settings under the converter lock.
#pragma once

#include <cstdint>

struct ConverterSettings {
    // 16 selects the rendering rules and name table of the operand formatter;
    // the device address conversion sets it before every conversion.
    uint16_t mode = 0;

    ConverterSettings() noexcept;
    ~ConverterSettings();
    ConverterSettings(const ConverterSettings&) = delete;
    ConverterSettings& operator=(const ConverterSettings&) = delete;
};

// The number of ConverterSettings alive in the process: a CPU object holds one
// from construction to destruction, so this shows that deletion ran the whole
// chain of destructors.
uint32_t ConverterSettingsLiveCount() noexcept;
