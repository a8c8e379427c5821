// Life of the per-object converter settings.
#include "converter/ConverterState.h"

#include <atomic>

namespace {
std::atomic<uint32_t> LiveCount{0};
}

ConverterSettings::ConverterSettings() noexcept {
    LiveCount.fetch_add(1, std::memory_order_relaxed);
}

ConverterSettings::~ConverterSettings() { LiveCount.fetch_sub(1, std::memory_order_relaxed); }

uint32_t ConverterSettingsLiveCount() noexcept { return LiveCount.load(std::memory_order_relaxed); }
