// The operand converter's settings. Every CPU object carries its own copy; a
// conversion loads it into the process-wide settings under the converter lock.
#pragma once

#include <cstdint>

// The fields the converter reads. The process-wide settings are one plain set
// of them; a conversion overwrites that set from the calling object's state.
struct ConverterFields {
    // 16 selects the rendering rules and name table of the operand formatter.
    uint16_t mode = 0;
};

// The mode of the operand formatter's rules, the only mode this module sets.
constexpr uint16_t ConverterOperandMode = 16;

// A CPU object's settings are made with the operand mode and never change
// after, so that queries on one object from several threads only read them.
struct ConverterSettings : ConverterFields {
    ConverterSettings() noexcept;
    explicit ConverterSettings(uint16_t rulesMode) noexcept;
    ~ConverterSettings();
    ConverterSettings(const ConverterSettings&) = delete;
    ConverterSettings& operator=(const ConverterSettings&) = delete;
};

#if defined(KOCPU_TEST_HOOKS)
// The number of ConverterSettings alive in the process: a CPU object holds one
// from construction to destruction, so this shows that deletion ran the whole
// chain of destructors. Only the unit tests' build of the module counts.
uint32_t ConverterSettingsLiveCount() noexcept;
#endif
