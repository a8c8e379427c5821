// Life of the per-object converter settings. The unit tests' build of the
// module counts the settings alive; the module itself keeps no count.
#include "operand/ConverterState.h"

#if defined(KOCPU_TEST_HOOKS)

#include <atomic>

namespace {
std::atomic<uint32_t> LiveCount{0};
}

ConverterSettings::ConverterSettings() noexcept {
    LiveCount.fetch_add(1, std::memory_order_relaxed);
}

ConverterSettings::ConverterSettings(uint16_t rulesMode) noexcept : ConverterFields{rulesMode} {
    LiveCount.fetch_add(1, std::memory_order_relaxed);
}

ConverterSettings::~ConverterSettings() { LiveCount.fetch_sub(1, std::memory_order_relaxed); }

uint32_t ConverterSettingsLiveCount() noexcept { return LiveCount.load(std::memory_order_relaxed); }

#else

ConverterSettings::ConverterSettings() noexcept = default;
ConverterSettings::ConverterSettings(uint16_t rulesMode) noexcept : ConverterFields{rulesMode} {}
ConverterSettings::~ConverterSettings() = default;

#endif
