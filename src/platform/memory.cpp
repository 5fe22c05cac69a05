/*
 * Calls malloc_trim() on a pool thread once a restartable one-second timer runs out; without
 * glibc, giveBackSoon() does nothing and the count stays 0.
 */
#include "memory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "breadcrumbs.h"

namespace platform::memory {

namespace {
// Long enough for a pipeline's threads to finish freeing and the scene to drop its last frame.
constexpr int SETTLE_MS = 1000;
std::atomic<int> g_timesGivenBack{0};
std::atomic<int> g_handingBack{0};
QPointer<QTimer> g_timer;
} // namespace

void giveBackSoon()
{
#if defined(__GLIBC__)
    if (!g_timer) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        g_timer = new QTimer(app);
        g_timer->setSingleShot(true);
        g_timer->setInterval(SETTLE_MS);
        QObject::connect(g_timer, &QTimer::timeout, [] {
            // Raised before the job is queued, so givingBack() stays true between the timer going
            // inactive and the job starting.
            g_handingBack.fetch_add(1, std::memory_order_relaxed);
            QThreadPool::globalInstance()->start([] {
                const breadcrumbs::Scope crumb("memory: handing free pages back");
                malloc_trim(0);
                g_timesGivenBack.fetch_add(1, std::memory_order_relaxed);
                // Lowered last, with release, so a reader that sees this through givingBack() also
                // sees the raised count.
                g_handingBack.fetch_sub(1, std::memory_order_release);
            });
        });
    }
    // Restarts a running timer: asks at 0 and 600 ms lead to one trim at about 1600 ms.
    g_timer->start();
#endif
}

int timesGivenBack()
{
    return g_timesGivenBack.load(std::memory_order_relaxed);
}

bool givingBack()
{
    return (g_timer && g_timer->isActive()) || g_handingBack.load(std::memory_order_acquire) > 0;
}

} // namespace platform::memory
