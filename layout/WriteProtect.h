// Write protection: whether a write from firstAddress to lastAddress
// (inclusive) touches a range that the protect switches guard.
#pragma once

#include <cstdint>

#include "kocpu/kocpu.h"
#include "model/CpuSettings.h"
#include "model/HeronSettings.h"

namespace Layout {

// The cassette's switches, or the one fixed range of a CPU whose areas lie
// outside the cassette. A CPU code that also guards Kite memories adds the
// Kite check of kite; a family without Kite memories passes null and such a
// CPU code answers ResultNotSupported, as the family's own Kite check does.
uint32_t WriteProtectCheck(const CpuSettings& settings, const HeronSettings* kite,
                           int32_t firstAddress, int32_t lastAddress);

// The Kite memories' switches, while system data 3 arms them.
uint32_t KiteWriteProtectCheck(const HeronSettings& kite, int32_t firstAddress,
                               int32_t lastAddress);

// The index-th window within which a check of the object compares a write
// with its protected ranges (kiteCheck: the family has Kite memories), or
// ResultAreaNotAvailable past the last with nothing written.
uint32_t WriteProtectWindowGet(const CpuSettings& settings, bool kiteCheck, uint32_t index,
                               WriteProtectWindow* window);

}  // namespace Layout
