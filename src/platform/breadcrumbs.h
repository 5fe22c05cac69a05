#pragma once

#include <cstdint>

// What each thread of the app last did, for the hang report (watchdog.h): a pointer to a static
// string per thread, set at the few places that matter. Setting one is two relaxed atomic stores
// and a clock read; nothing is allocated or locked after a thread's first mark.
namespace platform::breadcrumbs {

// This thread now does `what` (a string literal: it is kept, never copied).
void mark(const char *what) noexcept;

// This thread does `what` until the scope ends; the report says whether it is still at it.
class Scope {
public:
    explicit Scope(const char *what) noexcept;
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    const char *m_what;
    const char *m_outer;
    std::int64_t m_outerSince;
};

// This thread's role in the report ("UI thread"), beside the name the system knows it by.
void name(const char *role) noexcept;

// One thread's last mark, as the report reads it.
struct Crumb {
    int tid = 0;
    const char *role = nullptr;
    const char *what = nullptr;
    std::int64_t sinceMs = 0; // monotonic clock
    bool busy = false;        // inside its scope still
};
// Copies up to max threads' crumbs into out; returns how many. Safe from any thread.
int read(Crumb *out, int max) noexcept;
// The monotonic clock the crumbs use, in milliseconds.
std::int64_t nowMs() noexcept;
// The calling thread's system id.
int currentTid() noexcept;

} // namespace platform::breadcrumbs
