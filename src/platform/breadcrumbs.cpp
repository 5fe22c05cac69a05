/*
 * Keeps a lock-free note per thread of what it is doing, which read() can list from another
 * thread. A thread claims its slot through mine() on first use, mark() and Scope write into it,
 * and Owner frees it when the thread ends. Only the pointers to the texts are stored, so the texts
 * must outlive their use here, as string literals do.
 */
#include "breadcrumbs.h"

#include <atomic>
#include <chrono>

#if defined(__linux__)
#include <unistd.h>
#elif defined(__APPLE__)
#include <pthread.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace platform::breadcrumbs {

namespace {
// A fixed table: a thread takes a free slot at its first mark and frees it when it ends.
constexpr int kSlots = 64;
struct Slot {
    std::atomic<int> tid{0}; // 0: free
    std::atomic<const char *> role{nullptr};
    std::atomic<const char *> what{nullptr};
    std::atomic<std::int64_t> since{0};
    std::atomic<bool> busy{false};
};
Slot g_slots[kSlots];

struct Owner {
    Slot *slot = nullptr;
    ~Owner()
    {
        if (!slot)
            return;
        // Cleared before the tid is released, so the next thread to claim this slot does not
        // inherit the old texts.
        slot->what.store(nullptr, std::memory_order_relaxed);
        slot->role.store(nullptr, std::memory_order_relaxed);
        slot->tid.store(0, std::memory_order_release);
    }
};
thread_local Owner t_owner;

Slot *mine() noexcept
{
    if (Slot *slot = t_owner.slot)
        return slot;
    const int tid = currentTid();
    for (Slot &slot : g_slots) {
        int free = 0;
        // Only one thread can swap the 0 for its tid, so two starting together get different
        // slots. A failed exchange overwrites free, hence the fresh 0 for each slot.
        if (slot.tid.compare_exchange_strong(free, tid, std::memory_order_acq_rel)) {
            t_owner.slot = &slot;
            return &slot;
        }
    }
    return nullptr; // more threads than slots: this one goes unrecorded
}

void set(Slot *slot, const char *what, std::int64_t since, bool busy) noexcept
{
    slot->what.store(what, std::memory_order_relaxed);
    slot->since.store(since, std::memory_order_relaxed);
    slot->busy.store(busy, std::memory_order_relaxed);
}
} // namespace

std::int64_t nowMs() noexcept
{
    using namespace std::chrono;
    // Steady, so setting the wall clock does not distort ages; compare these values only with each
    // other.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int currentTid() noexcept
{
#if defined(__linux__)
    return int(gettid());
#elif defined(__APPLE__)
    std::uint64_t id = 0;
    pthread_threadid_np(nullptr, &id);
    return int(id);
#elif defined(_WIN32)
    return int(GetCurrentThreadId());
#else
    return 1;
#endif
}

void mark(const char *what) noexcept
{
    if (Slot *slot = mine())
        set(slot, what, nowMs(), false);
}

void name(const char *role) noexcept
{
    if (Slot *slot = mine())
        slot->role.store(role, std::memory_order_relaxed);
}

Scope::Scope(const char *what) noexcept : m_what(what), m_outer(nullptr), m_outerSince(0)
{
    if (Slot *slot = mine()) {
        // Busy means an enclosing scope is open. Its start is kept with its text: an outer scope
        // begun at 100 with an inner one from 150 to 180 shows 100 again afterwards.
        if (slot->busy.load(std::memory_order_relaxed)) {
            m_outer = slot->what.load(std::memory_order_relaxed);
            m_outerSince = slot->since.load(std::memory_order_relaxed);
        }
        set(slot, what, nowMs(), true);
    }
}

Scope::~Scope()
{
    if (Slot *slot = mine()) {
        // Back inside the enclosing scope, or done.
        if (m_outer)
            set(slot, m_outer, m_outerSince, true);
        else
            set(slot, m_what, nowMs(), false);
    }
}

int read(Crumb *out, int max) noexcept
{
    int n = 0;
    for (const Slot &slot : g_slots) {
        if (n == max)
            break;
        const int tid = slot.tid.load(std::memory_order_acquire);
        // Skipped rather than ending the walk, since a finished thread leaves a gap between used
        // slots.
        if (!tid)
            continue;
        Crumb &c = out[n++];
        c.tid = tid;
        c.role = slot.role.load(std::memory_order_relaxed);
        c.what = slot.what.load(std::memory_order_relaxed);
        c.sinceMs = slot.since.load(std::memory_order_relaxed);
        c.busy = slot.busy.load(std::memory_order_relaxed);
    }
    return n;
}

} // namespace platform::breadcrumbs
