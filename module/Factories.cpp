// The exports with bodies of their own: the seven factories, deletion and the
// radix conversion entry.
#include <new>

#include "cpu/KoCommunicationCPUEgret.h"
#include "cpu/KoCommunicationCPUPlover.h"
#include "cpu/KoCommunicationCPURobin.h"
#include "text/KoString.h"

namespace {

// A factory that obtains no memory constructs nothing and answers null.
template <class Family>
KoCommunicationCPU* CpuCreate() noexcept {
    return new (std::nothrow) Family();
}

}  // namespace

extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUWren() noexcept {
    return CpuCreate<KoCommunicationCPUWren>();
}
extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUFinch() noexcept {
    return CpuCreate<KoCommunicationCPUFinch>();
}
extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPULark() noexcept {
    return CpuCreate<KoCommunicationCPULark>();
}
extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUHeron() noexcept {
    return CpuCreate<KoCommunicationCPUHeron>();
}
extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUEgret() noexcept {
    return CpuCreate<KoCommunicationCPUEgret>();
}
extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPUPlover() noexcept {
    return CpuCreate<KoCommunicationCPUPlover>();
}
extern "C" KOCPU_API KoCommunicationCPU* KOCPU_CALL CommunicationCPURobin() noexcept {
    return CpuCreate<KoCommunicationCPURobin>();
}

extern "C" KOCPU_API void KOCPU_CALL DeleteCPU(KoCommunicationCPU* cpu) noexcept { delete cpu; }

// The operation owns the copy it is given and releases it; the host's string
// is only borrowed.
extern "C" KOCPU_API uint32_t KOCPU_CALL RadixConvert(KoCommunicationCPU* cpu, KoString text,
                                                      int32_t radix,
                                                      int32_t* destination) noexcept {
    return cpu->RadixConvert(KoStringCopy(text), radix, destination);
}
