// The process-wide converter: its shared settings and the one lock under which
// every CPU object renders device address records, whichever thread asks.
#pragma once

#include <cstdint>

#include "operand/ConverterState.h"
#include "operand/OperandFormat.h"

// What the converter answers.
constexpr int32_t ConverterAnswerDone = 0;
constexpr int32_t ConverterAnswerFailed = -1;    // the record does not render
constexpr int32_t ConverterAnswerNoLock = -999;  // outside the lock's lifetime

// Loads the object's state into the shared settings and renders the record,
// all under the converter lock; outside the lock's lifetime it answers
// ConverterAnswerNoLock at once, without waiting for the lock.
int32_t ConverterRun(const ConverterSettings& state, const DeviceAddressRecord& record,
                     OperandText* text) noexcept;

// The end of the lock's lifetime, which the module's exit-time teardown runs:
// it lets a conversion in progress finish, and every later conversion answers
// ConverterAnswerNoLock.
void ConverterLockEnd() noexcept;

#if defined(KOCPU_TEST_HOOKS)
// Brings an ended lock back. Only the unit tests' build of the module has it:
// the tests call it after showing what a conversion outside the lock's
// lifetime answers.
void ConverterLockRestore() noexcept;
#endif
