#include "platform/storage/MappingFaultGuard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A range is written under a sequence number that is odd while it changes, so that the
// handler, which may interrupt a writer on another thread, reads a whole range or none.
struct GuardedRange {
    std::atomic<bool> taken { false };
    std::atomic<uint32_t> sequence { 0 };
    std::atomic<uintptr_t> begin { 0 };
    std::atomic<uintptr_t> end { 0 };
    std::atomic<bool> damaged { false };

    void Publish(uintptr_t from, uintptr_t to)
    {
        uint32_t at = sequence.load(std::memory_order_relaxed);
        sequence.store(at + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        begin.store(from, std::memory_order_relaxed);
        end.store(to, std::memory_order_relaxed);
        sequence.store(at + 2, std::memory_order_release);
    }

    // A range in the middle of a change belongs to a mapping being made or ended, which
    // nothing reads, so it never holds the address of a fault.
    bool Holds(uintptr_t address, uintptr_t* rangeEnd) const
    {
        uint32_t before = sequence.load(std::memory_order_acquire);
        uintptr_t from = begin.load(std::memory_order_relaxed);
        uintptr_t to = end.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        uint32_t after = sequence.load(std::memory_order_relaxed);
        *rangeEnd = to;
        return before == after && before % 2 == 0 && from <= address && address < to;
    }
};

GuardedRange ranges[MappingFaultGuard::CAPACITY];
// Both are set once, before the handler can run, and only read after.
struct sigaction previousAction;
uintptr_t pageSize;

void PassOn(int signal, siginfo_t* info, void* context)
{
    if (previousAction.sa_flags & SA_SIGINFO) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    bool sent = info->si_code <= 0;
    if (previousAction.sa_handler == SIG_IGN && sent)
        return;
    // The default ends the program: a fault repeats when the handler returns, a sent
    // signal waits, blocked, until then.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    if (sent)
        raise(signal);
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
    int savedErrno = errno;
    if (info->si_code > 0) {
        auto address = reinterpret_cast<uintptr_t>(info->si_addr);
        for (GuardedRange& range : ranges) {
            uintptr_t end = 0;
            if (!range.Holds(address, &end))
                continue;
            // The file ends before the faulting page, so the rest of the range is lost too:
            // zeros over all of it spare a fault for every page that follows. The system
            // call itself, as a wrapper that a sanitizer intercepts may not be safe here.
            uintptr_t page = address & ~(pageSize - 1);
            uintptr_t rest = ((end + pageSize - 1) & ~(pageSize - 1)) - page;
            long zeros = syscall(SYS_mmap, page, rest, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (zeros == -1)
                break;
            range.damaged.store(true, std::memory_order_relaxed);
            errno = savedErrno;
            return;
        }
    }
    PassOn(signal, info, context);
    errno = savedErrno;
}

void InstallHandler()
{
    pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousAction);
}

} // namespace

MappingFaultGuard::MappingFaultGuard(const void* address, size_t size)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandler);
    for (int i = 0; i < CAPACITY; i++) {
        bool free = false;
        if (!ranges[i].taken.compare_exchange_strong(free, true, std::memory_order_acquire))
            continue;
        ranges[i].damaged.store(false, std::memory_order_relaxed);
        auto from = reinterpret_cast<uintptr_t>(address);
        ranges[i].Publish(from, from + size);
        slot = i;
        return;
    }
}

MappingFaultGuard::~MappingFaultGuard()
{
    if (slot < 0)
        return;
    ranges[slot].Publish(0, 0);
    ranges[slot].taken.store(false, std::memory_order_release);
}

bool MappingFaultGuard::Damaged() const
{
    return slot >= 0 && ranges[slot].damaged.load(std::memory_order_relaxed);
}
