// The converter lock and the converter's shared settings.
#include "operand/ConverterLock.h"

#include <atomic>

namespace {

// The lock is one word: 0 free, 1 held, 2 held with a thread that may be
// asleep on it. A word needs no construction, so it exists from the start of
// the process and is never destroyed; the flag tells whether the lock's
// lifetime has begun and not yet ended. Until the lifetime object below has
// run its constructor the flag is clear, so a conversion that came earlier
// fails rather than renders; once the teardown clears it, a thread that still
// converts fails at once and never waits. The word shares its cache line
// only with the settings its holder writes, and the flag has a line of its
// own, so that the threads watching the word do not slow those that only read
// the flag.
struct alignas(64) ConverterLockLine {
    std::atomic<uint32_t> word{0};
    ConverterFields settings;  // guarded by the lock
};
constinit ConverterLockLine LockLine;
alignas(64) constinit std::atomic<bool> LockAlive{false};

constexpr uint32_t LockFree = 0;
constexpr uint32_t LockHeld = 1;
constexpr uint32_t LockContended = 2;

// A rendering holds the lock for a few dozen nanoseconds, far less than a
// thread takes to fall asleep and be woken, so a waiter watches the word for
// a while before it sleeps, and most handoffs need no system call. It looks
// ever less often (1, 2, 4 ... 512 pauses apart), leaving the word's cache
// line to the holder, which can then take the lock again at once for its next
// conversion: under contention a handoff between cores costs more than a
// rendering.
constexpr uint32_t LockWatchCount = 11;
constexpr uint32_t LockPauseLimit = 512;

// The pause tells an x86 core that it is waiting, which spares the bus and
// the core's hyper-thread sibling; elsewhere the watch is a plain count.
void SpinPause(uint32_t pauses) noexcept {
    for (uint32_t i = 0; i < pauses; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

bool LockTry() noexcept {
    uint32_t expected = LockFree;
    return LockLine.word.compare_exchange_strong(expected, LockHeld, std::memory_order_acquire,
                                                 std::memory_order_relaxed);
}

void LockTake() noexcept {
    if (LockTry()) return;
    for (uint32_t watch = 0, pauses = 1; watch < LockWatchCount; ++watch) {
        SpinPause(pauses);
        if (LockLine.word.load(std::memory_order_relaxed) == LockFree && LockTry()) return;
        if (pauses < LockPauseLimit) pauses *= 2;
    }
    // Marked contended, so that the holder wakes a sleeper when it lets go;
    // a thread that gets the lock this way keeps the mark, since others may
    // still sleep.
    while (LockLine.word.exchange(LockContended, std::memory_order_acquire) != LockFree) {
        LockLine.word.wait(LockContended, std::memory_order_relaxed);
    }
}

void LockGive() noexcept {
    if (LockLine.word.exchange(LockFree, std::memory_order_release) == LockContended) {
        LockLine.word.notify_one();
    }
}

// Gives the lock back on every way out of the rendering.
struct LockHolder {
    LockHolder() noexcept { LockTake(); }
    ~LockHolder() { LockGive(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
};

struct ConverterLockLifetime {
    ConverterLockLifetime() noexcept { LockAlive.store(true, std::memory_order_release); }
    ~ConverterLockLifetime() { ConverterLockEnd(); }
    ConverterLockLifetime(const ConverterLockLifetime&) = delete;
    ConverterLockLifetime& operator=(const ConverterLockLifetime&) = delete;
};
ConverterLockLifetime Lifetime;

}  // namespace

int32_t ConverterRun(const ConverterSettings& state, const DeviceAddressRecord& record,
                     OperandText* text) noexcept {
    if (!LockAlive.load(std::memory_order_acquire)) return ConverterAnswerNoLock;
    LockHolder holder;
    // The lifetime may have ended while this conversion waited for the lock.
    if (!LockAlive.load(std::memory_order_relaxed)) return ConverterAnswerNoLock;
    LockLine.settings = state;
    // Mode 16 is the only set of rules this converter has.
    if (LockLine.settings.mode != ConverterOperandMode) return ConverterAnswerFailed;
    return OperandFormat(record, text) ? ConverterAnswerDone : ConverterAnswerFailed;
}

// The flag is cleared under the lock, so a conversion in progress finishes
// first. An ended lifetime stays ended: the lock is only taken while alive.
void ConverterLockEnd() noexcept {
    if (!LockAlive.load(std::memory_order_acquire)) return;
    LockHolder holder;
    LockAlive.store(false, std::memory_order_release);
}

#if defined(KOCPU_TEST_HOOKS)
void ConverterLockRestore() noexcept { LockAlive.store(true, std::memory_order_release); }
#endif
