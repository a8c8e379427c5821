// The converter lock and the converter's shared settings.
#include "converter/ConverterLock.h"

#include <atomic>
#include <mutex>
#include <new>

namespace {

// The lock lives from the module's static initialisation to its exit-time
// teardown, and the flag tells whether it does. Until the lifetime object
// below has run its constructor the flag is clear, so a conversion that came
// earlier would fail rather than take a lock not yet made. The mutex itself is
// made in raw static storage and never destroyed: when the teardown clears the
// flag, a thread that still converts finds the flag clear, never a destroyed
// mutex. Leaving one mutex to the end of the process costs nothing.
alignas(std::mutex) unsigned char LockStorage[sizeof(std::mutex)];
constinit std::atomic<bool> LockAlive{false};
constinit ConverterFields SharedSettings;  // guarded by the lock

std::mutex& Lock() { return *std::launder(reinterpret_cast<std::mutex*>(LockStorage)); }

struct ConverterLockLifetime {
    ConverterLockLifetime() noexcept {
        ::new (static_cast<void*>(LockStorage)) std::mutex();
        LockAlive.store(true, std::memory_order_release);
    }
    ~ConverterLockLifetime() { ConverterLockEnd(); }
    ConverterLockLifetime(const ConverterLockLifetime&) = delete;
    ConverterLockLifetime& operator=(const ConverterLockLifetime&) = delete;
};
ConverterLockLifetime Lifetime;

}  // namespace

int32_t ConverterRun(const ConverterSettings& state, const DeviceAddressRecord& record,
                     OperandText* text) noexcept {
    if (!LockAlive.load(std::memory_order_acquire)) return ConverterAnswerNoLock;
    try {
        Lock().lock();
    } catch (...) {
        return ConverterAnswerNoLock;
    }
    std::lock_guard<std::mutex> guard(Lock(), std::adopt_lock);
    // The lifetime may have ended while this conversion waited for the lock.
    if (!LockAlive.load(std::memory_order_relaxed)) return ConverterAnswerNoLock;
    SharedSettings = state;
    // Mode 16 is the only set of rules this converter has.
    if (SharedSettings.mode != ConverterOperandMode) return ConverterAnswerFailed;
    return OperandFormat(record, text) ? ConverterAnswerDone : ConverterAnswerFailed;
}

// The flag is cleared under the lock, so a conversion in progress finishes
// first. An ended lifetime stays ended: the mutex is only taken while alive.
void ConverterLockEnd() noexcept {
    if (!LockAlive.load(std::memory_order_acquire)) return;
    try {
        std::lock_guard<std::mutex> guard(Lock());
        LockAlive.store(false, std::memory_order_release);
    } catch (...) {
        LockAlive.store(false, std::memory_order_release);
    }
}

void ConverterLockRestore() noexcept { LockAlive.store(true, std::memory_order_release); }
